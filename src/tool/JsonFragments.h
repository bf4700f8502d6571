#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenthar::tool {

/// The JSON of one list choice for every code its list can give (-1 for none, then each entry's row):
/// `LEAD"KEY": CODE, "KEY_name": "TEXT"` (null for -1). A listing writes the same few choices tens of
/// thousands of times: they are put together once, and each entry copies its own.
class CodeFragments
{
public:
    /// `names(code)` is the text of the entry of row `code` (0 .. entries - 1). The texts are the program's
    /// own: printable ASCII without quotes or backslashes.
    template <typename Names>
    CodeFragments(std::string_view lead, std::string_view key, std::size_t entries, Names names)
    {
        for (int code = -1; code < static_cast<int>(entries); ++code) {
            std::string text(lead);
            text.append("\"").append(key).append("\": ").append(std::to_string(code));
            text.append(", \"").append(key).append("_name\": ");
            if (code < 0)
                text.append("null");
            else
                text.append("\"").append(names(static_cast<std::size_t>(code))).append("\"");
            m_fragments.push_back(std::move(text));
        }
    }

    /// The fragment of `code`: that of -1 for a code outside the list (no listing gives one).
    std::string_view operator()(int code) const
    {
        const auto index = static_cast<std::size_t>(code + 1);
        return code >= -1 && index < m_fragments.size() ? m_fragments[index] : m_fragments[0];
    }

private:
    std::vector<std::string> m_fragments;
};

} // namespace zenthar::tool

namespace zenthar::tool {

/// The CSV field of a list entry's name for every code its list can give, after its comma: `,TEXT`, quoted
/// where the text holds a comma (an empty field for -1). Put together once, as CodeFragments are.
class CsvNameFragments
{
public:
    template <typename Names>
    CsvNameFragments(std::size_t entries, Names names)
    {
        m_fragments.emplace_back(",");
        for (std::size_t code = 0; code < entries; ++code) {
            const std::string_view name = names(code);
            const bool quoted = name.find(',') != std::string_view::npos;
            std::string text = quoted ? ",\"" : ",";
            text.append(name);
            if (quoted)
                text.append("\"");
            m_fragments.push_back(std::move(text));
        }
    }

    std::string_view operator()(int code) const
    {
        const auto index = static_cast<std::size_t>(code + 1);
        return code >= -1 && index < m_fragments.size() ? m_fragments[index] : m_fragments[0];
    }

private:
    std::vector<std::string> m_fragments;
};

} // namespace zenthar::tool
