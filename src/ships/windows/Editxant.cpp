/*
 * Configures the shared ship editor for one faction: a table of options, and a constructor that
 * passes it to the base class, which supplies the behaviour.
 */
#include "ships/windows/Editxant.h"

namespace zenthar::ships {

const ShipEditorFlavour kXantorEditor {
    .rules = &kXantorRules,
    .objectName = "frmEditXant",
    .designedTitle = "Xan'Tor Ships",
    .designedWidth = 601,
    .designedHeight = 477,
    .screensCaption = "Screens:  ",
    .defensesBesideSpecial = true,
    .addResets = false,
    .titleOnActivation = true,
    .listsDiscardTyping = false,
    .antiFighterHandlers = false,
    .closingClosesFile = false,
    .heavyInTabOrder = false,
};

// The base keeps only a reference to the flavour, so it has to be an object that outlives the
// window.
TfrmEditXant::TfrmEditXant(ui::ToolContext& context, QWidget* parent)
    : TfrmEditShips(context, kXantorEditor, parent)
{ }

} // namespace zenthar::ships
