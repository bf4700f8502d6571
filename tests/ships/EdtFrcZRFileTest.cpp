#include "app/ToolWindows.h"
#include "records/DocumentFile.h"
#include "shell/windows/Screenzr.h"
#include "ships/FleetDocument.h"
#include "ships/ShipRecord.h"
#include "ships/windows/EdtFrcZR.h"
#include "support/DocumentChecks.h"
#include "support/FailingFileSystem.h"
#include "support/RecordingMessageSink.h"
#include "support/SchemaCheck.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "tool/Usage.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using namespace zenthar::testing;
using zenthar::app::createToolWindow;

namespace fs = std::filesystem;

namespace {

const std::vector<std::pair<std::string, std::uint16_t>> kFleet {
    {"Lancer", 123}, {"Warden", 35000}, {"Dreadnought", 65535}};

// The fleet roster over FLEET.ZR2 in a folder of the test's own, asking for file names through scripted
// dialogs.
class RosterFileTest : public ToolWindowTest
{
protected:
    TempDir dir;
    ScriptedFileDialogs dialogs;
    ToolContext onDialogs {state, messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, dialogs};
    std::unique_ptr<TfrmEdtZR> window;

    void SetUp() override { state.ShipFileName = writeFleetFile(dir, kFleet); }
    // Every roster the test had the window write is one the schema takes (a file planted as no roster, the
    // player's own "OTHER.ZRF" before it was replaced, is gone by then).
    void TearDown() override { expectDocumentsMatchSchemas(dir.path().string()); }

    void open(ToolContext& on)
    {
        window = openWindow<TfrmEdtZR>(on);
    }
    void open() { open(onDialogs); }

    template <typename T>
    T* control(const char* stem, int row)
    {
        const std::string name = stem + std::to_string(row);
        return childNamed<T>(window.get(), name.c_str());
    }
    QComboBox* list(int row) { return control<QComboBox>("cboShip", row); }
    QLineEdit* amount(int row) { return control<QLineEdit>("tbAmt", row); }
    QString total(int row) { return control<QLabel>("LTotal", row)->text(); }
    QString text(const char* name) { return childNamed<QLabel>(window.get(), name)->text(); }
    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    void press(const char* name) { childNamed<QPushButton>(window.get(), name)->click(); }

    void choose(int row, int index)
    {
        pickWithMouse(list(row), index);
        ASSERT_EQ(list(row)->currentIndex(), index);
    }
    void type(QLineEdit* edit, const QString& keys)
    {
        edit->setFocus(Qt::MouseFocusReason);
        typeOverText(edit, keys);
    }

    // Two Lancers, three Wardens, a Dreadnought: 246 + 105,000 + 65,535 = 170,781.
    void drawUpPatrol()
    {
        choose(1, 1);
        type(amount(1), "2");
        choose(2, 2);
        type(amount(2), "3");
        choose(17, 3);
        type(amount(17), "1");
        type(box("tbTitle"), "Patrol");
        type(box("tbLimit"), "200000");
    }

    // What the window shows of a roster: every line's class, count and cost, the total, title and limit.
    std::vector<QString> shown()
    {
        std::vector<QString> figures;
        for (int row = 1; row <= 18; ++row)
            figures.insert(figures.end(), {list(row)->currentText(), amount(row)->text(), total(row)});
        figures.insert(figures.end(),
            {text("LGrandTotal"), text("LRemaining"), box("tbTitle")->text(), box("tbLimit")->text(), text("LFleet")});
        return figures;
    }

