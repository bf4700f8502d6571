#include "tabletop/windows/Drawchit.h"

#include "app/ToolWindows.h"
#include "ExpectedChits.h"
#include "support/AccessibleEvents.h"
#include "support/DialogKeyChecks.h"
#include "support/LcgReference.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "tabletop/Chits.h"
#include "tabletop/windows/Pictures.h"
#include "ui/PagePrinter.h"

#include <gtest/gtest.h>
#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

/// The kind (0-based position in kCup) of the next chit, from the generator's definition.
int nextKind(LcgReference& reference)
{
    // 119 is the sum of the counts in kCup, so a draw number runs from 1 to 119 and the loop below
    // needs no bound: it returns at the last kind at the latest.
    unsigned drawNumber = reference.dieRoll(119);
    for (int kind = 0;; ++kind) {
        if (drawNumber <= kCup[kind].second)
            return kind;
        // Taking off the kinds already passed makes the number relative to the next kind. Draw
        // number 50 loses 5, 7, 2, 5, 3, 10, 7, 5 and 5, which leaves 1 and so lands in RED1, kind
        // 9.
        drawNumber -= kCup[kind].second;
    }
}

class DrawChitTest : public ToolWindowTest
{
protected:
    TempDir folder;
    // Must stay declared after folder: members are built in declaration order, and this one takes
    // folder's path.
    CurrentDirectory inFolder {folder.path()};

    // Each test picture is a plain square whose colour tells its kind.
    void writeChits(int missing = -1) { writeChitsInto(folder, missing); }
    static void writeChitsInto(const TempDir& into, int missing = -1)
    {
        for (int kind = 0; kind < 16; ++kind) {
            // The default of -1 equals no kind, so the whole set is then written.
            if (kind == missing)
                continue;
            QImage chit(30, 30, QImage::Format_RGB32);
            // kindsShown divides the red by 10 to get the kind back, so the two must change
            // together. Kind 15 gives the highest red, 150, which still fits a colour channel.
            chit.fill(QColor(10 * kind, 123, 45));
            ASSERT_TRUE(chit.save(QString::fromStdString(into.file(kCup[kind].first)), "BMP"));
        }
    }
    static QLabel* chit(QWidget* window, int position)
    {
        return childNamed<QLabel>(window, QStringLiteral("imgChit%1").arg(position).toLatin1().constData());
    }
    /// The kind of the test picture each position shows; -1 where it shows another picture.
    static std::vector<int> kindsShown(QWidget* window)
    {
        std::vector<int> kinds;
        for (int position = 1; position <= 5; ++position) {
            const QColor colour = chit(window, position)->pixmap().toImage().pixelColor(0, 0);
            // The fixed green and blue mark a test picture. A red of 90 then reads as kind 9,
            // while a built-in chit fails the check and gives -1.
            const bool test = colour.green() == 123 && colour.blue() == 45 && colour.red() % 10 == 0;
            kinds.push_back(test ? colour.red() / 10 : -1);
        }
        return kinds;
    }
    static void draw(QWidget* window) { QTest::mouseClick(childNamed<QPushButton>(window, "pbDraw"), Qt::LeftButton); }
};

bool showsBuiltInChit(QLabel* chit)
{
    // A pixmap may return its image in another pixel format, and QImage's comparison takes the
    // format into account, so the label's image is brought to RGB32 first.
    return chit->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == builtInChit();
}

} // namespace

