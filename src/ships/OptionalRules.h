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
};

} // namespace zenthar::ships
