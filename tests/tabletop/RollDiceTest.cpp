#include "tabletop/windows/Rolldice.h"

#include "app/ToolWindows.h"
#include "support/AccessibleEvents.h"
#include "support/DialogKeyChecks.h"
#include "support/LcgReference.h"
#include "support/NumberBoxChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "tabletop/Dice.h"
#include "tabletop/windows/Pictures.h"
#include "ui/PagePrinter.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

// Adds face files and readers for the twenty picture labels to the common window fixture. Helpers
// that need no fixture state are static and take the window as an argument.
class RollDiceTest : public ToolWindowTest
{
protected:
    TempDir folder;
    // Depends on folder being built first, so the order of these two members must be kept.
    CurrentDirectory inFolder {folder.path()};

    // A test face is a plain square whose colour tells its value, so a test reads back which file a die shows.
    static QColor faceColour(unsigned value) { return QColor(static_cast<int>(10 * value), 200, 77); }
    void writeFace(unsigned value, const std::string& name) { writeFaceInto(folder, value, name); }
    // Takes the target folder as an argument so that a test can also fill a second one, standing
    // for the program's data folder.
    static void writeFaceInto(const TempDir& into, unsigned value, const std::string& name)
    {
        // The size of a test face differs from the 50 by 54 of the built-in one; only its colour
        // matters to the tests.
        QImage face(20, 20, QImage::Format_RGB32);
        face.fill(faceColour(value));
        ASSERT_TRUE(face.save(QString::fromStdString(into.file(name)), "BMP"));
    }
    void writeFaces(unsigned highest)
    {
        // The value goes into the colour and the file name alike, so a die that loaded the wrong
        // file shows the wrong number.
        for (unsigned value = 1; value <= highest; ++value)
            writeFace(value, dieFaceFileName(value));
    }
    /// The value of the test face that die `number` (1-based) shows; 0 for any other picture.
    static unsigned faceShown(QWidget* window, int number)
    {
        const QPixmap shown = die(window, number)->pixmap();
        // A label without a picture has no pixel to read, so it is answered before the colour is
        // looked at.
        if (shown.isNull())
            return 0;
        const QColor colour = shown.toImage().pixelColor(0, 0);
        // The fixed green and blue identify a test face. Its red is ten times the value, so 60
        // reads as 6, and any other colour gives 0.
        if (colour.green() != 200 || colour.blue() != 77 || colour.red() % 10 != 0)
            return 0;
        return static_cast<unsigned>(colour.red() / 10);
    }
    static QLabel* die(QWidget* window, int number)
    {
        return childNamed<QLabel>(window, QStringLiteral("imgDice%1").arg(number).toLatin1().constData());
    }
    static QLineEdit* box(QWidget* window, const char* name) { return childNamed<QLineEdit>(window, name); }
    static void roll(QWidget* window) { QTest::mouseClick(childNamed<QPushButton>(window, "pbRoll"), Qt::LeftButton); }

    /// The faces a roll shows, in order, computed from the generator's definition: twenty dice drawn, the
    /// first `number` sorted highest first.
    static std::vector<unsigned> expectedFaces(LcgReference& reference, unsigned sides, unsigned number)
    {
        std::vector<unsigned> dice;
        // All twenty are drawn even for a small number, because the window does so and the caller
        // compares the seeds afterwards.
        for (int i = 0; i < 20; ++i)
            dice.push_back(reference.dieRoll(sides));
        // Has to come before the sort. If the draws begin 2, 4, 3, 6 and three dice are wanted,
        // the result is 4, 3, 2; sorting first would wrongly bring in the 6. The number must not
        // exceed 20, or resize would add zeros.
        dice.resize(number);
        std::sort(dice.begin(), dice.end(), std::greater<>());
        return dice;
    }
    static std::vector<unsigned> facesShown(QWidget* window)
    {
        std::vector<unsigned> faces;
        for (int i = 1; i <= 20; ++i) {
            // Hidden dice are left out, so the length of the result is the number of dice shown. A
            // die still showing the built-in face counts as 0.
            if (!die(window, i)->isHidden())
                faces.push_back(faceShown(window, i));
        }
        return faces;
    }
};

