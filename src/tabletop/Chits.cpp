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

std::string chitMeaning(const ChitKind& chit)
{
    switch (chit.colour) {
    case ChitColour::Green:
        return "Green " + std::to_string(chit.value);
    case ChitColour::Red:
        return "Red " + std::to_string(chit.value);
    case ChitColour::Yellow:
        return "Yellow " + std::to_string(chit.value);
    case ChitColour::Special:
        break;
    }
    // The four special results; the system-down chits say where the system is hit, F the front and T the
    // turret, as their pictures show.
    switch (chit.kind) {
    case 1:
        return "Boom";
    case 2:
        return "Mobility";
    case 3:
        return "System down, front";
    case 4:
        return "System down, turret";
    default:
        return "Special";
    }
}

const ChitKind& drawChit(Random& random)
{
    return chitForDrawNumber(random.dieRoll(kChitsInCup));
}

} // namespace zenthar::tabletop