    void close()
    {
        window->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(RosterFileTest, ASavedRosterOpensAgainWithTheSameLinesCountsTotalsAndLimit)
{
    open();
    window->useFaction(Faction::Xantor);
    drawUpPatrol();
    const std::vector<QString> before = shown();
    EXPECT_EQ(text("LGrandTotal"), "170781");
    EXPECT_EQ(text("LRemaining"), "29,219 points left");
    EXPECT_EQ(text("LFile"), "Not saved yet");

    // Save asks for a name the first time; the extension is added.
    dialogs.answers.push_back(dir.file("PATROL"));
    press("pbSave");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].title, "Save Fleet Roster As");
    EXPECT_EQ(dialogs.asked[0].filter, "Fleet rosters (*.ZRF *.zrf)");
    const std::string saved = dir.file("PATROL.ZRF");
    ASSERT_TRUE(fs::exists(saved));
    expectMatchesSchema(saved, "fleet");
    EXPECT_EQ(text("LFile"), "Kept in PATROL.ZRF");
    const FleetDocument kept = loadFleetDocument(saved);
    EXPECT_EQ(kept.Faction, RosterFaction::Xantor);
    EXPECT_EQ(kept.ShipFile, (zenthar::records::LinkedFile {"FLEET.ZR2", "FLEET.ZR2"}));
    EXPECT_EQ(kept.Lines[1], (RosterLine {2, "Warden", 35000, 3}));
    // Saved, it closes without a question.
    close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();

    // A fresh window opens it: everything as it was, the faction with it.
    state.ShipFileName = dir.file("FLEET.ZR2");
    open();
    window->useFaction(Faction::Human);
    dialogs.answers.push_back(saved);
    press("pbOpen");
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(text("LFleet"), "Xan'Tor fleet from FLEET.ZR2");
    EXPECT_FALSE(childNamed<QLabel>(window.get(), "LChanges")->isVisible());
    EXPECT_TRUE(messages.messages().empty());
    close();
    EXPECT_TRUE(messages.messages().empty()) << "an opened roster is no change";

    // Save writes its own file again without asking anything.
    open();
    dialogs.answers.push_back(saved);
    press("pbOpen");
    type(amount(1), "5");
    const std::size_t asked = dialogs.asked.size();
    press("pbSave");
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(loadFleetDocument(saved).Lines[0].Count, 5);
    EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename().string().find(".tmp"), std::string::npos);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // No scratch file is left; the folder's lock file, taken for the write, stays, as for the record files.
    EXPECT_EQ(files, (std::vector<std::string> {".zenthar.lock", "FLEET.ZR2", "PATROL.ZRF"}));
}

TEST_F(RosterFileTest, AChangedRosterAsksBeforeItIsLost)
{
    open();
    // Nothing drawn up: nothing asked.
    close();
    EXPECT_TRUE(messages.messages().empty());

    open();
    drawUpPatrol();
    const RecordingMessageSink::Message question {MessageKind::Question, "Save changes to Patrol?"};
    // Cancel keeps the roster on the screen.
    messages.answers = {Answer::Cancel};
    close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.messages(), std::vector {question});
    // Open asks the same; No opens the dialog (cancelled here). The roster, still on the screen, is still
    // changed until another one has replaced it: closing asks again, and No lets it go.
    messages.clear();
    messages.answers = {Answer::No};
    press("pbOpen");
    EXPECT_EQ(messages.messages(), std::vector {question});
    EXPECT_EQ(dialogs.asked.back().title, "Open Fleet Roster");
    EXPECT_TRUE(window->isWindowModified());
    messages.clear();
    messages.answers = {Answer::No};
    close();
    EXPECT_EQ(messages.messages(), std::vector {question}) << "a cancelled Open loses nothing";
    EXPECT_FALSE(window->isVisible());

    // Yes saves, through Save As for a roster never saved; a cancelled dialog keeps the roster open.
    open();
    drawUpPatrol();
    messages.answers = {Answer::Yes};
    close();
    EXPECT_TRUE(window->isVisible());
    messages.clear();
    messages.answers = {Answer::Yes};
    dialogs.answers.push_back(dir.file("KEPT.ZRF"));
    close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(loadFleetDocument(dir.file("KEPT.ZRF")).Title, "Patrol");
    // An emptied amount box cannot be saved: the question's Yes reports it and the roster stays.
    open();
    type(amount(4), "");
    messages.clear();
    messages.answers = {Answer::Yes};
    dialogs.answers.push_back(dir.file("EMPTY.ZRF"));
    close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.texts(), (QStringList {"Save changes to Untitled?", "'' is not a valid integer value."}));
    EXPECT_FALSE(fs::exists(dir.file("EMPTY.ZRF")));
}

