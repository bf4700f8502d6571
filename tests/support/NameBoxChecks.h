#pragma once

// What every editor's name box must do: take no more than the 20 characters a record stores, none that
// the file's code page (Windows-1252) lacks and no control character, whether typed or pasted.

#include "support/UiHelpers.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace zenthar::testing {

/// Types `text` into `widget` one character at a time as a keyboard would, characters beyond ASCII too
/// (a character outside the basic plane arrives as one key press of two UTF-16 units) and control
/// characters (a key press that carries the character, as some keyboard layouts and input methods send).
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QString typed = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if (typed[0].unicode() >= 0x20 && typed[0].unicode() < 0x7F)
            QTest::keyClick(widget, typed[0].toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, typed, Qt::NoModifier);
    }
}

/// Types and pastes over the text of `names` and checks what it shows; leaves the box empty.
inline void expectNameBoxTakesOnlyStorableNames(QComboBox* names)
{
    struct Case
    {
        bool pasted;
        QString input;
        QString shown;
    };
    // 25 letters keep their first 20; the euro sign is in the code page, omega and the CJK character are
    // not; a rocket (outside the basic plane, two UTF-16 units) neither.
    const Case cases[] = {
        {false, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {true, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {false, QStringLiteral("Tank \u20AC\u03A9\u4E2D"), QStringLiteral("Tank \u20AC")},
        {true, QStringLiteral("Tank \u20AC\u03A9\u4E2D"), QStringLiteral("Tank \u20AC")},
        {true, QStringLiteral("\u03A9mega \U0001F680\u00DCnit"), QStringLiteral("mega \u00DCnit")},
        // A TAB, line breaks and DEL, pasted from a spreadsheet or a chat; the box would show them as spaces.
        {true, QStringLiteral("Iron\tFist\r\nMk\u007F2"), QStringLiteral("IronFistMk2")},
        {false, QStringLiteral("Iron\u0001Fist\u001F"), QStringLiteral("IronFist")},
    };
    QLineEdit* edit = names->lineEdit();
    for (const Case& c : cases) {
        names->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(edit, c.input);
        }
        EXPECT_EQ(names->currentText(), c.shown) << (c.pasted ? "pasted " : "typed ") << c.input.toStdString();
    }
    // Typed after a refused character, the next one lands where the cursor stands.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, QStringLiteral("A\u03A9B"));
    EXPECT_EQ(names->currentText(), QStringLiteral("AB"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

} // namespace zenthar::testing
