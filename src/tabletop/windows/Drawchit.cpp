#include "tabletop/windows/Drawchit.h"

#include "tabletop/Chits.h"
#include "tabletop/windows/Pictures.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/MessageSink.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::tabletop {

namespace {

// What a screen reader says for the chit picture at `position` (0 for the first): "Chit 2: Red 3".
QString chitName(std::size_t position, const ChitKind& chit)
{
    return QStringLiteral("Chit %1: %2").arg(position + 1).arg(ui::qText(chitMeaning(chit)));
}

} // namespace

TfrmDrawChit::TfrmDrawChit(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    static_assert(std::tuple_size_v<decltype(m_imgChit)> == kChitsPerDraw);
    setObjectName(QStringLiteral("frmDrawChit"));
    setWindowTitle(QStringLiteral("Draw Chits"));

    auto* layout = new QHBoxLayout(this);
    const QPixmap builtIn = QPixmap::fromImage(builtInChit());
    for (std::size_t i = 0; i < m_imgChit.size(); ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("imgChit%1").arg(i + 1));
        picture->setFixedSize(kChitSize);
        picture->setAlignment(Qt::AlignCenter);
        showPicture(picture, builtIn);
        picture->setAccessibleName(chitName(i, builtInChitKind()));
        m_imgChit[i] = picture;
        layout->addWidget(picture, 0, Qt::AlignTop);
    }

    auto* draw = ui::pushButton(QStringLiteral("Dra&w"), "pbDraw", this, this, &TfrmDrawChit::pbDrawClick);
    auto* done = ui::pushButton(QStringLiteral("&Done"), "pbDone", this, this, &QWidget::close);
    ui::dialogKeys(this, draw);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(draw);
    buttons->addWidget(done);
    buttons->addStretch(1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(sizeHint());
}

void TfrmDrawChit::pbDrawClick()
{
    // Each position draws its chit and shows it before the next is drawn: a picture that cannot be read
    // stops the draw there, and the later positions keep what they showed.
    ui::guarded(m_context.messages, this, [&] {
        for (std::size_t i = 0; i < m_imgChit.size(); ++i) {
            const ChitKind& chit = drawChit(m_context.state.Random);
            showPicture(
                m_imgChit[i], loadPictureFile(chit.picture, m_context.state.ProgramDataFolder, m_context.fileSystem));
            // A picture is heard by its name: each chit drawn is news, also one like the chit before.
            ui::announceName(m_imgChit[i], chitName(i, chit));
        }
    });
}

} // namespace zenthar::tabletop
