#pragma once

#include "ships/windows/Editship.h"

namespace zenthar::ships {

/// The Xan'Tor ship editor's flavour: the Xan'Tor rules (five weapons, the railgun rule, no extra armour,
/// the hull term by mass bracket, the faction's fixed restrictions, two save checks), Defenses beside
/// Special, a new class begun as a copy of the one shown, the title set on every activation, lists that
/// search by the letters typed, no handlers on the ADAF box and the reflex field, and a ship file that
/// only Done and deactivation close.
extern const ShipEditorFlavour kXantorEditor;

/// The Xan'Tor ship editor: the ship editor window in the Xan'Tor flavour, over the selected ship file.
class TfrmEditXant : public TfrmEditShips
{
    Q_OBJECT

public:
    explicit TfrmEditXant(ui::ToolContext& context, QWidget* parent = nullptr);
};

} // namespace zenthar::ships