bool showsBuiltInFace(QLabel* die)
{
    // The label's image is converted because images in different pixel formats do not compare as
    // equal.
    return die->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == builtInDieFace();
}

} // namespace

TEST_F(RollDiceTest, OpensWithTwentyBuiltInFacesInFourRowsOfFive)
{
    auto window = openWindow<TfrmRollDice>();
    EXPECT_EQ(window->windowTitle(), "Roll Dice");
    EXPECT_GE(window->width(), 297);
    EXPECT_GE(window->height(), 332);
    EXPECT_EQ(box(window.get(), "tbNumber")->text(), "0");
    EXPECT_EQ(box(window.get(), "tbSides")->text(), "6");
    EXPECT_TRUE(box(window.get(), "tbSides")->isReadOnly());
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbRoll")->text(), "&Roll");
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbDone")->text(), "&Done");
    QStringList captions;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // The picture labels have no text, so this leaves just the captions.
        if (!label->text().isEmpty()) {
            captions << label->text();
            EXPECT_TRUE(label->font().bold());
            EXPECT_TRUE(label->alignment() & Qt::AlignRight);
            // A label at least as wide as its size hint does not cut off its caption.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    EXPECT_EQ(captions, QStringList({"Number of Dice:  ", "Sides on Dice:  "}));

    const int top = box(window.get(), "tbSides")->geometry().bottom();
    for (int i = 1; i <= 20; ++i) {
        QLabel* picture = die(window.get(), i);
        EXPECT_TRUE(picture->isVisible()) << i;
        EXPECT_TRUE(showsBuiltInFace(picture)) << i;
        EXPECT_GT(picture->y(), top) << i;
        // Dice 1, 6, 11 and 16 start a row and have no neighbour to their left.
        if (i % 5 != 1) { // to the right of the die before it, on the same row
            EXPECT_EQ(picture->y(), die(window.get(), i - 1)->y()) << i;
            EXPECT_GT(picture->x(), die(window.get(), i - 1)->geometry().right()) << i;
        }
        // Together with the check above this fixes the grid: die 8, for example, must be right of
        // die 7 and straight below die 3.
        if (i > 5) { // below the die five before it
            EXPECT_EQ(picture->x(), die(window.get(), i - 5)->x()) << i;
            EXPECT_GT(picture->y(), die(window.get(), i - 5)->geometry().bottom()) << i;
        }
    }
    EXPECT_EQ(builtInDieFace().size(), QSize(50, 54));
}

TEST_F(RollDiceTest, RollShowsTheFirstDiceOfTwentyDrawsSortedAndHidesTheRest)
{
    // One case raises the sides to 20, so the complete set of faces is needed.
    writeFaces(20);
    // Each case gives the text put into the two boxes, the sides and number of dice the roll
    // should use, and the text the boxes should hold afterwards.
    struct Case
    {
        const char* sides;
        const char* number;
        unsigned expectedSides;
        unsigned shown;
        const char* sidesAfter;
        const char* numberAfter;
    };
    // Values above 20 are cut to 20 and the box is rewritten, even for a number too large for 32
    // bits. Texts that need no cut stay as typed: "007" rolls seven dice and an empty box rolls
    // none.
    const Case cases[] = {
        {"6", "3", 6, 3, "6", "3"},
        {"6", "1", 6, 1, "6", "1"},
        {"6", "20", 6, 20, "6", "20"},
        {"6", "25", 6, 20, "6", "20"},
        {"6", "99999999999", 6, 20, "6", "20"},
        {"6", "007", 6, 7, "6", "007"},
        {"6", "0", 6, 0, "6", "0"},
        {"6", "", 6, 0, "6", ""},
        {"6", "-3", 6, 0, "6", "-3"}, // pasted text that is not a number counts as 0
        {"30", "8", 20, 8, "20", "8"},
        {"20", "5", 20, 5, "20", "5"},
    };
    std::uint32_t seed = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sides \"" << c.sides << "\", number \"" << c.number << '"');
        auto window = openWindow<TfrmRollDice>();
        // setText works on a read-only box and goes round the key filter, so values can be tried
        // that a user could not type.
        box(window.get(), "tbSides")->setText(QString::fromLatin1(c.sides));
        box(window.get(), "tbNumber")->setText(QString::fromLatin1(c.number));
        // Each case gets its own seed, the first being 1001.
        state.Random.setSeed(++seed);
        roll(window.get());

        LcgReference reference {seed};
        // This call also moves the reference on by twenty draws, so it must come before the seeds
        // are compared.
        EXPECT_EQ(facesShown(window.get()), expectedFaces(reference, c.expectedSides, c.shown));
        // Die 1 is the first position, so with three dice shown, die 4 is the first that must be
        // hidden.
        for (int i = 1; i <= 20; ++i)
            EXPECT_EQ(die(window.get(), i)->isHidden(), i > static_cast<int>(c.shown)) << "die " << i;
        EXPECT_EQ(state.Random.seed(), reference.seed) << "exactly twenty draws";
        EXPECT_EQ(box(window.get(), "tbSides")->text(), c.sidesAfter);
        EXPECT_EQ(box(window.get(), "tbNumber")->text(), c.numberAfter);
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(RollDiceTest, BoxesTakeOnlyDigitsAndBackspaceIsDiscarded)
{
    auto window = openWindow<TfrmRollDice>();
    QLineEdit* number = box(window.get(), "tbNumber");
    number->setFocus();
    // The box opens with "0"; selecting it lets the first digit typed replace it.
    number->selectAll();
    QTest::keyClicks(number, "4a-2 x.+");
    // Were Backspace accepted, the 2 would be gone and the box would read "4".
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(number->text(), "42");
    // Keys that type no character still edit.
    QTest::keyClick(number, Qt::Key_Home);
    // The cursor is at the start after Home, so Delete removes the 4 from "42".
    QTest::keyClick(number, Qt::Key_Delete);
    EXPECT_EQ(number->text(), "2");

    QLineEdit* sides = box(window.get(), "tbSides");
    sides->setFocus();
    QTest::keyClicks(sides, "9x");
    QTest::keyClick(sides, Qt::Key_Backspace);
    // The sides box is read-only, so neither the digit nor Backspace changes its opening value.
    EXPECT_EQ(sides->text(), "6");

    // Tab is no character for the filter: it moves on, and Shift+Tab comes back.
    window->activateWindow();
    // Focus can only move between controls of an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_FALSE(number->hasFocus());
    // Sent to whichever control Tab reached, because the key has to start from there to come back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(number->hasFocus());
}

TEST_F(RollDiceTest, TheNumberBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    auto window = openWindow<TfrmRollDice>();
    QLineEdit* number = box(window.get(), "tbNumber");
    expectNumberBoxEditingKeys(number);
    // The Done button is handed over as the neighbouring control from which the focus moves into
    // the number box.
    expectTabSelectsTheWholeNumber(childNamed<QPushButton>(window.get(), "pbDone"), number);
}

TEST_F(RollDiceTest, EachBoxIsNamedByItsCaption)
{
    auto window = openWindow<TfrmRollDice>();
    QStringList captions;
    for (const char* name : {"tbNumber", "tbSides"}) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // A label's buddy is the control it describes. Going by box first fixes the order of
            // the captions, and an extra or missing label would change the list.
            if (label->buddy() == box(window.get(), name))
                captions << label->text();
        }
    }
    EXPECT_EQ(captions, QStringList({"Number of Dice:  ", "Sides on Dice:  "}));
}

