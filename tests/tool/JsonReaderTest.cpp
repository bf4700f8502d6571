// zrtool's JSON reader against nlohmann-json, a complete and widely tested parser: the same documents are
// JSON texts to both, and the texts are decoded alike.
#include "tool/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

using zenthar::tool::JsonReader;
using zenthar::tool::JsonSyntaxError;
using zenthar::tool::JsonText;

namespace {

// Whether the reader takes `text` as a JSON document; its strings, decoded, in `strings`.
bool reads(const std::string& text, std::vector<std::string>* strings = nullptr)
{
    JsonText source(text);
    JsonReader reader(source);
    try {
        for (JsonReader::Token token = reader.next(); token != JsonReader::Token::End; token = reader.next()) {
            if (strings && (token == JsonReader::Token::String || token == JsonReader::Token::Key))
                strings->emplace_back(reader.text());
        }
        return true;
    } catch (const JsonSyntaxError&) {
        return false;
    }
}

bool accepted(const std::string& text)
{
    return nlohmann::json::accept(text);
}

TEST(JsonReader, TakesTheDocumentsAJsonParserTakes)
{
    const std::vector<std::string> documents = {
        // Values of every kind, and white space where the grammar allows it.
        "{}",
        "[]",
        " \t\r\n{ \"a\" : [ 1 , -0 , 0.5 , 1e3 , 1E+2 , -1.5e-7 , true , false , null ] }\n",
        "0",
        "\"x\"",
        "[[[]]]",
        R"({"a": {"b": {"c": []}}})",
        "\xEF\xBB\xBF{}",
        // Numbers the grammar refuses.
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "1.e3",
        "--1",
        "-01",
        "Infinity",
        "NaN",
        // Strings: escapes, surrogate pairs, UTF-8 of every length, and what is not allowed in them.
        R"(["\" \\ \/ \b \f \n \r \t \u00e9 \u20AC \ud83d\ude00"])",
        "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]",
        R"(["\ud83d"])",
        R"(["\ude00"])",
        R"(["\ud83d\u0041"])",
        R"(["\x41"])",
        R"(["\u12"])",
        R"(["\uZZZZ"])",
        "[\"a\x01\"]",
        "[\"a\tb\"]",
        "[\"\x7F\"]",
        "[\"\xC0\xAF\"]",
        "[\"\xC3\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "[\"\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"abc",
        // Structure.
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "[,1]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{1:2}",
        "{\"a\":1 \"b\":2}",
        "[1 2]",
        "[1]]",
        "{} {}",
        "[] x",
        "{\"a\":}",
        "[tru]",
        "[nul]",
        "[falsey]",
        "[True]",
        "\xEF\xBB{}",
        "{\"a\":1}\x00",
        "[\"\\u0000\"]",
        "[1]\n\n ",
    };
    for (const std::string& document : documents)
        EXPECT_EQ(reads(document), accepted(document)) << ::testing::PrintToString(document);
}

TEST(JsonReader, DecodesTextsAsAJsonParserDoes)
{
    const std::string document = R"({"k\u00e9y": ["\" \\ \/ \b \f \n \r \t", "\u00e9\u20AC\ud83d\ude00", "\u0000"]})";
    std::vector<std::string> strings;
    ASSERT_TRUE(reads(document, &strings));
    const nlohmann::json parsed = nlohmann::json::parse(document);
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0], parsed.begin().key());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(strings[i + 1], parsed.begin().value()[i].get<std::string>()) << i;
}

TEST(JsonReader, AgreesWithAJsonParserOnDocumentsBrokenAtRandom)
{
    // A listing's entry, with bytes changed, dropped or repeated at random.
    const std::string entry
        = R"({"format": 2, "kind": "vehicles", "entries": [{"position": 1, "name": "Raider \"Mk 2\" \u00e9", )"
          R"("size": "4", "special_armor": -1, "special_armor_name": null, "apfc": true, "total_points": 489.90, )"
          R"("weapons": [{"weapon": 11, "weapon_name": "MDC/3"}, {"weapon": 0}], "error": null}]})";
    const std::string alphabet = "{}[]:,\"\\ \n0123456789.-+eEtrufalsn\xC3\xA9\x80\xFF";
    std::mt19937 random(2027);
    int agreed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string document = entry;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int c = 0; c < changes; ++c) {
            const std::size_t at = random() % document.size();
            switch (random() % 3) {
            case 0:
                document[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                document.erase(at, 1 + random() % 4);
                break;
            default:
                document.insert(at, document.substr(at, 1 + random() % 4));
            }
        }
        ASSERT_EQ(reads(document), accepted(document)) << ::testing::PrintToString(document);
        ++agreed;
    }
    EXPECT_EQ(agreed, 20000);
}

TEST(JsonReader, SaysWhereADocumentBreaksTheGrammar)
{
    struct Case
    {
        std::string document;
        std::string message;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7: expected ':' after the key, found '2'"},
        {"[1, 2", "line 1, column 6: expected ',' or ']' after an element of a list, found the end of the document"},
        {"[\"a\x01\"]", "line 1, column 4: a control character (byte 0x01) inside a text: it must be escaped"},
        {"{} x", "line 1, column 4: the document goes on after its end, with 'x'"},
        {std::string(JsonReader::kDeepest + 1, '['), "line 1, column 514: lists and objects nested more than 512 deep"},
    };
    for (const Case& c : cases) {
        JsonText source(c.document);
        JsonReader reader(source);
        try {
            while (reader.next() != JsonReader::Token::End) { }
            ADD_FAILURE() << "read: " << c.document;
        } catch (const JsonSyntaxError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(JsonReader, KeepsTheStartOfALongTextAndReadsTheRest)
{
    const std::string longText(3 * JsonReader::kKeptBytes, 'x');
    const std::string document = "[\"" + longText + "\", 12345678901234567890123, -5]";
    JsonText source(document);
    JsonReader reader(source);
    ASSERT_EQ(reader.next(), JsonReader::Token::BeginArray);
    ASSERT_EQ(reader.next(), JsonReader::Token::String);
    EXPECT_EQ(reader.text(), longText.substr(0, JsonReader::kKeptBytes));
    EXPECT_TRUE(reader.cut());
    ASSERT_EQ(reader.next(), JsonReader::Token::Number);
    EXPECT_TRUE(reader.whole());
    EXPECT_EQ(reader.integer(), INT64_MAX); // held at the end of the range
    ASSERT_EQ(reader.next(), JsonReader::Token::Number);
    EXPECT_EQ(reader.integer(), -5);
    EXPECT_FALSE(reader.cut());
    EXPECT_EQ(reader.next(), JsonReader::Token::EndArray);
    EXPECT_EQ(reader.next(), JsonReader::Token::End);
}

} // namespace
