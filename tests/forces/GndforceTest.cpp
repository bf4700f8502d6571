#include "forces/windows/Gndforce.h"

#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "support/DialogKeyChecks.h"
#include "support/NumberBoxChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

using namespace zenthar::forces;
using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::testing;

namespace {

// Every number box, page by page, in reading order.
const std::vector<const char*> kInfantryBoxes = {"tbMA1", "tbLA1", "tbMA2", "tbLA2", "tbPA1", "tbMA3", "tbLA3", "tbPA2",
    "tbMA4", "tbLA4", "tbPA3", "tbMA5", "tbLA5", "tbPA4", "tbMA6", "tbLA6", "tbPA5", "tbMA7", "tbLA7", "tbPA6", "tbMA8",
    "tbLA8", "tbPA7", "tbMA9", "tbLA9", "tbPA8"};
// Eighteen battery boxes, each gun count followed by its rounds per gun, then three missions and
// five installations.
const std::vector<const char*> kAmmunitionBoxes = {"tbLAHG", "tbLAHR", "tbLAMG", "tbLAMR", "tbLASG", "tbLASR", "tbMAHG",
    "tbMAHR", "tbMAMG", "tbMAMR", "tbMASG", "tbMASR", "tbHAHG", "tbHAHR", "tbHAMG", "tbHAMR", "tbHASG", "tbHASR",
    "tbDM", "tbBM", "tbNM", "tbMCA", "tbMJA", "tbASA", "tbAMA", "tbCPA"};
const std::vector<const char*> kLeaderBoxes
    = {"tbGreen1", "tbGreen2", "tbGreen3", "tbBlue1", "tbBlue2", "tbBlue3", "tbOrange1", "tbOrange2", "tbOrange3"};
// Same order as the entries of Figures. figures() copies by position, so the two must change
// together, along with the tests that index a figure by number.
const std::vector<const char*> kFigures
    = {"tbVehicles", "tbInfantry", "tbAmmunition", "tbLeaders", "tbTotal", "tbMaximum"};

// The figures shown: Vehicles, Infantry, Ammo, Leaders, Total, Maximum Points.
using Figures = std::array<QString, 6>;

// Holds the window under test and the helpers that find, enter, fill and leave its boxes. The
// helpers work by moving the focus instead of calling the window's own methods, so a test sees the
// recomputations that a user would set off.
class GndforceTest : public ToolWindowTest
{
protected:
    // Owned by the fixture. A test that assigns a new window destroys the old one, and with it
    // every widget pointer taken from it.
    std::unique_ptr<TfrmGroundForces> window = std::make_unique<TfrmGroundForces>(context);