// A roll is heard: each die picture is named by its place and the value it shows.
TEST_F(RollDiceTest, EachDieIsNamedByItsPlaceAndTheValueItShows)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    const auto nameOf
        = [&](int i) { return QAccessible::queryAccessibleInterface(die(window.get(), i))->text(QAccessible::Name); };
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(nameOf(i), QStringLiteral("Die %1: 1").arg(i)) << "the built-in face";
    box(window.get(), "tbNumber")->setText(QStringLiteral("3"));
    state.Random.setSeed(2468);
    roll(window.get());
    LcgReference reference {2468};
    const std::vector<unsigned> faces = expectedFaces(reference, 6, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(nameOf(i), QStringLiteral("Die %1: %2").arg(i).arg(faces[static_cast<std::size_t>(i - 1)]));
    QTest::mouseDClick(die(window.get(), 2), Qt::LeftButton);
    EXPECT_EQ(nameOf(2), QStringLiteral("Die 2: %1").arg(faceShown(window.get(), 2)));
}

// Every face shown is made known to a screen reader as a change of its picture's name, one rolled again to
// the same value too. Needs a platform whose accessibility is on (scripts/install-check.sh runs it so).
TEST_F(RollDiceTest, EveryNewFaceIsAnnouncedToAScreenReader)
{
    if (!screenReaderListening())
        GTEST_SKIP() << "no accessibility bridge is listening";
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    box(window.get(), "tbNumber")->setText(QStringLiteral("3"));
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "first roll" : "the same roll again");
        AccessibleNameChanges heard;
        state.Random.setSeed(2468);
        roll(window.get());
        LcgReference reference {2468};
        const std::vector<unsigned> faces = expectedFaces(reference, 6, 3);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(heard.namesOf(die(window.get(), i)),
                QStringList {QStringLiteral("Die %1: %2").arg(i).arg(faces[static_cast<std::size_t>(i - 1)])});
        }
        EXPECT_EQ(heard.changes().size(), 3u) << "the hidden dice say nothing";
    }
    AccessibleNameChanges heard;
    QTest::mouseDClick(die(window.get(), 2), Qt::LeftButton);
    EXPECT_EQ(
        heard.namesOf(die(window.get(), 2)), QStringList {QStringLiteral("Die 2: %1").arg(faceShown(window.get(), 2))});
}

