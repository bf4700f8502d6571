/*
 * Maps a die roll to a kind of chit by searching the table of draw ranges. The compile-time checks
 * prove that the ranges cover 1 to 119 without gaps or overlaps, so a roll in that range matches
 * exactly one kind.
 */
#include "tabletop/Chits.h"

#include <stdexcept>
#include <string>

namespace zenthar::tabletop {

namespace {

constexpr bool rangesCoverTheCup()
{
    unsigned next = 1;
    for (const ChitKind& chit : kChitKinds) {
        // The first kind holds draws 1 to 5, so its weight must be 5 - 1 + 1 = 5 and the next kind
        // must start at 6.
        if (chit.firstDraw != next || chit.lastDraw < chit.firstDraw
            || chit.weight != chit.lastDraw - chit.firstDraw + 1)
            return false;
        next = chit.lastDraw + 1u;
    }
    return next == kChitsInCup + 1;
}
static_assert(rangesCoverTheCup(), "the draw numbers of the chit kinds must run from 1 to 119 without gaps");

constexpr bool picturesAreShortStrings()
{
    for (const ChitKind& chit : kChitKinds) {
        if (std::string_view(chit.picture).size() > 12)
            return false;
    }
    return true;
}
static_assert(picturesAreShortStrings(), "chit picture names are short strings of at most 12 characters");

} // namespace

const ChitKind& chitForDrawNumber(unsigned drawNumber)
{
    for (const ChitKind& chit : kChitKinds) {
        if (drawNumber >= chit.firstDraw && drawNumber <= chit.lastDraw)
            return chit;
    }
    throw std::out_of_range("no chit has the draw number " + std::to_string(drawNumber));
}

const ChitKind& drawChit(Random& random)
{
    return chitForDrawNumber(random.dieRoll(kChitsInCup));
}

} // namespace zenthar::tabletop