    // Runs once before each test, and again by hand wherever a test has replaced the window: a new
    // window is neither shown nor active. In a call by hand a failed wait ends only this method,
    // not the test.
    void SetUp() override
    {
        window->show();
        window->activateWindow();
        // Focus changes take effect only in the active window. Without the wait, setFocus could
        // leave a box without the focus and nothing would be recomputed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    QTabWidget* notebook() { return childNamed<QTabWidget>(window.get(), "nbGndForces"); }

    // Brings up the page that holds `widget`, as a click on its tab would.
    void showPageOf(QWidget* widget)
    {
        // A widget that lies on no page, such as the Done button or the total, leaves the current
        // page as it is.
        for (int page = 0; page < notebook()->count(); ++page) {
            if (notebook()->widget(page)->isAncestorOf(widget))
                notebook()->setCurrentIndex(page);
        }
    }

    // Clicks into a box, which enters it.
    QLineEdit* click(const char* name)
    {
        QLineEdit* edit = box(name);
        // The page has to come up first, because a box on a hidden page cannot take the focus.
        showPageOf(edit);
        // The mouse reason matters: a line edit selects its whole text when reached with Tab, but
        // not when clicked. If the box already has the focus, the call does nothing and does not
        // count as entering it again.
        edit->setFocus(Qt::MouseFocusReason);
        // EXPECT instead of ASSERT, because an ASSERT can only stand in a function that returns
        // nothing.
        EXPECT_TRUE(edit->hasFocus()) << name;
        return edit;
    }

    // Clicks into a box and replaces its text by typing `keys`.
    QLineEdit* typeInto(const char* name, const QString& keys)
    {
        // The focus stays in the box afterwards, so the new text has not yet been read. Callers
        // that want the figures to follow must leave the box.
        QLineEdit* edit = click(name);
        typeOverText(edit, keys);
        return edit;
    }

    // Leaves the box with the focus for the Done button, which recomputes nothing itself.
    void leave() { childNamed<QPushButton>(window.get(), "pbDone")->setFocus(Qt::MouseFocusReason); }

    // The usual way to give a count: enter the box, type over its text and leave it, which lets
    // the window recompute.
    void enter(const char* name, const QString& keys)
    {
        typeInto(name, keys);
        leave();
    }

    // Reads what the window shows at this moment and sets off no recomputation, so a test can also
    // prove that a figure has not moved yet.
    Figures figures()
    {
        Figures shown;
        for (std::size_t i = 0; i < kFigures.size(); ++i)
            shown[i] = box(kFigures[i])->text();
        return shown;
    }

    std::vector<QString> texts(const std::vector<const char*>& names)
    {
        std::vector<QString> result;
        for (const char* name : names)
            result.push_back(box(name)->text());
        return result;
    }

    // Finds the labels at any depth, including those inside group boxes. Sorting frees the
    // comparison from the order in which they were created, and repeated captions are kept, so
    // three "Guns:" labels must be listed three times.
    static QStringList labelsOf(QWidget* page)
    {
        QStringList captions;
        for (const QLabel* label : page->findChildren<QLabel*>())
            captions << label->text();
        captions.sort();
        return captions;
    }
};

} // namespace

TEST_F(GndforceTest, PagesControlsAndDefaults)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ground Forces \u2013 untitled[*]"));
    EXPECT_GE(window->width(), 511);
    EXPECT_GE(window->height(), 371);
    QTabWidget* pages = notebook();
    // The three pages of the calculator, then the vehicles.
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(0), "&Infantry");
    EXPECT_EQ(pages->tabText(1), "&Ammunition");
    EXPECT_EQ(pages->tabText(2), "&Leaders");
    EXPECT_EQ(pages->tabText(3), "&Vehicles");
    EXPECT_EQ(pages->currentIndex(), 0);

    const std::pair<int, const std::vector<const char*>*> boxes[]
        = {{0, &kInfantryBoxes}, {1, &kAmmunitionBoxes}, {2, &kLeaderBoxes}};
    for (const auto& [page, names] : boxes) {
        EXPECT_EQ(pages->widget(page)->findChildren<QLineEdit*>().size(),
            static_cast<qsizetype>(names->size()) + (page == 2 ? 1 : 0));
        for (const char* name : *names) {
            EXPECT_TRUE(pages->widget(page)->isAncestorOf(box(name))) << name;
            EXPECT_EQ(box(name)->text(), "0") << name;
            EXPECT_FALSE(box(name)->isReadOnly()) << name;
        }
    }
    EXPECT_EQ(window->findChild<QLineEdit*>("tbPA9"), nullptr); // no power assault box
    for (const char* name : kFigures) {
        EXPECT_EQ(box(name)->text(), "0") << name;
        EXPECT_TRUE(box(name)->isReadOnly()) << name;
    }
    EXPECT_TRUE(pages->widget(2)->isAncestorOf(box("tbMaximum")));
    EXPECT_FALSE(pages->isAncestorOf(box("tbTotal"))); // the totals row is on no page
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbDone")->text(), "&Done");

    EXPECT_EQ(labelsOf(pages->widget(0)),
        QStringList({"APSW:", "Anti-Aircraft:", "Anti-Tank (Basic):", "Anti-Tank (Enhanced):", "Anti-Tank (Superior):",
            "Artillery Observer:", "Assault:", "Engineer:", "Line", "Militia", "Power", "Rifle:"}));
    EXPECT_EQ(labelsOf(pages->widget(1)),
        QStringList({"Aid Station, Mobile:", "Aid Station, Static:", "Amt", "Bio", "Command Post:", "DMR",
            "Guns:", "Guns:", "Guns:", "HEF", "HEF", "HEF", "MAK", "MAK", "MAK",
            "Minefield, Conventional:", "Minefield, Jumping:", "Missions:", "Nuke",
            "Rounds per Gun:", "Rounds per Gun:", "Rounds per Gun:", "SMK", "SMK", "SMK"}));
    QStringList groups;
    for (const QGroupBox* group : pages->widget(1)->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_EQ(groups,
        QStringList({"Light Artillery", "Medium Artillery", "Heavy Artillery", "Special Ammunition", "Installations"}));
    EXPECT_EQ(labelsOf(pages->widget(2)), QStringList({"1", "2", "3", "Blue", "Green", "Maximum Points", "Orange"}));

    // Every caption has the room it needs, on whichever page.
    for (int page = 0; page < 4; ++page) {
        pages->setCurrentIndex(page);
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
            }
        }
    }
}