TEST_F(RosterFileTest, AnotherToolAndExitAskAboutAChangedRoster)
{
    RecordingMessageSink boxes;
    PdfPagePrinter pdf {QStringLiteral("unused.pdf")};
    auto screen = std::make_unique<TZRScreen>(
        boxes, pdf, zenthar::records::nativeFileSystem(), dialogs, &timeOfDayNow, &createToolWindow);
    screen->show();
    screen->state().ShipFileName = dir.file("FLEET.ZR2");
    actionNamed(screen.get(), "mnuFrcXantor")->trigger();
    auto* roster = qobject_cast<TfrmEdtZR*>(screen->toolWindow());
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(childNamed<QLabel>(roster, "LFleet")->text(), "Xan'Tor fleet from FLEET.ZR2");
    childNamed<QLineEdit>(roster, "tbTitle")->setText(QStringLiteral("Raiders"));
    boxes.answers = {Answer::Cancel};
    actionNamed(screen.get(), "mnuRollDice")->trigger();
    EXPECT_EQ(screen->toolWindow(), roster) << "the player went back to the roster";
    EXPECT_EQ(boxes.texts(), QStringList {"Save changes to Raiders?"});
    boxes.clear();
    boxes.answers = {Answer::Cancel};
    screen->close();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList {"Save changes to Raiders?"});
    // The Human item draws up a Human roster, which is saved as one.
    boxes.answers = {Answer::No};
    actionNamed(screen.get(), "mnuFrcHuman")->trigger();
    roster = qobject_cast<TfrmEdtZR*>(screen->toolWindow());
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(childNamed<QLabel>(roster, "LFleet")->text(), "Human fleet from FLEET.ZR2");
    EXPECT_EQ(roster->roster().Faction, RosterFaction::Human);
}

TEST_F(RosterFileTest, SaveAsOntoAnotherExistingFileAsksFirst)
{
    const std::string other = dir.file("OTHER.ZRF");
    std::ofstream(other) << "the player's own";
    open();
    drawUpPatrol();
    dialogs.answers = {other, other};
    messages.answers = {Answer::No, Answer::Yes};
    press("pbSaveAs");
    EXPECT_EQ(messages.texts(), QStringList {"OTHER.ZRF already exists. Replace it?"});
    EXPECT_EQ(contentsOf(other), "the player's own");
    press("pbSaveAs");
    EXPECT_EQ(loadFleetDocument(other).Title, "Patrol");
    // Its own file again, under Save As: no question.
    messages.clear();
    dialogs.answers = {other};
    press("pbSaveAs");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RosterFileTest, AFailedSaveIsReportedAndTheRosterStaysUnsaved)
{
    FailingFileSystem files;
    files.failAt(FileStep::Rename, 1, zenthar::records::FileError(zenthar::records::FileErrorCause::DiskFull));
    ToolContext failing {state, messages, printer, files, &timeOfDayNow, dialogs};
    open(failing);
    drawUpPatrol();
    dialogs.answers = {dir.file("PATROL.ZRF")};
    press("pbSave");
    EXPECT_EQ(messages.texts(), QStringList {"Disk full."});
    EXPECT_FALSE(fs::exists(dir.file("PATROL.ZRF")));
    EXPECT_EQ(text("LFile"), "Not saved yet");
    messages.clear();
    messages.answers = {Answer::Cancel};
    close();
    EXPECT_EQ(messages.texts(), QStringList {"Save changes to Patrol?"});
}

