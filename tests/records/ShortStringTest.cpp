#include "records/ShortString.h"

#include "records/Win1252.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace zenthar::records;

namespace {
std::vector<std::uint8_t> field(std::size_t n, std::string_view text)
{
    std::vector<std::uint8_t> bytes(n + 1, 0xEE);
    writeShortString(bytes, text);
    return bytes;
}
} // namespace

TEST(ShortString, StoresLengthThenCharactersThenZeros)
{
    EXPECT_EQ(field(5, "Abc"), (std::vector<std::uint8_t> {3, 'A', 'b', 'c', 0, 0}));
    EXPECT_EQ(field(3, ""), (std::vector<std::uint8_t> {0, 0, 0, 0}));
}

TEST(ShortString, CutsToNCharactersCountingCharactersNotBytes)
{
    // "Défiant" is 8 UTF-8 bytes but 7 characters; cut to 5 it keeps "Défia".
    EXPECT_EQ(field(5, "Défiant"), (std::vector<std::uint8_t> {5, 'D', 0xE9, 'f', 'i', 'a'}));
    const auto long25 = field(20, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(long25[0], 20);
    EXPECT_EQ(readShortString(long25), "ABCDEFGHIJKLMNOPQRST");
}

TEST(ShortString, EncodesWindows1252AndReplacesWhatItLacks)
{
    EXPECT_EQ(field(6, "€–Ÿ日ñ"), (std::vector<std::uint8_t> {5, 0x80, 0x96, 0x9F, '?', 0xF1, 0}));
    EXPECT_EQ(encodeWin1252("a\xFF"
                            "b"),
        "a?b"); // a malformed UTF-8 byte
}

TEST(ShortString, ReadsWindows1252AsUtf8)
{
    const std::array<std::uint8_t, 6> bytes {4, 'X', 0xE4, 0x80, 0x8D, 'z'};
    EXPECT_EQ(readShortString(bytes), "X\u00E4\u20AC\u008D");
    // Round trip of every byte value.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(encodeWin1252(decodeWin1252(all)), all);
}

TEST(ShortString, LengthByteAboveCapacityReadsWhatIsThere)
{
    const std::array<std::uint8_t, 4> bytes {200, 'a', 'b', 'c'};
    EXPECT_EQ(readShortString(bytes), "abc");
}

TEST(ShortString, TellsWhichCharactersTheCodePageHolds)
{
    struct Case
    {
        char32_t character;
        bool held;
    };
    // ASCII, Latin-1 above 0xA0, the typographic characters of 0x80..0x9F (among them the five controls
    // that stand for the bytes the code page leaves undefined) are held; the Latin-1 controls those bytes
    // replace, other scripts and characters beyond the basic plane are not.
    const Case cases[] = {{U'A', true}, {U'~', true}, {U'\u00E9', true}, {U'\u00FF', true}, {U'\u20AC', true},
        {U'\u0178', true}, {U'\u008D', true}, {U'\u0080', false}, {U'\u009F', false}, {U'\u03A9', false},
        {U'\u4E2D', false}, {U'\u0100', false}, {U'\U0001F680', false}};
    for (const Case& c : cases)
        EXPECT_EQ(win1252Holds(c.character), c.held) << static_cast<unsigned>(c.character);
}