TEST_F(GndforceTest, TheFiguresShowTheirWidestValueWhole)
{
    // The largest total, with 9999 in every box: infantry 9999 x 1460, ammo 9999 x 9999 x 210 + 9999 x 1855,
    // leaders 9999 x 45; no category is larger. The allowance is the total / 200.
    const std::pair<const char*, const char*> widest[]
        = {{"tbVehicles", "21029396850"}, {"tbInfantry", "21029396850"}, {"tbAmmunition", "21029396850"},
            {"tbLeaders", "21029396850"}, {"tbTotal", "21029396850"}, {"tbMaximum", "105146984"}};
    for (const auto& [name, text] : widest) {
        QLineEdit* shown = box(name);
        // The room a line edit gives its text: inside its frame and text margins, less 2 pixels each side,
        // with 1 pixel for the cursor after the text.
        QStyleOptionFrame option;
        // Takes over the state, palette and font metrics of the box, so that the style answers for
        // this very box.
        option.initFrom(shown);
        option.lineWidth = shown->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, shown);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        // The style is asked for the rectangle instead of assuming a frame width, which keeps the
        // check valid under whichever style the test runs.
        const QRect contents = shown->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, shown)
                                   .marginsRemoved(shown->textMargins());
        EXPECT_GE(contents.width() - 2 * 2, shown->fontMetrics().horizontalAdvance(QLatin1String(text)) + 1) << name;
    }
}

TEST_F(GndforceTest, FiguresOfTypicalForces)
{
    struct Case
    {
        const char* force;
        std::vector<std::pair<const char*, const char*>> entries;
        Figures shown;
    };
    // The last figure is the total / 200 without its fraction. The smoke case is 2 x 3 x 10 + 100
    // + 2 x 75 = 310, which allows 1; the case with a minus sign is -2 x 5 x 10 = -100, which
    // allows 0.
    const Case cases[] = {
        {"a line rifle and a power anti-aircraft unit", {{"tbLA2", "1"}, {"tbPA3", "1"}},
            {"0", "135", "0", "0", "135", "0"}},
        {"two light guns with five HEF rounds each", {{"tbLAHG", "2"}, {"tbLAHR", "5"}},
            {"0", "0", "200", "0", "200", "1"}},
        {"a heavy MAK gun with one round; medium MAK guns apart", {{"tbHAMG", "1"}, {"tbHAMR", "1"}, {"tbMAMG", "3"}},
            {"0", "0", "40", "0", "40", "0"}},
        {"one orange rating-1 and two green rating-3 leaders", {{"tbOrange1", "1"}, {"tbGreen3", "2"}},
            {"0", "0", "0", "13", "13", "0"}},
        {"smoke, missions and installations", {{"tbMASG", "2"}, {"tbMASR", "3"}, {"tbDM", "1"}, {"tbCPA", "2"}},
            {"0", "0", "310", "0", "310", "1"}},
        {"every category: 399 points allow 1",
            {{"tbMA1", "2"}, {"tbLA9", "1"}, {"tbMCA", "3"}, {"tbBlue1", "4"}, {"tbOrange1", "5"}},
            {"0", "100", "240", "59", "399", "1"}},
        {"400 points allow 2", {{"tbPA1", "10"}}, {"0", "400", "0", "0", "400", "2"}},
        // The allowance counts the whole total, not its low 16 bits.
        {"a hundred nuclear missions", {{"tbNM", "100"}}, {"0", "0", "100000", "0", "100000", "500"}},
        // 9999 x 9999 x 40 = 3,999,200,040: past 32 bits, the figures stay whole.
        {"the largest heavy HEF battery", {{"tbHAHG", "9999"}, {"tbHAHR", "9999"}},
            {"0", "0", "3999200040", "0", "3999200040", "19996000"}},
        {"a minus sign in a smoke box", {{"tbHASG", "-2"}, {"tbHASR", "5"}}, {"0", "0", "-100", "0", "-100", "0"}},
    };
    for (const Case& c : cases) {
        // A new window starts with every box at 0; otherwise the counts of earlier cases would add
        // to this one.
        window = std::make_unique<TfrmGroundForces>(context);
        SetUp();
        for (const auto& [name, keys] : c.entries)
            enter(name, QString::fromLatin1(keys));
        EXPECT_EQ(figures(), c.shown) << c.force;
        // The messages are not cleared between cases, so one stray message fails its own case and
        // all that follow. The first failure is the one to look at.
        EXPECT_TRUE(messages.messages().empty()) << c.force;
    }
}

