#pragma once

namespace zenthar::ships {

/// The optional construction rules a playing group may adopt, read at every evaluation and save check.
struct OptionalRules
{
    bool OptBeam = false; // held for the players; no rule reads it
    bool OptXantor = false; // heavier Xan'Tor railguns and scatterguns
    bool OptMass18 = false; // no ship of mass exactly 18
    bool OptMass36 = false; // no ship of mass exactly 36
    bool OptExtraArmor = false; // the armour box adds damage boxes

    bool operator==(const OptionalRules&) const = default;
};

/// An optional rule by the word that names it in zrtool's --opt lists and in the files that keep the rules
/// in force, in the order the words are listed, with the caption players know it by (the Optional Rules
/// window's).
struct OptionWord
{
    const char* Word;
    bool OptionalRules::*Flag;
    const char* Caption;
};

inline constexpr OptionWord kOptionWords[] = {
    {"beam", &OptionalRules::OptBeam, "Limited Arcs for Beam Batteries"},
    {"xantor", &OptionalRules::OptXantor, "Increase Xan'tor Railgun Cost"},
    {"mass18", &OptionalRules::OptMass18, "No Mass 18 Ships"},
    {"mass36", &OptionalRules::OptMass36, "No Mass 36 Ships"},
    {"armor", &OptionalRules::OptExtraArmor, "Extra Armor (Damage Boxes)"},
};

} // namespace zenthar::ships
