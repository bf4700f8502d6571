#include "ships/windows/Options.h"

#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/Sizing.h"

#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace zenthar::ships {

TfrmOptionalRules::TfrmOptionalRules(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_state(context.state)
{
    setObjectName(QStringLiteral("frmOptionalRules"));
    setWindowTitle(QStringLiteral("Optional Rules"));

    // Each rule's box, captioned as the rule is known everywhere else (the fleet sheet, zrtool's lists).
    auto box = [this](const char* name, bool OptionalRules::*flag, const char* hint) {
        const auto rule = std::find_if(std::begin(kOptionWords), std::end(kOptionWords),
            [flag](const OptionWord& word) { return word.Flag == flag; });
        auto* check = new QCheckBox(QString::fromLatin1(rule->Caption), this);
        check->setObjectName(QString::fromLatin1(name));
        if (*hint != '\0')
            check->setToolTip(QString::fromLatin1(hint));
        return check;
    };
    m_cbBeam = box("cbBeam", &OptionalRules::OptBeam, "");
    m_cbXantor = box("cbXantor", &OptionalRules::OptXantor, "Increase railgun mass from (1,2,3) to (2,3,5)");
    m_cbMass18
        = box("cbMass18", &OptionalRules::OptMass18, "Eliminate optimization point between escort and cruiser classes");
    m_cbMass36 = box(
        "cbMass36", &OptionalRules::OptMass36, "Eliminate optimization point between cruiser and capital ship classes");
    m_cbExtraArmor = box("cbExtraArmor", &OptionalRules::OptExtraArmor, "Adds extra damage boxes to ship profile");

    // The boxes show the rules in force, so "&Done" keeps every rule the player did not touch.
    m_cbBeam->setChecked(m_state.Options.OptBeam);
    m_cbXantor->setChecked(m_state.Options.OptXantor);
    m_cbMass18->setChecked(m_state.Options.OptMass18);
    m_cbMass36->setChecked(m_state.Options.OptMass36);
    m_cbExtraArmor->setChecked(m_state.Options.OptExtraArmor);

    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &TfrmOptionalRules::pbDoneClick);
    // Escape leaves as the close box does, applying nothing; Return never closes the window.
    ui::dialogKeys(this, nullptr, [this] { close(); });

    auto* layout = new QGridLayout(this);
    int row = 0;
    for (QCheckBox* check : {m_cbBeam, m_cbXantor, m_cbMass18, m_cbMass36, m_cbExtraArmor})
        layout->addWidget(check, row++, 0);
    layout->addWidget(done, 0, 1, Qt::AlignTop | Qt::AlignRight);
    layout->setColumnStretch(0, 1);
    ui::resizeToAtLeast(this, {320, 122});
}

// The flags are written before close(), so whatever runs on closing already finds the new rules.
void TfrmOptionalRules::pbDoneClick()
{
    m_state.Options.OptBeam = m_cbBeam->isChecked();
    m_state.Options.OptXantor = m_cbXantor->isChecked();
    m_state.Options.OptMass18 = m_cbMass18->isChecked();
    m_state.Options.OptMass36 = m_cbMass36->isChecked();
    m_state.Options.OptExtraArmor = m_cbExtraArmor->isChecked();
    close();
}

} // namespace zenthar::ships
