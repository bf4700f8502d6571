/*
 * Answers lookups by weapon name and family from the constant range and effectiveness tables. The
 * text from familyName links the two: rangeFor compares it with the part before the slash,
 * effectivenessFor with the row labels, so a changed spelling breaks both. Returned pointers and
 * spans refer to the tables themselves and stay valid.
 */
#include "tabletop/CombatTables.h"

#include <algorithm>

namespace zenthar::tabletop {

std::string_view familyName(WeaponFamily family)
{
    switch (family) {
    case WeaponFamily::HEL:
        return "HEL";
    case WeaponFamily::RFAC:
        return "RFAC";
    case WeaponFamily::HVC:
        return "HVC";
    case WeaponFamily::HKP:
        return "HKP";
    case WeaponFamily::MDC:
        return "MDC";
    case WeaponFamily::DFFG:
        return "DFFG";
    case WeaponFamily::SLAM:
        return "SLAM";
    case WeaponFamily::GMS:
        return "GMS";
    case WeaponFamily::IAVR:
        return "IAVR";
    case WeaponFamily::APSW:
        return "APSW";
    }
    return {};
}

std::string rangeText(std::uint8_t inches)
{
    if (inches == 0)
        return {};
    // The byte is converted as an integer, so 12 gives the digits 12 and not a character.
    return std::to_string(inches) + '"';
}

const WeaponRange* rangeFor(std::string_view weapon)
{
    for (const WeaponRange& row : kWeaponRanges) {
        if (row.weapon == weapon)
            return &row;
    }
    // A weapon class of a family listed on one line without a class: "HEL/3" ranges as "HEL".
    const std::size_t slash = weapon.find('/');
    // A name without a slash had its only chance in the exact search, and "HEL/" names no class.
    if (slash == std::string_view::npos || slash + 1 == weapon.size())
        return nullptr;
    const std::string_view family = weapon.substr(0, slash);
    const WeaponRange* single = nullptr;
    for (const WeaponRange& row : kWeaponRanges) {
        if (familyName(row.family) != family)
            continue;
        if (row.weapon != family)
            return nullptr; // the family has lines by class, and this class is not among them
        single = &row;
    }
    return single;
}

std::span<const EffectivenessRow> effectivenessFor(WeaponFamily family)
{
    const std::string_view name = familyName(family);
    const auto labelled = std::find_if(kEffectiveness.begin(), kEffectiveness.end(),
        [name](const EffectivenessRow& row) { return row.familyLabel == name; });
    if (labelled == kEffectiveness.end())
        return {};
    // A label may stand below the top of its block: MDC is on the second line of block 2, so the
    // block number leads back to the HKP line. The rows of a block must be adjacent, as the span
    // ends at the first row of another.
    const std::uint8_t block = labelled->block;
    const auto sameBlock = [block](const EffectivenessRow& row) { return row.block == block; };
    const auto first = std::find_if(kEffectiveness.begin(), kEffectiveness.end(), sameBlock);
    const auto last = std::find_if_not(first, kEffectiveness.end(), sameBlock);
    return {first, last};
}

const EffectivenessRow* effectivenessFor(WeaponFamily family, ChitCase against)
{
    for (const EffectivenessRow& row : effectivenessFor(family)) {
        // For GMS against infantry, block 4 has a line, but it holds for SLAM only, so the search
        // runs on and ends in nullptr.
        if (row.against == against && (!row.onlyFor || *row.onlyFor == family))
            return &row;
    }
    return nullptr;
}

} // namespace zenthar::tabletop
