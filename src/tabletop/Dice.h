#pragma once

#include "tabletop/Random.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenthar::tabletop {

/// The dice roller rolls at most this many dice, and dice of at most this many sides.
inline constexpr unsigned kMaxDice = 20;
inline constexpr unsigned kMaxSides = 20;

/// The value of the dice roller's number and sides boxes: the text as an unsigned decimal number (an
/// optional sign, then digits), or 0 for any other text, an empty or negative one included. Numbers too
/// large to hold saturate, so they are clamped like any other number above the limits.
unsigned diceBoxValue(std::string_view text);

/// One press of "Roll": the dice of the roll sorted as the table shows them.
struct DiceRoll
{
    std::uint16_t sides = 0; // after the clamp to kMaxSides
    unsigned number = 0; // after the clamp to kMaxDice
    bool sidesClamped = false; // the sides box must now show "20"
    bool numberClamped = false; // the number box must now show "20"
    /// All twenty dice in draw order, except that the first `number` are sorted from highest to lowest.
    std::array<std::uint16_t, kMaxDice> rolls {};
};

/// Rolls `number` dice of `sides` sides. Both are clamped to 20 first. Twenty dice are always rolled,
/// whatever the number, so every roll advances the generator by exactly twenty draws and the dice shown
/// for a given seed are the first `number` of them, sorted.
DiceRoll rollDice(Random& random, unsigned sides, unsigned number);

/// The picture file of a die face: "DIE_01.BMP" for 1 ... "DIE_20.BMP" for 20.
std::string dieFaceFileName(unsigned value);

} // namespace zenthar::tabletop