TEST_F(RollDiceTest, ReturnRollsAndEscapeKeepsTheWindow)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    QLineEdit* number = box(window.get(), "tbNumber");
    number->setFocus(Qt::TabFocusReason);
    number->selectAll();
    QTest::keyClicks(number, "3");
    // No seed is set here, so the reference is started from the generator's present seed, and this
    // has to happen before the key press.
    LcgReference reference {state.Random.seed()};
    // The focus is in the number box and not on a button, so Return has to reach the roll button
    // from there.
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_EQ(facesShown(window.get()), expectedFaces(reference, 6, 3));
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RollDiceTest, DoubleClickRollsThatDieAloneAgain)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    box(window.get(), "tbNumber")->setText(QStringLiteral("3"));
    state.Random.setSeed(4321);
    roll(window.get());
    LcgReference reference {4321};
    // Leaves the reference after the twenty draws of the first roll, ready for the single draw
    // that follows.
    const std::vector<unsigned> before = expectedFaces(reference, 6, 3);
    ASSERT_EQ(facesShown(window.get()), before);

    QTest::mouseDClick(die(window.get(), 2), Qt::LeftButton);
    const unsigned again = reference.dieRoll(6);
    // The new value stays at die 2 and the dice are not sorted again, so the row may no longer run
    // from high to low.
    EXPECT_EQ(facesShown(window.get()), (std::vector<unsigned> {before[0], again, before[2]}));
    EXPECT_EQ(state.Random.seed(), reference.seed) << "one draw";
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RollDiceTest, DoubleClickBeforeAnyRollShowsOne)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    state.Random.setSeed(99);
    // The sides box already reads 6, but the number of sides takes effect only with a roll. Until
    // then the die has none and can only show 1.
    QTest::mouseDClick(die(window.get(), 7), Qt::LeftButton);
    EXPECT_EQ(faceShown(window.get(), 7), 1u) << "a die of no sides shows 1";
    for (int i = 1; i <= 20; ++i) {
        if (i != 7) {
            EXPECT_TRUE(showsBuiltInFace(die(window.get(), i))) << i;
        }
    }
    LcgReference reference {99};
    // A draw with a range of 0 gives 0 but still moves the seed on one step, which is what the
    // window must have done.
    reference.below(0);
    EXPECT_EQ(state.Random.seed(), reference.seed) << "the roll still takes a draw";
}

