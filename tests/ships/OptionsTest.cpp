/*
 * Drives the optional rules window with mouse and keys and checks it against the five rule flags
 * in the shared state. A test sets the flags, opens the window, which shows them as ticks, clicks
 * boxes, and then leaves by Done, Escape or a plain close. Only Done may carry the ticks back into
 * the state. The flags have to be set before the window opens, because the boxes are expected to
 * match them from then on.
 */
#include "ships/windows/Options.h"

#include "support/DialogKeyChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using namespace zenthar::testing;

namespace {

class OptionsTest : public ToolWindowTest
{
protected:
    // Looking the child up as QAbstractButton lets one helper serve both the check boxes and the
    // Done button. Given no position, QTest clicks the middle of the widget.
    static void click(QWidget* window, const char* name)
    {
        QTest::mouseClick(childNamed<QAbstractButton>(window, name), Qt::LeftButton);
    }
    // The order is that of the boxes from top to bottom, and the name lists in the tests follow
    // it. Comparing the whole array also catches a flag that changed without being asked to.
    std::array<bool, 5> flags() const
    {
        return {state.Options.OptBeam, state.Options.OptXantor, state.Options.OptMass18, state.Options.OptMass36,
            state.Options.OptExtraArmor};
    }
};

} // namespace

TEST_F(OptionsTest, BoxesCaptionsAndHintsInOrder)
{
    auto window = openWindow<TfrmOptionalRules>();
    EXPECT_EQ(window->windowTitle(), "Optional Rules");
    struct Box
    {
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Box boxes[] = {
        {"cbBeam", "Limited Arcs for Beam Batteries", ""},
        {"cbXantor", "Increase Xan'tor Railgun Cost", "Increase railgun mass from (1,2,3) to (2,3,5)"},
        {"cbMass18", "No Mass 18 Ships", "Eliminate optimization point between escort and cruiser classes"},
        {"cbMass36", "No Mass 36 Ships", "Eliminate optimization point between cruiser and capital ship classes"},
        {"cbExtraArmor", "Extra Armor (Damage Boxes)", "Adds extra damage boxes to ship profile"},
    };
    // Starts below zero so that a first box at y 0 still passes the strict comparison.
    int previousTop = -1;
    for (const Box& b : boxes) {
        auto* box = childNamed<QCheckBox>(window.get(), b.name);
        EXPECT_EQ(box->text(), b.caption);
        EXPECT_EQ(box->toolTip(), b.hint);
        EXPECT_FALSE(box->isChecked());
        EXPECT_GT(box->y(), previousTop) << b.name;
        EXPECT_GE(box->width(), box->sizeHint().width()) << b.name; // caption not clipped
        previousTop = box->y();
    }
    auto* done = childNamed<QPushButton>(window.get(), "pbDone");
    EXPECT_EQ(done->text(), "&Done");
    EXPECT_GT(done->x(), childNamed<QCheckBox>(window.get(), "cbBeam")->x());
}

TEST_F(OptionsTest, DoneSetsEachFlagFromItsBoxAndCloses)
{
    const char* names[] = {"cbBeam", "cbXantor", "cbMass18", "cbMass36", "cbExtraArmor"};
    for (std::size_t i = 0; i < 5; ++i) {
        // The previous round left its own flag on. Without this reset the second round would open
        // with cbBeam ticked and end with two flags set instead of one.
        state.Options.OptBeam = state.Options.OptXantor = state.Options.OptMass18 = state.Options.OptMass36
            = state.Options.OptExtraArmor = false;
        auto window = openWindow<TfrmOptionalRules>();
        click(window.get(), names[i]);
        click(window.get(), "pbDone");
        EXPECT_FALSE(window->isVisible());
        std::array<bool, 5> expected {};
        expected[i] = true;
        EXPECT_EQ(flags(), expected) << names[i];
    }
}

TEST_F(OptionsTest, ReturnKeepsTheWindowAndEscapeClosesItApplyingNothing)
{
    state.Options.OptBeam = false;
    auto window = openWindow<TfrmOptionalRules>();
    click(window.get(), "cbBeam");
    // Return must not act as Done from either place: the window would close, and the tick on
    // cbBeam would reach the state.
    for (const char* focus : {"cbBeam", "pbDone"}) {
        childNamed<QWidget>(window.get(), focus)->setFocus(Qt::TabFocusReason);
        pressIn(window.get(), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible()) << focus;
    }
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state.Options.OptBeam);
}

TEST_F(OptionsTest, TheWindowShowsTheRulesInForce)
{
    const char* names[] = {"cbBeam", "cbXantor", "cbMass18", "cbMass36", "cbExtraArmor"};
    // Pointers in the same order as the names, so index j means the same rule in both arrays.
    bool* flagsInState[] = {&state.Options.OptBeam, &state.Options.OptXantor, &state.Options.OptMass18,
        &state.Options.OptMass36, &state.Options.OptExtraArmor};
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::size_t j = 0; j < 5; ++j)
            *flagsInState[j] = i == j;
        auto window = openWindow<TfrmOptionalRules>();
        for (std::size_t j = 0; j < 5; ++j)
            EXPECT_EQ(childNamed<QCheckBox>(window.get(), names[j])->isChecked(), i == j)
                << "in force: " << names[i] << ", box " << names[j];
    }
}

TEST_F(OptionsTest, DoneKeepsTheRulesThePlayerDidNotTouch)
{
    // Extra armour and No Mass 18 are in force; the player adds the railgun rule and takes Mass 18 off.
    state.Options.OptExtraArmor = true;
    state.Options.OptMass18 = true;
    auto window = openWindow<TfrmOptionalRules>();
    click(window.get(), "cbXantor");
    click(window.get(), "cbMass18");
    click(window.get(), "pbDone");
    // From {false, false, true, false, true} the two clicks turn the second flag on and the third
    // off; the last stays on untouched. The extra parentheses keep the macro from splitting the
    // list at its commas.
    EXPECT_EQ(flags(), (std::array<bool, 5> {false, true, false, false, true}));

    // Opened again and left with Done untouched, nothing changes.
    window = openWindow<TfrmOptionalRules>();
    click(window.get(), "pbDone");
    // A window that opened with blank boxes would clear both flags here.
    EXPECT_EQ(flags(), (std::array<bool, 5> {false, true, false, false, true}));
}

TEST_F(OptionsTest, ClosingWithoutDoneKeepsEveryFlag)
{
    state.Options.OptBeam = true;
    state.Options.OptMass36 = true;
    auto window = openWindow<TfrmOptionalRules>();
    click(window.get(), "cbXantor");
    window->close();
    EXPECT_EQ(flags(), (std::array<bool, 5> {true, false, false, true, false}));
    // The flags are compared again after destruction, so a late write from the window's teardown
    // would show as well.
    window.reset(); // destroyed by the next tool command
    EXPECT_EQ(flags(), (std::array<bool, 5> {true, false, false, true, false}));
}
