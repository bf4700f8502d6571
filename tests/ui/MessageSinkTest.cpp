/*
 * Opens the sink's message boxes for real and answers them from inside the test. Showing or asking
 * does not return until the box is closed, so each test sets up its answerer first; the answerer's
 * callback looks at the box and then clicks a button or presses Escape. What the callback saw is
 * copied into locals, and the checks after the call compare those copies.
 */
#include "ui/MessageSink.h"

#include "records/FileSystem.h"
#include "support/ModalBoxes.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zenthar::ui;
using zenthar::testing::BoxAnswerer;
using zenthar::testing::BoxWatchdog;

namespace {

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // their captions without the shortcut marks
};

// text() hands back a copy, so stripping the marks leaves the button alone: "&Yes" is recorded as
// "Yes". The captions keep the order of buttons().
SeenBox seenOf(const QMessageBox* box)
{
    SeenBox seen {box->windowTitle(), box->text(), box->icon(), {}};
    for (const QAbstractButton* button : box->buttons())
        seen.buttons << button->text().remove(QLatin1Char('&'));
    return seen;
}

} // namespace

TEST(BoxMessageSink, ShowsModalBoxesTitledZentharWithOneOkButton)
{
    struct Case
    {
        MessageKind kind;
        QMessageBox::Icon icon;
    };
    for (const Case c :
        {Case {MessageKind::Error, QMessageBox::Critical}, Case {MessageKind::Information, QMessageBox::Information}}) {
        BoxWatchdog watchdog;
        BoxMessageSink sink;
        SeenBox seen;
        const BoxAnswerer answerer([&](QMessageBox* box) {
            seen = seenOf(box);
            // Wide enough for the title bar: "Zenthar" in bold, and at least three buttons as tall as a line.
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            EXPECT_GE(box->width(), metrics.horizontalAdvance(box->windowTitle()) + 3 * metrics.height());
            EXPECT_GE(box->width(), titleRoom(box));
            box->button(QMessageBox::Ok)->click();
        });
        sink.show(nullptr, c.kind, QStringLiteral("Record saved."));
        EXPECT_EQ(seen.title, "Zenthar");
        EXPECT_EQ(seen.text, "Record saved.");
        EXPECT_EQ(seen.icon, c.icon);
        // Stops here on an empty list, which buttons[0] could not index.
        ASSERT_EQ(seen.buttons.size(), 1);
        EXPECT_EQ(seen.buttons[0], "OK");
    }
}

TEST(BoxMessageSink, AnErrorThatEndsAHandlerIsItsMessageAndAFullStop)
{
    BoxWatchdog watchdog;
    BoxMessageSink sink;
    QString text;
    const BoxAnswerer answerer([&](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // The lambda's exception must not leave guarded(): it becomes a box on the sink and a result
    // of false.
    const bool finished = guarded(
        sink, nullptr, [] { throw zenthar::records::FileError(zenthar::records::FileErrorCause::FileNotFound); });
    EXPECT_FALSE(finished);
    EXPECT_EQ(text, "File not found.");
}

TEST(BoxMessageSink, AsksAQuestionWithYesNoAndCancel)
{
    struct Case
    {
        const char* press; // the button clicked, or Escape
        Answer answer;
    };
    for (const Case c : {Case {"Yes", Answer::Yes}, Case {"No", Answer::No}, Case {"Cancel", Answer::Cancel},
             Case {"Escape", Answer::Cancel}}) {
        BoxWatchdog watchdog;
        BoxMessageSink sink;
        SeenBox seen;
        const BoxAnswerer answerer([&](QMessageBox* box) {
            seen = seenOf(box);
            // button() returns a QAbstractButton and defaultButton() a QPushButton, so the cast
            // gives both sides one pointer type.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
            const QString press = QString::fromLatin1(c.press);
            if (press == "Escape") {
                // No button is captioned "Escape", so the key goes to the box itself and must
                // count as Cancel.
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove(QLatin1Char('&')) == press)
                    button->click();
            }
        });
        EXPECT_EQ(sink.ask(nullptr, QStringLiteral("Save changes to Lancer?")), c.answer) << c.press;
        EXPECT_EQ(seen.title, "Zenthar");
        EXPECT_EQ(seen.text, "Save changes to Lancer?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // The order of the buttons differs between platforms, so the captions are compared sorted.
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, QStringList({"Cancel", "No", "Yes"}));
    }
}