TEST_F(RollDiceTest, AMissingFaceStopsTheRollAtThatDie)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    // A first roll of two dice: dice 1 and 2 show faces, 3 to 20 are hidden.
    box(window.get(), "tbNumber")->setText(QStringLiteral("2"));
    state.Random.setSeed(7);
    roll(window.get());
    LcgReference reference {7};
    const std::vector<unsigned> first = expectedFaces(reference, 6, 2);
    ASSERT_EQ(facesShown(window.get()), first);

    // The next roll of twelve, from a seed whose second die is the first to show its value: that face's
    // file is missing, so the roll stops at die 2.
    std::vector<unsigned> second;
    std::uint32_t seed = 1;
    for (;; ++seed) {
        LcgReference trial {seed};
        second = expectedFaces(trial, 6, 12);
        // The second die must differ from the first, so that die 1 can still load its face, and
        // from the old face of die 2, so that keeping the old one can be told from showing the new
        // one.
        if (second[1] != second[0] && second[1] != first[1])
            break;
    }
    // The file is removed only now, because the first roll may have needed it.
    std::filesystem::remove(folder.file(dieFaceFileName(second[1])));
    box(window.get(), "tbNumber")->setText(QStringLiteral("12"));
    state.Random.setSeed(seed);
    roll(window.get());

    EXPECT_EQ(
        messages.texts(), QStringList {QString::fromStdString("Cannot open file " + dieFaceFileName(second[1]) + ".")});
    EXPECT_EQ(messages.messages().front().kind, MessageKind::Error);
    EXPECT_EQ(faceShown(window.get(), 1), second[0]) << "the die before it shows its new face";
    EXPECT_EQ(faceShown(window.get(), 2), first[1]) << "the failing die keeps its old face";
    EXPECT_FALSE(die(window.get(), 2)->isHidden());
    // These were hidden by the roll of two. The roll of twelve would have shown dice 3 to 12, but
    // it stopped before reaching them.
    for (int i = 3; i <= 20; ++i)
        EXPECT_TRUE(die(window.get(), i)->isHidden()) << "die " << i << " keeps its old state";
    LcgReference after {seed};
    // Called only to move the reference past its twenty draws; the faces are not needed.
    expectedFaces(after, 6, 12);
    EXPECT_EQ(state.Random.seed(), after.seed) << "all twenty dice were drawn before the faces were shown";
}

TEST_F(RollDiceTest, AMissingFaceStopsTheRollBeforeAHiddenDieAppears)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    box(window.get(), "tbNumber")->setText(QStringLiteral("0"));
    // A roll of no dice hides all twenty, so the next roll would have to bring hidden dice back.
    roll(window.get());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::remove(entry.path());
    box(window.get(), "tbNumber")->setText(QStringLiteral("4"));
    roll(window.get());
    ASSERT_EQ(messages.messages().size(), 1u);
    // The roll is not seeded, so the face is unknown; only the start of the name, common to the
    // faces 1 to 6, is compared.
    EXPECT_TRUE(messages.texts().front().startsWith("Cannot open file DIE_0"));
    // Die 1 staying hidden shows that its picture has to load before the die is made visible.
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(die(window.get(), i)->isHidden()) << i;
}

