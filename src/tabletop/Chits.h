#pragma once

#include "tabletop/Random.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenthar::tabletop {

/// What a chit stands for: one of the four special results, or a coloured chit with a value.
enum class ChitColour : std::uint8_t
{
    Special,
    Green,
    Red,
    Yellow,
};

/// One kind of chit in the cup. A die of 119 sides picks a chit: the kind whose draw numbers contain the
/// roll, so each kind is drawn with the probability weight / 119.
struct ChitKind
{
    std::uint8_t kind; // 1..16
    const char* picture; // the picture file, at most 12 characters
    std::uint8_t firstDraw;
    std::uint8_t lastDraw;
    std::uint8_t weight; // chits of this kind in the cup
    ChitColour colour;
    std::uint8_t value; // 0..3 for a coloured chit, 0 for a special one
};

inline constexpr unsigned kChitsInCup = 119;
/// Chits drawn by one press of "Draw".
inline constexpr unsigned kChitsPerDraw = 5;

// clang-format off
inline constexpr std::array<ChitKind, 16> kChitKinds = {{
    // kind  picture          draw numbers  weight  colour               value
    { 1,    "BOOM.BMP",        1,   5,      5,     ChitColour::Special,  0},
    { 2,    "MOBILITY.BMP",    6,  12,      7,     ChitColour::Special,  0},
    { 3,    "SYSDOWNF.BMP",   13,  14,      2,     ChitColour::Special,  0},
    { 4,    "SYSDOWNT.BMP",   15,  19,      5,     ChitColour::Special,  0},
    { 5,    "GREEN0.BMP",     20,  22,      3,     ChitColour::Green,    0},
    { 6,    "GREEN1.BMP",     23,  32,     10,     ChitColour::Green,    1},
    { 7,    "GREEN2.BMP",     33,  39,      7,     ChitColour::Green,    2},
    { 8,    "GREEN3.BMP",     40,  44,      5,     ChitColour::Green,    3},
    { 9,    "RED0.BMP",       45,  49,      5,     ChitColour::Red,      0},
    {10,    "RED1.BMP",       50,  69,     20,     ChitColour::Red,      1},
    {11,    "RED2.BMP",       70,  84,     15,     ChitColour::Red,      2},
    {12,    "RED3.BMP",       85,  94,     10,     ChitColour::Red,      3},
    {13,    "YELLOW0.BMP",    95,  97,      3,     ChitColour::Yellow,   0},
    {14,    "YELLOW1.BMP",    98, 107,     10,     ChitColour::Yellow,   1},
    {15,    "YELLOW2.BMP",   108, 114,      7,     ChitColour::Yellow,   2},
    {16,    "YELLOW3.BMP",   115, 119,      5,     ChitColour::Yellow,   3},
}};
// clang-format on

/// The kind of chit for a draw number. Throws std::out_of_range unless 1 <= drawNumber <= 119.
const ChitKind& chitForDrawNumber(unsigned drawNumber);

/// What a chit means at the table, in words: "Boom", "Mobility", "System down, front", "System down,
/// turret", or its colour and value ("Green 0" to "Yellow 3").
std::string chitMeaning(const ChitKind& chit);

/// Draws one chit from the cup: a die roll of 119 sides (one draw of the generator), mapped to its kind.
/// The cup is never depleted.
const ChitKind& drawChit(Random& random);

} // namespace zenthar::tabletop