// The roster PATROL.ZRF saved in `dir` over the classes there now.
void saveRoster(const TempDir& dir, const std::vector<RosterLine>& lines)
{
    FleetDocument roster;
    roster.Title = "Patrol";
    roster.ShipFile = {"FLEET.ZR2", "FLEET.ZR2"};
    roster.Limit = 100000;
    for (std::size_t i = 0; i < lines.size(); ++i)
        roster.Lines[i] = lines[i];
    saveFleetDocument(dir.file("PATROL.ZRF"), roster);
}

TEST_F(RosterFileTest, AChangedShipFileIsShownAndNothingChangesSilently)
{
    saveRoster(dir, {{1, "Lancer", 123, 2}, {2, "Warden", 35000, 1}, {3, "Dreadnought", 65535, 1}});
    // Since: the Lancer deleted (so the others moved up), the Dreadnought dearer... cheaper, rather.
    writeFleetFile(dir, {{"Warden", 35000}, {"Dreadnought", 60000}, {"Kestrel", 40}});
    open();
    dialogs.answers = {dir.file("PATROL.ZRF")};
    press("pbOpen");
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {
            {MessageKind::Information, "Not found in FLEET.ZR2, so its line shows None: Lancer (line 1)."}}));
    EXPECT_EQ(list(1)->currentText(), "None");
    EXPECT_EQ(amount(1)->text(), "2");
    EXPECT_EQ(list(2)->currentIndex(), 1);
    EXPECT_EQ(list(3)->currentText(), "Dreadnought");
    // Counted at the costs of now: 35,000 + 60,000.
    EXPECT_EQ(text("LGrandTotal"), "95000");
    auto* changes = childNamed<QLabel>(window.get(), "LChanges");
    EXPECT_TRUE(changes->isVisible());
    EXPECT_EQ(changes->text(),
        "Changed in FLEET.ZR2 since the roster was saved: line 1, Lancer, was not found; line 2, Warden, is now at "
        "position 1; line 3, Dreadnought, is now at position 2; line 3 costs 60,000 (was 65,535).");
    // The file is as it was until the player saves; closing asks.
    messages.clear();
    messages.answers = {Answer::Yes};
    close();
    EXPECT_EQ(messages.texts(), QStringList {"Save changes to Patrol?"});
    const FleetDocument saved = loadFleetDocument(dir.file("PATROL.ZRF"));
    EXPECT_EQ(saved.Lines[0], (RosterLine {0, "", 0, 2}));
    EXPECT_EQ(saved.Lines[2], (RosterLine {2, "Dreadnought", 60000, 1}));
    expectMatchesSchema(dir.file("PATROL.ZRF"), "fleet");
}

// Two copies of the program on one roster: B saves, then A, still showing the older roster, saves too.
TEST_F(RosterFileTest, ARosterFileAnotherProgramChangedIsReplacedOnlyWhenThePlayerSaysSo)
{
    saveRoster(dir, {{1, "Lancer", 123, 2}});
    const std::string path = dir.file("PATROL.ZRF");
    open();
    dialogs.answers = {path};
    press("pbOpen");
    FleetDocument theirs = loadFleetDocument(path);
    theirs.Lines[0].Count = 5;
    saveFleetDocument(path, theirs);

    type(amount(1), "3");
    const QString question = "PATROL.ZRF was changed by another program since it was opened here. Replace it with "
                             "the fleet roster on screen?";
    expectNoKeepsTheOtherProgramsFile(
        window.get(), messages, [&] { press("pbSave"); }, path, question, "Save changes to Patrol?");
    // Yes writes the roster on screen; from then on Save writes its own roster without asking.
    messages.answers = {Answer::Yes};
    press("pbSave");
    EXPECT_EQ(messages.texts(), QStringList {question});
    EXPECT_EQ(loadFleetDocument(path).Lines[0].Count, 3);
    EXPECT_FALSE(window->isWindowModified());
    messages.clear();
    type(amount(1), "4");
    press("pbSave");
    EXPECT_EQ(loadFleetDocument(path).Lines[0].Count, 4);
    // A file deleted meanwhile loses nothing when written again.
    fs::remove(path);
    type(amount(1), "6");
    press("pbSave");
    EXPECT_EQ(loadFleetDocument(path).Lines[0].Count, 6);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
}