TEST_F(RollDiceTest, AMissingFaceLeavesADoubleClickedDieAsItWas)
{
    writeFaces(6);
    auto window = openWindow<TfrmRollDice>();
    box(window.get(), "tbNumber")->setText(QStringLiteral("5"));
    state.Random.setSeed(31);
    roll(window.get());
    const std::vector<unsigned> before = facesShown(window.get());
    ASSERT_EQ(before.size(), 5u);

    // Started from the seed the roll left behind, the reference foretells what the double click
    // will draw, so exactly that file can be removed beforehand.
    LcgReference reference {state.Random.seed()};
    const unsigned again = reference.dieRoll(6);
    std::filesystem::remove(folder.file(dieFaceFileName(again)));
    QTest::mouseDClick(die(window.get(), 4), Qt::LeftButton);
    EXPECT_EQ(
        messages.texts(), QStringList {QString::fromStdString("Cannot open file " + dieFaceFileName(again) + ".")});
    EXPECT_EQ(facesShown(window.get()), before);
}

TEST_F(RollDiceTest, FacesAreFoundInAnyLetterCase)
{
    for (unsigned value = 1; value <= 6; ++value) {
        std::string name = dieFaceFileName(value);
        std::transform(
            name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        // The files exist only under lower-case names, while the window asks for those that
        // dieFaceFileName gives.
        writeFace(value, name);
    }
    auto window = openWindow<TfrmRollDice>();
    box(window.get(), "tbNumber")->setText(QStringLiteral("6"));
    state.Random.setSeed(2024);
    roll(window.get());
    LcgReference reference {2024};
    EXPECT_EQ(facesShown(window.get()), expectedFaces(reference, 6, 6));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RollDiceTest, FacesMissingHereComeFromTheProgramsDataFolderAndThePlayersOwnWin)
{
    // The installed faces 1 to 6 in the program's data folder; the player's folder holds only a face 3 of
    // their own, which here looks like a 9.
    TempDir program;
    for (unsigned value = 1; value <= 6; ++value)
        writeFaceInto(program, value, dieFaceFileName(value));
    // Only this face is in both folders, with different colours, so the picture shown tells which
    // folder was searched first.
    writeFace(9, dieFaceFileName(3));
    state.ProgramDataFolder = program.path().string();

    std::uint32_t seed = 1;
    std::vector<unsigned> expected;
    for (;; ++seed) {
        LcgReference trial {seed};
        expected = expectedFaces(trial, 6, 6);
        // Without a 3 among the six dice the player's own picture would not be used, so seeds are
        // tried until one comes up.
        if (std::count(expected.begin(), expected.end(), 3u) > 0)
            break;
    }
    // Done after the sorting, since dice are ordered by the value rolled and not by the picture:
    // 6, 3, 1 appears as 6, 9, 1.
    std::replace(expected.begin(), expected.end(), 3u, 9u);
    auto window = openWindow<TfrmRollDice>();
    box(window.get(), "tbNumber")->setText(QStringLiteral("6"));
    state.Random.setSeed(seed);
    roll(window.get());
    EXPECT_EQ(facesShown(window.get()), expected);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RollDiceTest, DoneHidesTheWindow)
{
    auto window = openWindow<TfrmRollDice>();
    // A real mouse click is sent, so the button's connection to the window is tested too.
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbDone"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RollDiceTest, ToolOneIsTheDiceRoller)
{
    std::unique_ptr<QWidget> window(createToolWindow(Tool::RollDice, context));
    // A null result would mean that the factory made a window of some other class.
    EXPECT_NE(dynamic_cast<TfrmRollDice*>(window.get()), nullptr);
}
