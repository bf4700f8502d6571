#pragma once

#include "ships/ShipRules.h"

namespace zenthar::ships {

/// What sets one faction's ship editor apart from another's: the same window and the same events, with
/// these rows chosen per faction. The armour box exists where the faction's rules know extra armour.
struct ShipEditorFlavour
{
    const FactionRules* rules; // the weapon table and the construction rules
    const char* objectName; // the window's own name
    const char* designedTitle; // the title before the ship file's name replaces it
    int designedWidth; // the window's designed outer size, which its layout may only grow
    int designedHeight;
    const char* screensCaption; // the label of the screens box
    bool defensesBesideSpecial; // Defenses stands beside Special under Weapons (otherwise under Anti-Fighter)
    bool addResets; // "Add New Ship Class" starts from a new design (otherwise from a copy of the one shown)
    bool titleOnActivation; // the ship file's name becomes the title on every activation (otherwise on show)
    bool listsDiscardTyping; // typed characters never change a list (otherwise they search it)
    bool antiFighterHandlers; // the ADAF box filters keys and re-evaluates; the reflex field re-evaluates
    bool closingClosesFile; // closing the window closes the ship file, reporting a failure (otherwise only
                            // Done and the loss of the activation do)
    bool heavyInTabOrder; // the Tab key reaches the heavy fighter boxes
};

} // namespace zenthar::ships