TEST_F(RosterFileTest, AMovedRosterFindsItsShipFileBesideItOrAsksWhereItIs)
{
    saveRoster(dir, {{2, "Warden", 35000, 4}});
    fs::create_directories(dir.path() / "mail");
    const std::string moved = dir.file("mail/PATROL.ZRF");
    fs::copy_file(dir.file("PATROL.ZRF"), moved);
    // Saved with a path to a folder that is not beside the moved copy.
    FleetDocument far = loadFleetDocument(moved);
    far.ShipFile.Path = "../ships/FLEET.ZR2";
    saveFleetDocument(moved, far);

    // Nowhere to be found, and the player cancels: nothing opens, nothing is selected.
    open();
    const std::string selected = state.ShipFileName;
    dialogs.answers = {moved, std::nullopt};
    press("pbOpen");
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].title, "Find the ship file FLEET.ZR2");
    EXPECT_EQ(dialogs.asked[1].start, dir.file("mail"));
    EXPECT_EQ(messages.texts(), QStringList {"PATROL.ZRF was not opened: its ship file FLEET.ZR2 was not found."});
    EXPECT_EQ(list(1)->currentIndex(), 0);
    EXPECT_EQ(text("LFile"), "Not saved yet");
    EXPECT_EQ(state.ShipFileName, selected);

    // The player points at the ship file: it becomes the selected one, with the roster's faction.
    messages.clear();
    fs::create_directories(dir.path() / "elsewhere");
    fs::copy_file(dir.file("FLEET.ZR2"), dir.file("elsewhere/SHIPS.ZR2"));
    state.Faction = Faction::Xantor;
    dialogs.answers = {moved, dir.file("elsewhere/SHIPS.ZR2")};
    press("pbOpen");
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(state.ShipFileName, dir.file("elsewhere/SHIPS.ZR2"));
    EXPECT_EQ(state.Faction, Faction::Human);
    EXPECT_EQ(list(1)->currentText(), "Warden");
    EXPECT_EQ(text("LGrandTotal"), "140000");

    // A copy of the ship file beside the roster is used without asking.
    fs::copy_file(dir.file("FLEET.ZR2"), dir.file("mail/FLEET.ZR2"));
    dialogs.answers = {moved};
    dialogs.asked.clear();
    press("pbOpen");
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(state.ShipFileName, dir.file("mail/FLEET.ZR2"));
    EXPECT_EQ(text("LFleet"), "Human fleet from FLEET.ZR2");
}

TEST_F(RosterFileTest, TheLimitShowsWhatRemainsOrByHowMuchTheFleetIsOver)
{
    open();
    choose(1, 1);
    type(amount(1), "10"); // 1,230
    const struct
    {
        const char* limit;
        const char* shown;
        bool over;
    } cases[] = {{"0", "", false}, {"", "", false}, {"1500", "270 points left", false}, {"1231", "1 point left", false},
        {"1230", "0 points left", false}, {"1190", "over by 40", true}, {"999999999", "999,998,769 points left", false}};
    auto* remaining = childNamed<QLabel>(window.get(), "LRemaining");
    const QColor normal = remaining->palette().color(QPalette::WindowText);
    for (const auto& c : cases) {
        type(box("tbLimit"), QString::fromLatin1(c.limit));
        EXPECT_EQ(remaining->text(), c.shown) << c.limit;
        EXPECT_EQ(remaining->palette().color(QPalette::WindowText) != normal, c.over) << c.limit;
    }
    // Back under the limit, the figure keeps its normal colour when the window is shown again (the colours
    // of the window's texts are measured anew then).
    type(box("tbLimit"), "1190");
    type(box("tbLimit"), "1500");
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(remaining->palette().color(QPalette::WindowText), normal);
    // The limit box takes digits only, nine of them.
    type(box("tbLimit"), "12a3456789012");
    EXPECT_EQ(box("tbLimit")->text(), "123456789");
}

