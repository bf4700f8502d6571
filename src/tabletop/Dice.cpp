/*
 * Reads the numbers typed for a dice roll, makes the roll and names the picture of a die face.
 * Large numbers leave diceBoxValue unclamped; rollDice clamps them and flags that it did. It draws
 * the dice first and sorts afterwards.
 */
#include "tabletop/Dice.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace zenthar::tabletop {

unsigned diceBoxValue(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return 0;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        const unsigned digit = static_cast<unsigned>(c - '0');
        constexpr unsigned kMax = std::numeric_limits<unsigned>::max();
        // The test comes before the multiplication, which would wrap. With 32 bits, 429496729
        // followed by 5 still fits; followed by 6 it saturates, and further digits leave it at the
        // maximum.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? 0 : value;
}

DiceRoll rollDice(Random& random, unsigned sides, unsigned number)
{
    DiceRoll roll;
    roll.sidesClamped = sides > kMaxSides;
    roll.sides = static_cast<std::uint16_t>(std::min(sides, kMaxSides));
    roll.numberClamped = number > kMaxDice;
    // A number of 0 stays 0: the sort tests i + 1 < number, which fails at once, where number - 1
    // would wrap.
    roll.number = std::min(number, kMaxDice);

    for (std::uint16_t& die : roll.rolls)
        die = random.dieRoll(roll.sides);

    // The table's exchange sort, highest first; only the dice that are shown take part.
    for (unsigned i = 0; i + 1 < roll.number; ++i) {
        for (unsigned j = i + 1; j < roll.number; ++j) {
            if (roll.rolls[j] > roll.rolls[i])
                std::swap(roll.rolls[i], roll.rolls[j]);
        }
    }
    return roll;
}

std::string dieFaceFileName(unsigned value)
{
    char name[32];
    std::snprintf(name, sizeof name, "DIE_%02u.BMP", value);
    return name;
}

} // namespace zenthar::tabletop
