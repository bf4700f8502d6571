#include "ui/Typing.h"

#include "ui/Lists.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace zenthar::ui;

namespace {

constexpr TypingRule kNothing {.accepts = nullptr, .takesBackspace = false};
constexpr TypingRule kDigits {.accepts = &isAsciiDigit, .takesBackspace = false};
constexpr TypingRule kDigitsAndBackspace {.accepts = &isAsciiDigit, .takesBackspace = true};

struct Key
{
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

bool passes(const TypingRule& rule, const Key& key)
{
    const QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, QString::fromLatin1(key.text));
    return passesKey(rule, event);
}

} // namespace

TEST(TypingRule, DialogKeysAndKeysThatTypeNothingPassEveryRule)
{
    // The texts are those a desktop gives these keys; Delete's DEL character types nothing.
    const Key keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""},
        {"Shift+Tab sent as Tab", Qt::Key_Tab, Qt::ShiftModifier, "\t"},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, "\t"},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
        {"Left", Qt::Key_Left, Qt::NoModifier, ""},
        {"Home", Qt::Key_Home, Qt::NoModifier, ""},
        {"End", Qt::Key_End, Qt::NoModifier, ""},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, ""},
        // The editing commands, with the control characters their key presses carry.
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16"},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18"},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a"},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, ""},
    };
    for (const TypingRule* rule : {&kNothing, &kDigits, &kDigitsAndBackspace}) {
        for (const Key& key : keys)
            EXPECT_TRUE(passes(*rule, key)) << key.what;
    }
}

TEST(TypingRule, CharactersPassOnlyWhenTheRuleTakesEachOfThem)
{
    const struct
    {
        const TypingRule* rule;
        Key key;
        bool passes;
    } cases[] = {
        {&kDigits, {"a digit", Qt::Key_7, Qt::NoModifier, "7"}, true},
        {&kDigits, {"a letter", Qt::Key_A, Qt::NoModifier, "a"}, false},
        {&kDigits, {"a minus sign", Qt::Key_Minus, Qt::NoModifier, "-"}, false},
        {&kDigits, {"a space", Qt::Key_Space, Qt::NoModifier, " "}, false},
        {&kDigits, {"another script's digit", Qt::Key_unknown, Qt::NoModifier, "\xd9\xa3"}, false},
        {&kDigits, {"two digits at once", Qt::Key_unknown, Qt::NoModifier, "12"}, true},
        {&kDigits, {"a digit and a letter at once", Qt::Key_unknown, Qt::NoModifier, "1a"}, false},
        {&kDigits, {"Ctrl+B, which edits nothing", Qt::Key_B, Qt::ControlModifier, "\x02"}, false},
        {&kDigits, {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"}, false},
        {&kDigitsAndBackspace, {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"}, true},
        {&kDigitsAndBackspace, {"a letter", Qt::Key_A, Qt::NoModifier, "a"}, false},
        {&kNothing, {"a digit", Qt::Key_7, Qt::NoModifier, "7"}, false},
        {&kNothing, {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"}, false},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key.key, c.key.modifiers, QString::fromUtf8(c.key.text));
        EXPECT_EQ(passesKey(*c.rule, event), c.passes) << c.key.what;
    }
}

TEST(TypingFilter, FiltersTheKeysOfTheBoxesItWatchesAndLetsTabMoveOn)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* watched = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(watched);
    layout->addWidget(other);
    auto* filter = new TypingFilter(kDigits, &window);
    filter->watch(watched);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    watched->setFocus();
    QTest::keyClicks(watched, "4a-2");
    QTest::keyClick(watched, Qt::Key_Backspace);
    EXPECT_EQ(watched->text(), "42");
    QTest::keyClick(watched, Qt::Key_Home);
    QTest::keyClick(watched, Qt::Key_Delete);
    EXPECT_EQ(watched->text(), "2");

    QTest::keyClick(watched, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    QTest::keyClicks(other, "4a-2");
    EXPECT_EQ(other->text(), "4a-2") << "a box the filter does not watch takes every character";
    QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(watched->hasFocus());
}

TEST(TypingFilter, TheBoxMenuOffersPasteOnlyForATextTheBoxTakesWhole)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(QStringLiteral("12"), &window);
    box->setMaxLength(3);
    layout->addWidget(box);
    auto* filter = new TypingFilter(kDigits, &window);
    filter->watch(box);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // With "12" in a box of three digits: one more digit fits, two do not, a letter never.
    const std::pair<const char*, bool> clipboards[] = {{"7", true}, {"77", false}, {"7a", false}};
    for (const auto& [text, offered] : clipboards) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(),
            [](const QAction* action) { return action->text().startsWith(QLatin1String("&Paste")); });
        ASSERT_NE(paste, actions.end());
        EXPECT_EQ((*paste)->isEnabled(), offered) << text;
        menu->close();
    }
}

TEST(CommandKeys, ALetterWithAltOrCtrlTypesNothingAndThirdLevelCharactersType)
{
    // Each key press goes to a line edit and to an editable list (a name box), as the program's
    // application filter sees them; what each box then holds is what the key typed.
    struct Case
    {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool types;
    };
    const Case cases[] = {
        {"a plain letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true},
        {"a capital", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true},
        {"Alt+Z that no access key answered", Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"), false},
        {"Alt+Shift+Z", Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("Z"), false},
        {"Ctrl+J", Qt::Key_J, Qt::ControlModifier, QStringLiteral("j"), false},
        {"the Windows key with a letter", Qt::Key_J, Qt::MetaModifier, QStringLiteral("j"), false},
#ifndef Q_OS_MACOS
        // A German layout's AltGr+E and AltGr+Q: Windows reports Ctrl+Alt, X11 a group switch or nothing.
        {"AltGr+E on Windows", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20AC"), true},
        {"AltGr+Q on Windows", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"), true},
        {"AltGr+E on X11", Qt::Key_E, Qt::GroupSwitchModifier, QStringLiteral("\u20AC"), true},
        {"AltGr+Q on X11", Qt::Key_At, Qt::NoModifier, QStringLiteral("@"), true},
#else
        {"Option+E", Qt::Key_E, Qt::AltModifier, QStringLiteral("\u20AC"), true},
#endif
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* line = new QLineEdit(&window);
        QComboBox* names = nameBox(QStringLiteral("cboName"), &window, 20);
        for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(names)}) {
            QTest::sendKeyEvent(QTest::Click, box, c.key, c.text, c.modifiers);
        }
        const QString expected = c.types ? c.text : QString();
        EXPECT_EQ(line->text(), expected) << c.what;
        EXPECT_EQ(names->currentText(), expected) << c.what;
    }
}