TEST_F(RosterFileTest, CopyAsTextAndSaveAsTextGiveTheRosterAsText)
{
    open();
    drawUpPatrol();
    QApplication::clipboard()->clear();
    press("pbCopyText");
    // Every class of the fixture is an empty hull: an Escort of mass 0.
    const QString expected = "Patrol (Human fleet) 170,781 of 200,000 points\n"
                             "2 x Lancer, Escort, mass 0, 123 each = 246\n"
                             "3 x Warden, Escort, mass 0, 35,000 each = 105,000\n"
                             "1 x Dreadnought, Escort, mass 0, 65,535 each = 65,535\n";
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    // A roster never saved suggests a name from its title in the data folder.
    state.DataDirectory = dir.path().string();
    dialogs.answers = {dir.file("patrol")};
    press("pbSaveText");
    EXPECT_EQ(dialogs.asked.back().title, "Save Roster as Text");
    EXPECT_EQ(dialogs.asked.back().start, dir.file("Patrol.txt"));
    EXPECT_EQ(QString::fromStdString(contentsOf(dir.file("patrol.txt"))), expected);
    // Copying changes nothing of the roster's: it is still unsaved, and its text no document.
    EXPECT_EQ(text("LFile"), "Not saved yet");
    // The name is made safe as a printout's is: a title no platform could keep as it stands.
    for (const auto& [title, suggested] : {std::pair {"CON", "_CON.txt"}, {" a/b: c. ", "a_b_ c.txt"}}) {
        type(box("tbTitle"), QString::fromLatin1(title));
        dialogs.answers = {std::nullopt};
        press("pbSaveText");
        EXPECT_EQ(dialogs.asked.back().start, dir.file(suggested)) << title;
    }
}

TEST_F(RosterFileTest, TheNewControlsFollowDoneInTheTabOrder)
{
    open();
    std::vector<QString> order;
    childNamed<QLineEdit>(window.get(), "tbAmt18")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order,
        (std::vector<QString> {"pbDone", "tbTitle", "tbLimit", "pbOpen", "pbSave", "pbSaveAs", "pbCopyText",
            "pbSaveText", "pbPrint", "cboShip1"}));
}

#ifdef ZENTHAR_SAMPLE_FORCE_FILES
TEST(RosterFileSample, TheSampleRosterShowsTheTotalsZrtoolGives)
{
    // The sample roster in a folder of its own, beside its ship file, as the data folder holds them.
    TempDir dir;
    fs::copy_file(ZENTHAR_SAMPLE_FORCE_FILES "/PATROL.ZRF", dir.file("PATROL.ZRF"));
    fs::copy_file(ZENTHAR_SAMPLE_SHIP_FILES "/FLEET.ZR2", dir.file("FLEET.ZR2"));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(zenthar::tool::runZrtool({"fleet", dir.file("PATROL.ZRF"), "--csv"}, out, err), 0) << err.str();
    const std::string csv = out.str();
    const std::size_t total = csv.find("total,,,,,,,");
    ASSERT_NE(total, std::string::npos) << csv;
    const std::string zrtoolTotal = csv.substr(total + 12, csv.find('\r', total) - total - 12);

    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen.show();
    screen.openDocument(dir.file("PATROL.ZRF"));
    auto* roster = qobject_cast<TfrmEdtZR*>(screen.toolWindow());
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(childNamed<QLabel>(roster, "LGrandTotal")->text().toStdString(), zrtoolTotal);
    EXPECT_EQ(screen.state().ShipFileName, dir.file("FLEET.ZR2"));
    EXPECT_EQ(screen.state().Faction, Faction::Human);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    std::ostringstream text;
    zenthar::tool::runZrtool({"fleet", dir.file("PATROL.ZRF"), "--text"}, text, err);
    QApplication::clipboard()->clear();
    childNamed<QPushButton>(roster, "pbCopyText")->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text.str());
}
#endif

} // namespace
