#include "ui/DocumentControls.h"

#include "records/DocumentFile.h"
#include "ui/Controls.h"
#include "ui/Sizing.h"
#include "ui/Typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zenthar::ui {

DocumentControls documentControls(QWidget* window, const DocumentCaptions& captions, TypingFilter& digits)
{
    DocumentControls controls {};
    controls.titleCaption = new QLabel(QStringLiteral("&Title:"), window);
    controls.tbTitle = new QLineEdit(window);
    controls.tbTitle->setObjectName(QStringLiteral("tbTitle"));
    controls.tbTitle->setMaxLength(static_cast<int>(records::kTitleLength));
    controls.titleCaption->setBuddy(controls.tbTitle);

    controls.limitCaption = new QLabel(captions.limit, window);
    QLineEdit* limit = controls.tbLimit = new QLineEdit(QStringLiteral("0"), window);
    limit->setObjectName(QStringLiteral("tbLimit"));
    limit->setMaxLength(9); // up to kLargestLimit
    limit->setValidator(digitsValidator(limit));
    limit->setFixedWidth(widthToShow(limit, QStringLiteral("999999999")));
    limit->setToolTip(captions.limitTip);
    digits.watch(limit);
    controls.limitCaption->setBuddy(limit);

    controls.LFile = new QLabel(window);
    controls.LFile->setObjectName(QStringLiteral("LFile"));

    controls.pbOpen = pushButton(QStringLiteral("&Open"), "pbOpen", window);
    controls.pbSave = pushButton(QStringLiteral("&Save"), "pbSave", window);
    controls.pbSaveAs = pushButton(captions.saveAs, "pbSaveAs", window);
    controls.pbCopyText = pushButton(QStringLiteral("&Copy as text"), "pbCopyText", window);
    controls.pbSaveText = pushButton(QStringLiteral("Save as te&xt"), "pbSaveText", window);
    return controls;
}

QWidget* DocumentControls::followInTabOrder(QWidget* previous) const
{
    for (QWidget* next : {static_cast<QWidget*>(tbTitle), static_cast<QWidget*>(tbLimit), static_cast<QWidget*>(pbOpen),
             static_cast<QWidget*>(pbSave), static_cast<QWidget*>(pbSaveAs), static_cast<QWidget*>(pbCopyText),
             static_cast<QWidget*>(pbSaveText)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    return previous;
}

std::int64_t limitOf(const QLineEdit* box)
{
    return box->text().isEmpty() ? 0 : box->text().toLongLong();
}

} // namespace zenthar::ui