TEST_F(GndforceTest, BoxesTakeAnyNumberOfDigitsAndTheSumsNeverWrap)
{
    std::vector<const char*> all = kInfantryBoxes;
    all.insert(all.end(), kAmmunitionBoxes.begin(), kAmmunitionBoxes.end());
    all.insert(all.end(), kLeaderBoxes.begin(), kLeaderBoxes.end());
    for (const char* name : all) {
        typeInto(name, QStringLiteral("3000000"));
        EXPECT_EQ(box(name)->text(), "3000000") << name;
        box(name)->setText(QStringLiteral("9999"));
    }
    leave();
    // Everything at 9999 (the category figures are 9999 times those of one of everything):
    //   infantry 9999 x 1460, leaders 9999 x 45, ammo 9999 x 9999 x 210 + 9999 x 1855.
    const std::int64_t infantry = 9999ll * 1460;
    const std::int64_t ammo = 9999ll * 9999 * 210 + 9999ll * 1855;
    const std::int64_t leaders = 9999ll * 45;
    const std::int64_t total = infantry + ammo + leaders;
    // The last box left was a leader box: infantry and ammo were added up when their boxes were left.
    enter("tbMA1", "9999");
    enter("tbLAHG", "9999");
    EXPECT_EQ(figures(),
        (Figures {"0", QString::number(infantry), QString::number(ammo), QString::number(leaders),
            QString::number(total), QString::number(total / 200)}));
    EXPECT_TRUE(messages.messages().empty());

    // 3,000,000 Assault militia more are 45,000,000 points more, counted whole.
    enter("tbMA1", "3009999");
    EXPECT_EQ(figures()[1], QString::number(infantry + 3000000ll * 15));
    enter("tbMA1", "9999");

    // A count too large to be a number is the usual conversion error; a battery of two billion guns of two
    // billion rounds each is more points than can be counted (4 x 10^18 rounds at 40 points); so are
    // categories that each fit but whose total in hundredths does not (two billion light guns of a hundred
    // million HEF rounds: 4 x 10^18 points). Either way the figures stay as they were.
    const struct
    {
        const char* box;
        const char* count;
        const char* message;
    } refusals[] = {
        {"tbMA1", "99999999999", "'99999999999' is not a valid integer value."},
        {"tbHAHG", "2000000000", nullptr}, // guns: their rounds are still 9999
        {"tbHAHR", "2000000000", "Counts this large cannot be added up."},
        {"tbHAHR", "9999", nullptr},
        {"tbLAHR", "100000000", nullptr},
        {"tbLAHG", "2000000000", "Counts this large cannot be added up."},
    };
    for (const auto& r : refusals) {
        messages.clear();
        const Figures before = figures();
        enter(r.box, r.count);
        if (r.message) {
            EXPECT_EQ(messages.texts(), QStringList {QString::fromLatin1(r.message)}) << r.box;
            EXPECT_EQ(figures(), before) << r.box;
        }
    }
}

