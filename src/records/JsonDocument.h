#pragma once

// Reading and writing the JSON of the document files, for the units of the core that read and write them
// (this header brings in nlohmann-json: include it from those sources only, never from a public header).

#include "records/DocumentFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zenthar::records::json {

using Json = nlohmann::json;

/// `text` as a JSON string, UTF-8 kept as it is (a byte that is not UTF-8 becomes U+FFFD).
inline std::string jsonString(std::string_view text)
{
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Parses a document's text; no JSON (or text that is not UTF-8) throws DocumentError.
inline Json parse(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw DocumentError("it is no JSON document (at byte " + std::to_string(error.byte) + ")");
    } catch (const Json::exception&) {
        // The parser's other refusal: a number too large for any number type ("633e31596").
        throw DocumentError("it holds a number out of range");
    }
}

/// The member `key` of `object`, which must be there. `where` names the object in a message ("line 3").
inline const Json& member(const Json& object, const char* key, const std::string& where = {})
{
    const auto found = object.find(key);
    if (found == object.end())
        throw DocumentError((where.empty() ? std::string() : where + ": ") + "\"" + key + "\" is missing");
    return *found;
}

inline std::string prefix(const std::string& where)
{
    return where.empty() ? std::string() : where + ": ";
}

/// A whole number from `low` to `high`.
inline std::int64_t integer(
    const Json& object, const char* key, std::int64_t low, std::int64_t high, const std::string& where = {})
{
    const Json& value = member(object, key, where);
    const std::string problem = prefix(where) + "\"" + key + "\" must be a whole number from " + std::to_string(low)
        + " to " + std::to_string(high);
    if (!value.is_number_integer())
        throw DocumentError(problem);
    if (value.is_number_unsigned()
        && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw DocumentError(problem);
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high)
        throw DocumentError(problem);
    return number;
}

/// A number of points with at most two decimals, as hundredths.
inline std::int64_t hundredths(const Json& object, const char* key, const std::string& where = {})
{
    const Json& value = member(object, key, where);
    // Far inside the range where a double holds every hundredth exactly.
    constexpr double kLargest = 1e12;
    const std::string problem = prefix(where) + "\"" + key + "\" must be a number of points with at most two decimals";
    if (value.is_number_integer()) {
        constexpr auto kLargestWhole = static_cast<std::int64_t>(kLargest);
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(kLargestWhole))
            throw DocumentError(problem);
        const auto whole = value.get<std::int64_t>();
        if (whole > kLargestWhole || whole < -kLargestWhole)
            throw DocumentError(problem);
        return whole * 100;
    }
    if (!value.is_number_float())
        throw DocumentError(problem);
    const double points = value.get<double>();
    if (!std::isfinite(points) || std::abs(points) > kLargest)
        throw DocumentError(problem);
    const double scaled = points * 100;
    const double rounded = std::round(scaled);
    if (std::abs(scaled - rounded) > 1e-6)
        throw DocumentError(problem);
    return static_cast<std::int64_t>(rounded);
}

/// A string (UTF-8) of at most `most` characters.
inline std::string text(
    const Json& object, const char* key, std::size_t most = std::string::npos, const std::string& where = {})
{
    const Json& value = member(object, key, where);
    if (!value.is_string())
        throw DocumentError(prefix(where) + "\"" + key + "\" must be a text");
    std::string result = value.get<std::string>();
    std::size_t characters = 0;
    for (const char c : result) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    }
    if (characters > most)
        throw DocumentError(
            prefix(where) + "\"" + key + "\" must be a text of at most " + std::to_string(most) + " characters");
    return result;
}

/// A value as a message names it: a text quoted (its first 40 characters), a number as written, anything
/// else by its kind. Never the whole of a value, which a document may nest as deep as it likes.
inline std::string shown(const Json& value)
{
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (text.size() > 40) {
            std::size_t cut = 40;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                --cut; // not inside a character
            text = text.substr(0, cut) + "...";
        }
        return jsonString(text);
    }
    if (value.is_number() || value.is_boolean() || value.is_null())
        return value.dump();
    return value.is_array() ? "a list" : "an object";
}

/// The document's "format" and "kind": format 1 of the kind `kind`.
inline void requireKind(const Json& root, std::string_view kind)
{
    if (!root.is_object())
        throw DocumentError("it is no JSON object");
    const Json& format = member(root, "format");
    if (!format.is_number_integer())
        throw DocumentError("\"format\" must be a whole number");
    if (format.get<std::int64_t>() != 1)
        throw DocumentError("it is of format " + shown(format) + ", which this version does not read");
    const Json& found = member(root, "kind");
    if (!found.is_string() || found.get<std::string>() != kind)
        throw DocumentError("its kind is " + shown(found) + ", not \"" + std::string(kind) + "\"");
}

/// A linked data file: {"name": ..., "path": ...}.
inline LinkedFile linkedFile(const Json& root, const char* key)
{
    const Json& link = member(root, key);
    const std::string where = std::string("\"") + key + "\"";
    if (!link.is_object())
        throw DocumentError(where + " must be an object");
    LinkedFile file;
    file.Name = text(link, "name", 255, where);
    file.Path = text(link, "path", 4096, where);
    if (file.Name.empty() || file.Name.find_first_of("/\\") != std::string::npos)
        throw DocumentError(where + ": \"name\" must be a file name");
    if (file.Path.empty())
        throw DocumentError(where + ": \"path\" must not be empty");
    return file;
}

inline std::string linkedFileText(const LinkedFile& file)
{
    return "{\"name\": " + jsonString(file.Name) + ", \"path\": " + jsonString(file.Path) + "}";
}

/// The list `key` of `root`, which must hold `count` lines, each an object: `read(entry, where, i)` reads
/// line i (0-based), named in messages `where` ("line 3": `label` and its number from 1).
template <typename Read>
void readLines(const Json& root, const char* key, std::size_t count, const std::string& label, Read&& read)
{
    const Json& lines = member(root, key);
    if (!lines.is_array() || lines.size() != count)
        throw DocumentError("\"" + std::string(key) + "\" must hold " + std::to_string(count) + " lines");
    for (std::size_t i = 0; i < count; ++i) {
        const Json& entry = lines[i];
        const std::string where = label + std::to_string(i + 1);
        if (!entry.is_object())
            throw DocumentError(where + " must be an object");
        read(entry, where, i);
    }
}

} // namespace zenthar::records::json
