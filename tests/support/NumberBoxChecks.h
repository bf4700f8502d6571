#pragma once

// What every number box that filters its keys must do besides: let the platform's editing commands
// through, take a pasted text only whole (digits only, within the box's length limit), and select its
// whole text when the focus arrives by a click or by Tab, so that typing replaces the value.

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace zenthar::testing {

/// Clicks into `box` (shown, on an active window), runs the editing keys over it and checks what it shows.
/// The box is left with the focus, showing `finalText`, typed as digits.
inline void expectNumberBoxEditingKeys(QLineEdit* box, const QString& finalText = QStringLiteral("1"))
{
    const auto replaceWith = [box](const char* digits) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, digits);
    };
    QClipboard* clipboard = QGuiApplication::clipboard();

    // A click into the box selects what it shows (which the leave action of the box left behind may have
    // rewritten): the digit typed next replaces it.
    if (box->hasFocus())
        box->clearFocus();
    box->setText(QStringLiteral("3"));
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->hasSelectedText() && box->selectedText() == box->text(); }))
        << "a click selects the text of " << box->objectName().toStdString();
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), QStringLiteral("7")) << "typed after a click " << box->objectName().toStdString();

    // Ctrl+A then a digit replaces the value; Ctrl+C copies it, Ctrl+Z takes the last edit back.
    replaceWith("9");
    EXPECT_EQ(box->text(), QStringLiteral("9")) << box->objectName().toStdString();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("9"));
    QTest::keyClicks(box, "5");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("9")) << "undo in " << box->objectName().toStdString();

    // Pasted text is checked whole: digits are taken, anything else leaves the box as it was.
    struct Paste
    {
        QString text;
        bool taken;
    };
    const int limit = box->maxLength();
    const Paste pastes[] = {
        {QStringLiteral("12").left(limit), true},
        {QStringLiteral("4x"), false},
        {QStringLiteral("-1"), false},
        {QStringLiteral(" 8"), false},
        {QString(limit < 1000 ? limit + 1 : 0, QLatin1Char('6')), limit >= 1000},
    };
    for (const Paste& paste : pastes) {
        if (paste.text.isEmpty())
            continue;
        replaceWith("2");
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        clipboard->setText(paste.text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), paste.taken ? paste.text : QStringLiteral("2"))
            << "pasted " << paste.text.toStdString() << " into " << box->objectName().toStdString();
    }

    // Ctrl+X cuts the selection to the clipboard.
    replaceWith("4");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(clipboard->text(), QStringLiteral("4"));

    QTest::keyClicks(box, finalText.toLatin1().constData());
}

/// The same after a Tab from `before` brought the focus to `box`: the digit typed next replaces the value.
inline void expectTabSelectsTheWholeNumber(QWidget* before, QLineEdit* box)
{
    box->setText(QStringLiteral("35"));
    before->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    QCoreApplication::processEvents();
    QTest::keyClicks(box, "8");
    EXPECT_EQ(box->text(), QStringLiteral("8")) << "typed after a Tab into " << box->objectName().toStdString();
}

} // namespace zenthar::testing