TEST_F(GndforceTest, EveryBoxCountsAtItsOwnRate)
{
    // One item in one box, every other box at 0: the box's rate shows in its category's figure and in the
    // total. A battery is one term, one gun with one round.
    enum Figure : std::size_t
    {
        Infantry = 1,
        Ammo = 2,
        Leaders = 3,
    };
    struct Case
    {
        // The boxes to set to 1. A battery needs both of its boxes, since guns without rounds are
        // worth nothing.
        std::vector<const char*> ones;
        Figure figure;
        std::int32_t points;
        const char* then = nullptr; // a box left afterwards, for a count that its own box does not read
    };
    const Case cases[] = {
        {{"tbMA1"}, Infantry, 15},
        {{"tbMA2"}, Infantry, 15, "tbMA1"},
        {{"tbMA3"}, Infantry, 25},
        {{"tbMA4"}, Infantry, 90},
        {{"tbMA5"}, Infantry, 35},
        {{"tbMA6"}, Infantry, 45},
        {{"tbMA7"}, Infantry, 55},
        {{"tbMA8"}, Infantry, 65},
        {{"tbMA9"}, Infantry, 65},
        {{"tbLA1"}, Infantry, 20},
        {{"tbLA2"}, Infantry, 20},
        {{"tbLA3"}, Infantry, 30},
        {{"tbLA4"}, Infantry, 95},
        {{"tbLA5"}, Infantry, 40},
        {{"tbLA6"}, Infantry, 50},
        {{"tbLA7"}, Infantry, 60},
        {{"tbLA8"}, Infantry, 70},
        {{"tbLA9"}, Infantry, 70},
        {{"tbPA1"}, Infantry, 40},
        {{"tbPA2"}, Infantry, 50},
        {{"tbPA3"}, Infantry, 115},
        {{"tbPA4"}, Infantry, 60},
        {{"tbPA5"}, Infantry, 70},
        {{"tbPA6"}, Infantry, 80},
        {{"tbPA7"}, Infantry, 90},
        {{"tbPA8"}, Infantry, 90},
        {{"tbLAHG", "tbLAHR"}, Ammo, 20},
        {{"tbLAMG", "tbLAMR"}, Ammo, 20},
        {{"tbLASG", "tbLASR"}, Ammo, 10},
        {{"tbMAHG", "tbMAHR"}, Ammo, 30},
        {{"tbMAMG", "tbMAMR"}, Ammo, 30},
        {{"tbMASG", "tbMASR"}, Ammo, 10},
        {{"tbHAHG", "tbHAHR"}, Ammo, 40},
        {{"tbHAMG", "tbHAMR"}, Ammo, 40},
        {{"tbHASG", "tbHASR"}, Ammo, 10},
        {{"tbDM"}, Ammo, 100},
        {{"tbBM"}, Ammo, 200},
        {{"tbNM"}, Ammo, 1000},
        {{"tbMCA"}, Ammo, 80},
        {{"tbMJA"}, Ammo, 150},
        {{"tbASA"}, Ammo, 100},
        {{"tbAMA"}, Ammo, 150},
        {{"tbCPA"}, Ammo, 75},
        {{"tbGreen1"}, Leaders, 5},
        {{"tbGreen2"}, Leaders, 4},
        {{"tbGreen3"}, Leaders, 3},
        {{"tbBlue1"}, Leaders, 6},
        {{"tbBlue2"}, Leaders, 5},
        {{"tbBlue3"}, Leaders, 4},
        {{"tbOrange1"}, Leaders, 7},
        {{"tbOrange2"}, Leaders, 6},
        {{"tbOrange3"}, Leaders, 5},
    };
    for (const Case& c : cases) {
        window = std::make_unique<TfrmGroundForces>(context);
        SetUp();
        for (const char* name : c.ones)
            enter(name, QStringLiteral("1"));
        if (c.then) {
            // Entering and leaving another infantry box makes the window read the militia rifle
            // count, which leaving its own box does not.
            click(c.then);
            leave();
        }
        // With a single item the total equals the category's figure. The sixth entry is left
        // empty, to match the allowance cleared below.
        Figures expected {"0", "0", "0", "0", QString::number(c.points)};
        expected[c.figure] = QString::number(c.points);
        Figures shown = figures();
        shown[5].clear(); // the allowance has tests of its own
        EXPECT_EQ(shown, expected) << c.ones.front();
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(GndforceTest, AnEmptiedBoxReportsTheErrorAndKeepsTheFigures)
{
    enter("tbLA1", "1"); // 20 infantry
    enter("tbLAHG", "2");
    enter("tbLAHR", "5"); // 200 ammo
    enter("tbBlue3", "2"); // 8 leaders
    const Figures before = figures();
    // 2 x 5 x 20 makes the 200 and 2 x 4 the 8; together with 20 infantry that is 228, which
    // allows 1.
    ASSERT_EQ(before, (Figures {"0", "20", "200", "8", "228", "1"}));

    // A box of each category is emptied and left, then given back its count.
    const std::pair<const char*, const char*> boxes[]
        = {{"tbLA1", "1"}, {"tbLAHR", "5"}, {"tbBlue3", "2"}, {"tbCPA", "0"}, {"tbPA8", "0"}};
    for (const auto& [name, count] : boxes) {
        // Needed in every round: giving tbBlue3 its count back enters it while it is still empty,
        // which reports the error once more.
        messages.clear();
        enter(name, "");
        EXPECT_EQ(messages.messages(),
            (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, "'' is not a valid integer value."}}))
            << name;
        // A failed reading changes neither its category nor the total: the last good figures stay
        // on show.
        EXPECT_EQ(figures(), before) << name;
        // Restores the count before the next box is tried, so that an empty box left over cannot
        // be the one reported.
        enter(name, QString::fromLatin1(count));
    }
    EXPECT_EQ(figures(), before);
}

TEST_F(GndforceTest, TheFirstBadBoxInWorksheetOrderIsReported)
{
    // Militia rows come before line rows. (setText stands for a text pasted from the box's menu.)
    box("tbLA1")->setText(QString());
    // Leaving this box recomputes nothing, so its letter is still unread when the next box is
    // entered.
    typeInto("tbMA2", "r");
    enter("tbMA9", "0");
    // One message, although two boxes are bad: the reading stops at the first. The militia rifle
    // box comes before the line assault box, which was emptied first.
    EXPECT_EQ(messages.texts(), QStringList({"'r' is not a valid integer value."}));

    // The smoke terms come before every other ammunition.
    messages.clear();
    box("tbLAHG")->setText(QString());
    // The emptied light HEF gun box stands earlier on the page, yet the smoke box is reported,
    // because the order of reading differs from the order on the page.
    enter("tbHASR", "h");
    EXPECT_EQ(messages.texts(), QStringList({"'h' is not a valid integer value."}));
    EXPECT_EQ(figures(), (Figures {"0", "0", "0", "0", "0", "0"}));
}