TEST_F(DrawChitTest, OpensWithFiveGreenZerosInARowAndTheButtonsToTheRight)
{
    auto window = openWindow<TfrmDrawChit>();
    EXPECT_EQ(window->windowTitle(), "Draw Chits");
    for (int position = 1; position <= 5; ++position) {
        QLabel* picture = chit(window.get(), position);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_TRUE(showsBuiltInChit(picture)) << position;
        EXPECT_EQ(picture->size(), QSize(57, 57));
        if (position > 1) {
            EXPECT_EQ(picture->y(), chit(window.get(), position - 1)->y());
            // right() is the last pixel column inside the label, so a greater x means that the two
            // pictures do not overlap.
            EXPECT_GT(picture->x(), chit(window.get(), position - 1)->geometry().right());
        }
    }
    auto* drawButton = childNamed<QPushButton>(window.get(), "pbDraw");
    auto* done = childNamed<QPushButton>(window.get(), "pbDone");
    // The ampersand marks the next letter as the keyboard shortcut, here W, and is not shown as a
    // character.
    EXPECT_EQ(drawButton->text(), "Dra&w");
    EXPECT_EQ(done->text(), "&Done");
    for (QPushButton* button : {drawButton, done}) {
        EXPECT_GT(button->x(), chit(window.get(), 5)->geometry().right());
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
}

TEST_F(DrawChitTest, EachDrawShowsFiveChitsForTheSeed)
{
    writeChits();
    for (const std::uint32_t seed : {1u, 555u, 0xCAFEF00Du}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        auto window = openWindow<TfrmDrawChit>();
        // Seeded once the window is open, so the first press starts exactly at this seed whatever
        // opening the window did.
        state.Random.setSeed(seed);
        LcgReference reference {seed};
        // The reference is not restarted between presses: the second press must go on from the
        // sixth draw and the third from the eleventh.
        for (int press = 0; press < 3; ++press) {
            draw(window.get());
            std::vector<int> expected;
            for (int position = 0; position < 5; ++position)
                expected.push_back(nextKind(reference));
            EXPECT_EQ(kindsShown(window.get()), expected) << "press " << press;
            EXPECT_EQ(state.Random.seed(), reference.seed) << "five draws";
        }
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(DrawChitTest, AMissingPictureStopsTheDrawAtThatPosition)
{
    // A seed whose third chit is the first of its kind in the draw; that kind's picture is missing.
    std::uint32_t seed = 1;
    std::vector<int> kinds;
    // With the third kind different from the first two, positions 1 and 2 can load their files and
    // the missing one is first needed at position 3.
    for (;; ++seed) {
        LcgReference trial {seed};
        kinds.clear();
        for (int position = 0; position < 5; ++position)
            kinds.push_back(nextKind(trial));
        if (kinds[2] != kinds[0] && kinds[2] != kinds[1])
            break;
    }
    writeChits(kinds[2]);
    auto window = openWindow<TfrmDrawChit>();
    state.Random.setSeed(seed);
    draw(window.get());

    // Exactly one message is expected, so the draw must not go on to try the remaining positions.
    EXPECT_EQ(messages.texts(),
        QStringList {QStringLiteral("Cannot open file %1.").arg(QLatin1String(kCup[kinds[2]].first))});
    EXPECT_EQ(messages.messages().front().kind, MessageKind::Error);
    EXPECT_EQ(kindsShown(window.get()), (std::vector<int> {kinds[0], kinds[1], -1, -1, -1}));
    for (int position = 3; position <= 5; ++position)
        EXPECT_TRUE(showsBuiltInChit(chit(window.get(), position))) << position;
    // Only three draws are replayed: the chit whose picture fails has already been drawn, while
    // the fourth and fifth have not.
    LcgReference after {seed};
    for (int position = 0; position < 3; ++position)
        nextKind(after);
    EXPECT_EQ(state.Random.seed(), after.seed) << "the draw stopped after its third chit";
}

TEST_F(DrawChitTest, PicturesMissingHereComeFromTheProgramsDataFolder)
{
    // The player's folder has no pictures; the program's data folder has them all.
    TempDir program;
    writeChitsInto(program);
    // The fixture's own folder stays empty in this test, so a correct picture can only have come
    // from the folder named here.
    state.ProgramDataFolder = program.path().string();
    auto window = openWindow<TfrmDrawChit>();
    state.Random.setSeed(4242);
    draw(window.get());
    LcgReference reference {4242};
    std::vector<int> expected;
    for (int position = 0; position < 5; ++position)
        expected.push_back(nextKind(reference));
    EXPECT_EQ(kindsShown(window.get()), expected);
    EXPECT_TRUE(messages.messages().empty());
}

namespace {

// The sixteen kinds in cup order, as a player reads them off their pictures.
const char* const kMeanings[16]
    = {"Boom", "Mobility", "System down, front", "System down, turret", "Green 0", "Green 1", "Green 2", "Green 3",
        "Red 0", "Red 1", "Red 2", "Red 3", "Yellow 0", "Yellow 1", "Yellow 2", "Yellow 3"};

} // namespace

// A draw is heard: each chit picture is named by its place and what the chit means.
TEST_F(DrawChitTest, EachChitIsNamedByItsPlaceAndWhatItMeans)
{
    writeChits();
    auto window = openWindow<TfrmDrawChit>();
    const auto nameOf = [&](int position) {
        return QAccessible::queryAccessibleInterface(chit(window.get(), position))->text(QAccessible::Name);
    };
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(nameOf(position), QStringLiteral("Chit %1: Green 0").arg(position)) << "the built-in chit";
    for (std::uint32_t seed : {777u, 31u, 4096u}) {
        state.Random.setSeed(seed);
        draw(window.get());
        LcgReference reference {seed};
        for (int position = 1; position <= 5; ++position) {
            EXPECT_EQ(nameOf(position),
                QStringLiteral("Chit %1: %2").arg(position).arg(QString::fromLatin1(kMeanings[nextKind(reference)])));
        }
    }
    for (const ChitKind& kind : kChitKinds)
        EXPECT_EQ(chitMeaning(kind), kMeanings[kind.kind - 1]);
}

// Every chit drawn is made known to a screen reader as a change of its picture's name, also one like the
// chit before it. Needs a platform whose accessibility is on (scripts/install-check.sh runs it so).
TEST_F(DrawChitTest, EveryDrawIsAnnouncedToAScreenReader)
{
    if (!screenReaderListening())
        GTEST_SKIP() << "no accessibility bridge is listening";
    writeChits();
    auto window = openWindow<TfrmDrawChit>();
    for (int time = 0; time < 2; ++time) {
        AccessibleNameChanges heard;
        state.Random.setSeed(777);
        draw(window.get());
        LcgReference reference {777};
        for (int position = 1; position <= 5; ++position) {
            const QString name
                = QStringLiteral("Chit %1: %2").arg(position).arg(QString::fromLatin1(kMeanings[nextKind(reference)]));
            EXPECT_EQ(heard.namesOf(chit(window.get(), position)), QStringList {name}) << "draw " << time;
        }
    }
}

TEST_F(DrawChitTest, ReturnDrawsAndEscapeKeepsTheWindow)
{
    auto window = openWindow<TfrmDrawChit>();
    // The pictures are written after the window has opened, so the test also needs them to be read
    // when the draw happens.
    writeChits();
    state.Random.setSeed(555);
    LcgReference reference {555};
    std::vector<int> expected;
    for (int position = 0; position < 5; ++position)
        expected.push_back(nextKind(reference));
    // Return goes to the button with the focus, so the focus is put on the draw button here and
    // moved to the other one for the last check.
    childNamed<QPushButton>(window.get(), "pbDraw")->setFocus(Qt::TabFocusReason);
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_EQ(kindsShown(window.get()), expected) << "Return draws";
    EXPECT_TRUE(window->isVisible());
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    childNamed<QPushButton>(window.get(), "pbDone")->setFocus(Qt::TabFocusReason);
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible()) << "Return presses the button that has the focus";
}

TEST_F(DrawChitTest, DoneHidesTheWindow)
{
    auto window = openWindow<TfrmDrawChit>();
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbDone"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DrawChitTest, ToolFourteenIsTheChitDraw)
{
    std::unique_ptr<QWidget> window(createToolWindow(Tool::DrawChit, context));
    // The cast gives null if the factory returned a window of another class.
    EXPECT_NE(dynamic_cast<TfrmDrawChit*>(window.get()), nullptr);
}

TEST_F(DrawChitTest, DrawNumbersAtTheRangeEdgesShowTheirPicture)
{
    // The generator set up so that the first chit's draw below 119 is the value: draw number value + 1.
    writeChits();
    // The values are the first and last of the range and both sides of the border between RED0 and
    // RED1. The kinds up to RED0 hold 49 chits, so value 48 (draw number 49) is the last RED0 and
    // value 49 the first RED1.
    const std::pair<unsigned, int> cases[]
        = {{0, 0 /* BOOM */}, {48, 8 /* RED0 */}, {49, 9 /* RED1 */}, {118, 15 /* YELLOW3 */}};
    for (const auto& [value, kind] : cases) {
        auto window = openWindow<TfrmDrawChit>();
        state.Random.setSeed(LcgReference::seedBefore(119, value));
        draw(window.get());
        // Only the first position is compared, since the seed was chosen for the first draw alone.
        EXPECT_EQ(kindsShown(window.get()).front(), kind) << "draw number " << value + 1 << ", " << kCup[kind].first;
    }
}
