#include "ui/Controls.h"

#include "ui/ReadableColours.h"

#include <QFont>
#include <QLineEdit>

namespace zenthar::ui {

QPushButton* pushButton(const QString& caption, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QLineEdit* figureBox(const QString& objectName, QWidget* parent, bool bold)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // Nothing typed, pasted or deleted changes a figure.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    if (bold) {
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }
    setDesignedTextColour(box, QPalette::Text, Qt::red);
    return box;
}

} // namespace zenthar::ui