TEST_F(GndforceTest, EnteringALeaderBoxRecomputesTheLeaders)
{
    enter("tbGreen1", "");
    EXPECT_EQ(messages.texts(), QStringList({"'' is not a valid integer value."}));
    // Entering it again, unchanged, reads it again.
    click("tbGreen1");
    // One message from leaving the empty box and one from entering it again.
    EXPECT_EQ(messages.texts().size(), 2);

    messages.clear();
    // Typed straight into the box, which is empty and still has the focus from the click above.
    QTest::keyClicks(box("tbGreen1"), "2");
    enter("tbMA1", "3"); // leaves the leader box: 10; then 45 infantry
    EXPECT_EQ(figures(), (Figures {"0", "45", "0", "10", "55", "0"}));

    // A count that came to a leader box without a recomputation (pasted from the box's menu) counts as
    // soon as the box is entered.
    box("tbOrange3")->setText(QStringLiteral("80")); // 400 points
    // 80 leaders at 5 points are in the box, but nothing has read them yet.
    EXPECT_EQ(figures(), (Figures {"0", "45", "0", "10", "55", "0"}));
    click("tbOrange3");
    // 10 + 400 leader points with 45 infantry make 455, which allows 2.
    EXPECT_EQ(figures(), (Figures {"0", "45", "0", "410", "455", "2"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(GndforceTest, TheMilitiaRifleBoxCountsOnlyWhenAnotherInfantryBoxIsLeft)
{
    enter("tbMA2", "3");
    // Three rifles would be worth 45; the figure stays 0 because leaving this box sets off no
    // reading.
    EXPECT_EQ(figures(), (Figures {"0", "0", "0", "0", "0", "0"}));
    enter("tbMA2", ""); // leaving it empty reports nothing either
    enter("tbMA2", "x1");
    EXPECT_EQ(box("tbMA2")->text(), "x1"); // it takes every character
    EXPECT_TRUE(messages.messages().empty());

    // Ammunition and leader boxes do not read it.
    enter("tbDM", "1");
    enter("tbGreen1", "1");
    EXPECT_TRUE(messages.messages().empty());

    // Leaving any other infantry box reads the whole category, the bad rifle count included.
    // Infantry therefore stays at 0 while ammunition and leaders keep their 100 and 5.
    enter("tbPA8", "0");
    EXPECT_EQ(messages.texts(), QStringList({"'x1' is not a valid integer value."}));
    EXPECT_EQ(figures(), (Figures {"0", "0", "100", "5", "105", "0"}));

    messages.clear();
    enter("tbMA2", "3");
    // The count entered here is 0; the 45 points come from the three rifles, which are read when
    // this box is left.
    enter("tbMA1", "0");
    EXPECT_EQ(figures(), (Figures {"0", "45", "100", "5", "150", "0"}));
}

// The unsaved mark follows the boxes as they are typed in, whether or not leaving them counts anything: the
// militia rifle box counts nothing when left, and a box that holds no number stops its count.
TEST_F(GndforceTest, TheUnsavedMarkFollowsEveryBoxAsItIsTypedIn)
{
    const std::pair<const char*, const char*> changes[]
        = {{"tbMA2", "3"}, {"tbMA2", "x"}, {"tbMASR", "4k"}, {"tbLA1", ""}, {"tbGreen1", "2"}};
    for (const auto& [name, text] : changes) {
        ASSERT_FALSE(window->isWindowModified()) << name;
        typeInto(name, QString::fromLatin1(text));
        EXPECT_TRUE(window->isWindowModified()) << name << " while typed in";
        leave();
        EXPECT_TRUE(window->isWindowModified()) << name << " once left";
        typeInto(name, QStringLiteral("0"));
        EXPECT_FALSE(window->isWindowModified()) << name << " given back its count";
        leave();
        messages.clear();
    }
    EXPECT_EQ(figures(), (Figures {"0", "0", "0", "0", "0", "0"}));
}

TEST_F(GndforceTest, OnlyTheSmokeAndMilitiaRifleBoxesTakeEveryCharacter)
{
    std::vector<const char*> all = kInfantryBoxes;
    all.insert(all.end(), kAmmunitionBoxes.begin(), kAmmunitionBoxes.end());
    all.insert(all.end(), kLeaderBoxes.begin(), kLeaderBoxes.end());
    // The seven boxes without a key filter. Their text is checked only when it is read, which is
    // how a letter or a minus sign can get into them.
    const QStringList open = {"tbMA2", "tbLASG", "tbLASR", "tbMASG", "tbMASR", "tbHASG", "tbHASR"};
    for (const char* name : all) {
        // Four characters, exactly the limit of a box, so an unfiltered box keeps them all and a
        // filtered one drops the letter and the minus sign.
        QLineEdit* edit = typeInto(name, "1a-2");
        EXPECT_EQ(edit->text(), open.contains(QLatin1String(name)) ? "1a-2" : "12") << name;
        QTest::keyClick(edit, Qt::Key_Backspace); // Backspace passes everywhere
        // After Backspace the text is "1a-" or "1". Home and Delete then take the first character
        // away, leaving "a-" or nothing.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(edit->text(), open.contains(QLatin1String(name)) ? "a-" : "") << name;
        // Puts back a valid count before the next click leaves this box, which would otherwise be
        // read empty.
        edit->setText(QStringLiteral("0"));
    }
}

TEST_F(GndforceTest, EveryFilteredBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    std::vector<const char*> all = kInfantryBoxes;
    all.insert(all.end(), kAmmunitionBoxes.begin(), kAmmunitionBoxes.end());
    all.insert(all.end(), kLeaderBoxes.begin(), kLeaderBoxes.end());
    const QStringList open = {"tbMA2", "tbLASG", "tbLASR", "tbMASG", "tbMASR", "tbHASG", "tbHASR"};
    for (const char* name : all) {
        // These boxes accept letters, so the check for pasting digits only does not apply to them.
        if (open.contains(QLatin1String(name)))
            continue;
        expectNumberBoxEditingKeys(click(name), QStringLiteral("0"));
    }
}

TEST_F(GndforceTest, ALetterInASmokeBoxIsTakenThenReportedAndAmmoKeepsItsFigure)
{
    enter("tbLAHG", "2");
    enter("tbLAHR", "5");
    messages.clear();
    enter("tbMASR", "4k");
    EXPECT_EQ(box("tbMASR")->text(), "4k");
    // The medium smoke guns are at 0, so the rounds could not change the sum, but the box is read
    // and reported all the same.
    EXPECT_EQ(messages.texts(), QStringList({"'4k' is not a valid integer value."}));
    // Still 2 x 5 x 20 from the light guns.
    EXPECT_EQ(figures(), (Figures {"0", "0", "200", "0", "200", "1"}));
}

TEST_F(GndforceTest, APageChangeKeepsEveryCountAndFigureAndComputesNothing)
{
    enter("tbLA4", "2");
    enter("tbHAHG", "1");
    enter("tbHAHR", "6");
    enter("tbOrange2", "3");
    enter("tbMA2", "7"); // a count that no recomputation has read yet

    std::vector<const char*> all = kInfantryBoxes;
    all.insert(all.end(), kAmmunitionBoxes.begin(), kAmmunitionBoxes.end());
    all.insert(all.end(), kLeaderBoxes.begin(), kLeaderBoxes.end());
    const std::vector<QString> counts = texts(all);
    const Figures shown = figures();
    // 2 x 95, 1 x 6 x 40 and 3 x 6. The seven militia rifles, worth 105, are missing because
    // nothing has read them; this makes an unwanted recomputation during a page change visible.
    ASSERT_EQ(shown, (Figures {"0", "190", "240", "18", "448", "2"}));

    QTabBar* tabs = notebook()->findChild<QTabBar*>();
    // Starts on page 0, so the first click changes nothing; the others go forward and back between
    // pages.
    for (int page : {0, 2, 1, 0, 2}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        EXPECT_EQ(notebook()->currentIndex(), page);
        EXPECT_EQ(texts(all), counts);
        EXPECT_EQ(figures(), shown);
    }
    // The mnemonic of "&Ammunition".
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(notebook()->currentIndex(), 1);
    EXPECT_EQ(texts(all), counts);
    EXPECT_EQ(figures(), shown);
    EXPECT_TRUE(messages.messages().empty());

    // Clicking a tab from inside a box leaves the box, and enters no box of the page it brings up.
    box("tbGreen1")->setText(QString());
    // Brings the Infantry page back and leaves the focus in the box, so the click on the tab is
    // what takes it out. The emptied leader box waits on the hidden page and would report an error
    // if it were entered.
    typeInto("tbLA4", "3");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(notebook()->currentIndex(), 2);
    EXPECT_TRUE(messages.messages().empty());
    // 3 x 95 for the line anti-aircraft units and 7 x 15 for the rifles make 390.
    EXPECT_EQ(figures(), (Figures {"0", "390", "240", "18", "648", "3"})); // with the seven militia rifles
}

TEST_F(GndforceTest, APageChangeByAnyMeansEntersNoBoxOfTheNewPage)
{
    // Each means brings up the Leaders page while the focus is in a box of another page, with the first
    // leader box emptied: entering it would report the error. The box left behind is left as always, which
    // recomputes its category; the focus goes to the tabs.
    struct Case
    {
        const char* means;
        const char* from;
        std::function<void(QLineEdit*)> change;
        Figures shown;
    };
    QTabBar* tabs = notebook()->findChild<QTabBar*>();
    const Figures twoLightGuns {"0", "0", "200", "0", "200", "1"};
    const Case cases[] = {
        {"a click on the tab", "tbLAHG",
            [&](QLineEdit*) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center()); }, twoLightGuns},
        {"the tab's mnemonic", "tbLAHG", [](QLineEdit* from) { QTest::keyClick(from, Qt::Key_L, Qt::AltModifier); },
            twoLightGuns},
        {"Ctrl+Tab", "tbLAHG", [](QLineEdit* from) { QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier); },
            twoLightGuns},
        {"Ctrl+Shift+Tab from the vehicles page", "tbVehAmt1",
            [](QLineEdit* from) { QTest::keyClick(from, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); },
            {"0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        window = std::make_unique<TfrmGroundForces>(context);
        SetUp();
        tabs = notebook()->findChild<QTabBar*>();
        messages.clear();
        enter("tbLAHR", "5");
        box("tbGreen1")->setText(QString());
        QLineEdit* from = typeInto(c.from, "2");
        c.change(from);
        EXPECT_EQ(notebook()->currentIndex(), 2) << c.means;
        EXPECT_EQ(QApplication::focusWidget(), tabs) << c.means;
        EXPECT_EQ(figures(), c.shown) << c.means;
        EXPECT_TRUE(messages.messages().empty()) << c.means;
    }
}

TEST_F(GndforceTest, ActivationLeavesTheSumsAlone)
{
    // Both categories get a figure that an unwanted recomputation could disturb or an error could
    // expose.
    enter("tbLA1", "1"); // 20
    enter("tbBlue1", "1"); // 6
    // The focus sits in an emptied box when another window comes to the front and when it goes.
    typeInto("tbLA2", "");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Switching windows takes the focus from the box and gives it back, but counts neither as
    // leaving nor as entering it; otherwise the empty box would have been reported.
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(figures(), (Figures {"0", "20", "0", "6", "26", "0"}));

    // The box has its focus back, so the key goes straight into it. Entering the next box leaves
    // this one and adds its 20 points.
    QTest::keyClicks(box("tbLA2"), "1");
    enter("tbLAHG", "2");
    enter("tbLAHR", "5");
    // The total still counts the infantry and leaders computed before the window was left.
    EXPECT_EQ(figures(), (Figures {"0", "40", "200", "6", "246", "1"}));
}

TEST_F(GndforceTest, EveryBoxIsNamedForAScreenReaderByItsRowAndColumn)
{
    std::vector<const char*> all = kInfantryBoxes;
    all.insert(all.end(), kAmmunitionBoxes.begin(), kAmmunitionBoxes.end());
    all.insert(all.end(), kLeaderBoxes.begin(), kLeaderBoxes.end());
    QStringList names;
    for (const char* name : all) {
        const QString accessible = box(name)->accessibleName();
        EXPECT_TRUE(accessible.contains(QLatin1String(", "))) << name;
        names << accessible;
    }
    // Removing duplicates shortens the list if two boxes share a name, so comparing sizes proves
    // that all 61 names differ.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(all.size())) << "no two boxes share a name";
    EXPECT_EQ(box("tbGreen2")->accessibleName(), "Green leaders, rating 2");
}

TEST_F(GndforceTest, ReturnAndEscapeLeaveTheWindowOpen)
{
    showPageOf(box("tbLA1"));
    // Tries the keys in a filtered box, an unfiltered box and the button, since each may handle a
    // key in its own way.
    expectTheDialogKeysLeaveTheWindowOpen(window.get(), {"tbLA1", "tbMA2", "pbDone"});
}

TEST_F(GndforceTest, DoneClosesTheWindow)
{
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbDone"), Qt::LeftButton);
    // The window is asked after it has closed, and the fixture still owns it, so closing must hide
    // it and not delete it.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GndforceTest, OrganizeForcesOpensTheCalculatorOnceAVehicleFileIsSelected)
{
    // A main screen of its own, given the real tool window factory, so the menu item opens the
    // real calculator. It shares the fixture's message sink, where its refusal can be read.
    TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    QAction* item = actionNamed(&screen, "OrganizeForces1");
    // The item stays enabled without a vehicle file; the refusal comes as a message when it is
    // chosen.
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(messages.texts(), QStringList({"No file selected."}));
    EXPECT_EQ(screen.toolWindow(), nullptr);

    // Setting the name in the shared state is enough to count as a selection; the test creates no
    // such file.
    screen.state().VehicleFileName = "/data/ARMOR.TK2";
    item->trigger();
    // The cast gives null for any other kind of window, and also when none was opened, so the
    // assertion below covers both.
    auto* calculator = qobject_cast<TfrmGroundForces*>(screen.toolWindow());
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_EQ(screen.state().CurrentTool, Tool::GroundForces);
}
