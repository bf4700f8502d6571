#include "app/ToolWindows.h"
#include "forces/GroundForce.h"
#include "forces/windows/Gndforce.h"
#include "shell/windows/Screenzr.h"
#include "support/DocumentChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/SchemaCheck.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "tool/Usage.h"
#include "ui/PagePrinter.h"
#include "vehicles/VehicleFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <sstream>
#include <utility>
#include <vector>

using namespace zenthar::forces;
using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::testing;
using zenthar::app::createToolWindow;

namespace fs = std::filesystem;

namespace {

// The calculator over ARMY.TK2 of a Warhound (133 points) and a Raider (489.90) in a folder of its own.
class ForceFileTest : public ToolWindowTest
{
protected:
    TempDir dir;
    ScriptedFileDialogs dialogs;
    ToolContext onDialogs {state, messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, dialogs};
    std::unique_ptr<TfrmGroundForces> window;

    void SetUp() override
    {
        state.VehicleFileName = dir.file("ARMY.TK2");
        writeVehicleRecords(state.VehicleFileName, {warhound(), raider()});
    }
    void open() { window = openWindow<TfrmGroundForces>(onDialogs); }
    // Every force the test had the window write is one the schema takes.
    void TearDown() override { expectDocumentsMatchSchemas(dir.path().string()); }

    template <typename T>
    T* control(const char* stem, int row)
    {
        const std::string name = stem + std::to_string(row);
        return childNamed<T>(window.get(), name.c_str());
    }
    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    QString text(const char* name) { return childNamed<QLabel>(window.get(), name)->text(); }
    void press(const char* name) { childNamed<QPushButton>(window.get(), name)->click(); }
    void showPage(int page) { childNamed<QTabWidget>(window.get(), "nbGndForces")->setCurrentIndex(page); }

    void choose(int row, int index)
    {
        showPage(3);
        pickWithMouse(control<QComboBox>("cboVehicle", row), index);
    }
    void type(QLineEdit* edit, const QString& keys)
    {
        for (int page = 0; page < 4; ++page) {
            if (childNamed<QTabWidget>(window.get(), "nbGndForces")->widget(page)->isAncestorOf(edit))
                showPage(page);
        }
        edit->setFocus(Qt::MouseFocusReason);
        typeOverText(edit, keys);
    }
    void leave() { childNamed<QPushButton>(window.get(), "pbDone")->setFocus(Qt::MouseFocusReason); }

    // Two Raiders and a Warhound, four line rifles, a medium gun of three HEF rounds and a blue leader.
    void organize()
    {
        choose(1, 2);
        type(control<QLineEdit>("tbVehAmt", 1), "2");
        choose(12, 1);
        type(control<QLineEdit>("tbVehAmt", 12), "1");
        type(box("tbLA2"), "4");
        type(box("tbMAHG"), "1");
        type(box("tbMAHR"), "3");
        type(box("tbBlue1"), "1");
        leave();
        type(box("tbTitle"), "Company");
        type(box("tbLimit"), "1500");
    }

    std::vector<QString> shown()
    {
        std::vector<QString> figures;
        for (int row = 1; row <= 18; ++row) {
            figures.insert(figures.end(),
                {control<QComboBox>("cboVehicle", row)->currentText(), control<QLabel>("LVehPoints", row)->text(),
                    control<QLineEdit>("tbVehAmt", row)->text(), control<QLabel>("LVehTotal", row)->text()});
        }
        for (const ForceBox& countBox : kForceBoxes)
            figures.push_back(box(std::string(countBox.Name).c_str())->text());
        for (const char* name :
            {"tbVehicles", "tbInfantry", "tbAmmunition", "tbLeaders", "tbTotal", "tbMaximum", "tbTitle", "tbLimit"})
            figures.push_back(box(name)->text());
        figures.push_back(text("LRemaining"));
        return figures;
    }

    void close()
    {
        window->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(ForceFileTest, TheVehiclesPageCountsEachDesignsExactPoints)
{
    open();
    EXPECT_EQ(text("LVehicleFile"), "Vehicles from ARMY.TK2");
    auto* first = control<QComboBox>("cboVehicle", 1);
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->itemText(0), "None");
    EXPECT_EQ(first->itemText(2), "Raider");
    organize();
    // 2 x 489.90 = 979.80 shown 979; the Warhound 133; Vehicles 1,112.80 shown 1112.
    EXPECT_EQ(control<QLabel>("LVehPoints", 1)->text(), "489");
    EXPECT_EQ(control<QLabel>("LVehTotal", 1)->text(), "979");
    EXPECT_EQ(control<QLabel>("LVehTotal", 12)->text(), "133");
    // Infantry 4 x 20, ammo 1 x 3 x 30, leaders 6: 1,112.80 + 80 + 90 + 6 = 1,288.80, allowing 6.
    EXPECT_EQ(box("tbVehicles")->text(), "1112");
    EXPECT_EQ(box("tbTotal")->text(), "1288");
    EXPECT_EQ(box("tbMaximum")->text(), "6");
    EXPECT_EQ(text("LRemaining"), "211.20 points left");
    // The limit is compared with the exact total: 1,288 is 0.80 short.
    type(box("tbLimit"), "1288");
    EXPECT_EQ(text("LRemaining"), "over by 0.80");

    // A count follows at once; emptied, it counts nothing, and leaving it says so.
    type(control<QLineEdit>("tbVehAmt", 1), "3");
    EXPECT_EQ(box("tbVehicles")->text(), "1602"); // 3 x 489.90 + 133 = 1,602.70
    type(control<QLineEdit>("tbVehAmt", 1), "");
    EXPECT_EQ(box("tbVehicles")->text(), "133");
    EXPECT_TRUE(messages.messages().empty());
    leave();
    EXPECT_EQ(messages.texts(), QStringList {"'' is not a valid integer value."});
    // So does a count too large to convert, typed digit by digit: nothing is said until the box is left.
    messages.clear();
    type(control<QLineEdit>("tbVehAmt", 1), "99999999999");
    EXPECT_EQ(box("tbVehicles")->text(), "133");
    EXPECT_EQ(control<QLabel>("LVehTotal", 1)->text(), "0");
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    type(box("tbTitle"), "Company B");
    EXPECT_EQ(messages.texts(), QStringList {"'99999999999' is not a valid integer value."});
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(ForceFileTest, WithNoVehicleFileToReadThePageSaysWhyAndCountsNothing)
{
    for (const std::string& file : {std::string("*"), dir.file("GONE.TK2")}) {
        state.VehicleFileName = file;
        open();
        EXPECT_EQ(text("LVehicleFile"),
            file == "*" ? "No vehicle file is selected, so no vehicles are offered."
                        : "GONE.TK2 cannot be read (File not found.), so no vehicles are offered.");
        EXPECT_EQ(control<QComboBox>("cboVehicle", 1)->count(), 1);
        type(control<QLineEdit>("tbVehAmt", 1), "5");
        EXPECT_EQ(box("tbVehicles")->text(), "0");
        EXPECT_TRUE(messages.messages().empty()) << file;
        close();
        messages.clear();
    }
}

TEST_F(ForceFileTest, ASavedForceOpensAgainWithTheSameLinesBoxesTotalsAndLimit)
{
    open();
    organize();
    type(box("tbHASG"), "02"); // a smoke box takes any character, and is kept as it stands
    type(box("tbHASR"), "1");
    leave();
    messages.clear();
    dialogs.answers = {dir.file("COMPANY")};
    press("pbSave");
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(box("tbAmmunition")->text(), "110"); // 90 + 2 x 1 x 10 of smoke
    const std::vector<QString> before = shown();
    const std::string saved = dir.file("COMPANY.TKF");
    ASSERT_TRUE(fs::exists(saved));
    expectMatchesSchema(saved, "ground-force");
    EXPECT_EQ(text("LFile"), "Kept in COMPANY.TKF");
    const GroundForce kept = loadGroundForce(saved);
    EXPECT_EQ(kept.Vehicles[0], (VehicleLine {2, "Raider", 48990, 2}));
    EXPECT_EQ(kept.Boxes[*boxNamed("tbHASG")], "02");
    EXPECT_EQ(kept.Limit, 1500);
    close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty()) << "a saved force closes without a question";

    open();
    dialogs.answers = {saved};
    press("pbOpen");
    EXPECT_EQ(dialogs.asked.back().title, "Open Ground Force");
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(messages.messages().empty());
    close();
    EXPECT_TRUE(messages.messages().empty()) << "an opened force is no change";

    // A file whose smoke box holds no number (written by hand) opens as it stands; that category counts
    // nothing, and says so.
    GroundForce edited = kept;
    edited.Boxes[*boxNamed("tbHASG")] = "ab";
    saveGroundForce(saved, edited);
    open();
    dialogs.answers = {saved};
    press("pbOpen");
    EXPECT_EQ(box("tbHASG")->text(), "ab");
    EXPECT_EQ(box("tbAmmunition")->text(), "0");
    EXPECT_EQ(box("tbInfantry")->text(), "80");
    EXPECT_EQ(messages.texts(), QStringList {"'ab' is not a valid integer value."});
}

// A count that is no number cannot be counted, so a force holding one is refused on every way of saving it,
// before anything is written: its file stays as it was, the window stays open with the force unsaved, and
// every figure keeps its value (the category of the box too, as when the box is left).
TEST_F(ForceFileTest, ACountThatIsNoNumberIsRefusedBeforeAnythingIsWritten)
{
    enum class Save
    {
        Keys, // Ctrl+S
        DoneYes, // Done, and Yes to "Save changes?"
        SaveAs, // Save As to another file
    };
    using Typed = std::vector<std::pair<const char*, const char*>>;
    const struct
    {
        Typed typed;
        const char* refusal;
        Save how;
    } cases[] = {
        {{{"tbMA2", "2y"}}, "'2y' is not a valid integer value.", Save::Keys}, // leaving it counts nothing
        {{{"tbMA2", "2y"}}, "'2y' is not a valid integer value.", Save::DoneYes},
        {{{"tbHASG", "a"}}, "'a' is not a valid integer value.", Save::Keys}, // a smoke box takes letters
        {{{"tbMASR", "a"}}, "'a' is not a valid integer value.", Save::DoneYes},
        {{{"tbLA2", ""}}, "'' is not a valid integer value.", Save::SaveAs}, // an emptied box
        // Two billion heavy guns of two billion rounds each: more points than can be added up.
        {{{"tbHAHG", "2000000000"}, {"tbHAHR", "2000000000"}}, "Counts this large cannot be added up.", Save::Keys},
    };
    int run = 0;
    for (const auto& c : cases) {
        const std::string path = dir.file("FORCE" + std::to_string(++run) + ".TKF");
        const std::string other = dir.file("OTHER.TKF");
        open();
        organize();
        dialogs.answers = {path};
        press("pbSave");
        const std::string written = contentsOf(path);
        for (const auto& [name, text] : c.typed)
            type(box(name), QString::fromLatin1(text));
        leave();
        const std::vector<QString> before = shown();
        messages.clear();
        QStringList expected {QString::fromLatin1(c.refusal)};
        switch (c.how) {
        case Save::Keys:
            QTest::keyClick(box("tbTitle"), Qt::Key_S, Qt::ControlModifier);
            break;
        case Save::DoneYes:
            messages.answers = {Answer::Yes};
            press("pbDone");
            QCoreApplication::processEvents();
            expected.prepend("Save changes to Company?");
            break;
        case Save::SaveAs:
            dialogs.answers = {other};
            press("pbSaveAs");
            break;
        }
        EXPECT_EQ(messages.texts(), expected) << c.refusal;
        EXPECT_EQ(contentsOf(path), written) << c.refusal;
        EXPECT_FALSE(fs::exists(other)) << c.refusal;
        EXPECT_TRUE(window->isVisible()) << c.refusal;
        EXPECT_TRUE(window->isWindowModified()) << c.refusal;
        EXPECT_EQ(shown(), before) << c.refusal;
        messages.answers = {Answer::No};
        close();
        messages.clear();
    }
}

TEST_F(ForceFileTest, SavingCountsEveryCategoryAsTheFileWill)
{
    open();
    // Militia rifles count only when another infantry box is left, so the figure leaves them out ...
    type(box("tbMA2"), "3");
    leave();
    EXPECT_EQ(box("tbInfantry")->text(), "0");
    type(box("tbTitle"), "Rifles");
    dialogs.answers = {dir.file("RIFLES.TKF")};
    press("pbSaveAs");
    // ... until the force is saved: the file counts every box, and the window shows what it keeps.
    EXPECT_EQ(box("tbInfantry")->text(), "45");
    EXPECT_EQ(box("tbTotal")->text(), "45");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(zenthar::tool::runZrtool({"forces", dir.file("RIFLES.TKF"), "--csv"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("infantry,45\r\n"), std::string::npos) << out.str();
}

TEST_F(ForceFileTest, AChangedForceAsksBeforeItIsLost)
{
    open();
    close();
    EXPECT_TRUE(messages.messages().empty());
    open();
    type(box("tbLA1"), "2");
    type(box("tbTitle"), "Scouts");
    messages.answers = {Answer::Cancel};
    close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.texts(), QStringList {"Save changes to Scouts?"});
    messages.clear();
    messages.answers = {Answer::Yes};
    dialogs.answers = {dir.file("SCOUTS.TKF")};
    close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(loadGroundForce(dir.file("SCOUTS.TKF")).Boxes[*boxNamed("tbLA1")], "2");
}

// Two copies of the program on one force: B saves, then A, still showing the older force, saves too, by its
// keys and by Save As onto its own file.
TEST_F(ForceFileTest, AForceFileAnotherProgramChangedIsReplacedOnlyWhenThePlayerSaysSo)
{
    open();
    type(box("tbLA1"), "2");
    type(box("tbTitle"), "Strike Group");
    const std::string path = dir.file("Strike Group.TKF");
    dialogs.answers = {path};
    press("pbSave");
    GroundForce theirs = loadGroundForce(path);
    theirs.Boxes[*boxNamed("tbLA1")] = "7";
    saveGroundForce(path, theirs);

    type(box("tbLA2"), "4");
    const QString question = "Strike Group.TKF was changed by another program since it was opened here. Replace it "
                             "with the ground force on screen?";
    expectNoKeepsTheOtherProgramsFile(
        window.get(), messages, [&] { QTest::keyClick(box("tbLA2"), Qt::Key_S, Qt::ControlModifier); }, path, question,
        "Save changes to Strike Group?");
    // Save As onto the file it keeps asks the same; Yes writes the force on screen.
    messages.answers = {Answer::Yes};
    dialogs.answers = {path};
    press("pbSaveAs");
    EXPECT_EQ(messages.texts(), QStringList {question});
    GroundForce kept = loadGroundForce(path);
    EXPECT_EQ(kept.Boxes[*boxNamed("tbLA1")], "2");
    EXPECT_EQ(kept.Boxes[*boxNamed("tbLA2")], "4");
    messages.clear();
    type(box("tbLA2"), "5");
    press("pbSave");
    EXPECT_EQ(loadGroundForce(path).Boxes[*boxNamed("tbLA2")], "5");
    close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
}

// Ctrl+O, Ctrl+S and Ctrl+Shift+S, on every desktop (Qt gives Save As a key only on some).
TEST_F(ForceFileTest, TheFileKeysOpenSaveAndSaveAs)
{
    open();
    type(box("tbLA1"), "2");
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* title;
    } keys[] = {{Qt::Key_O, Qt::ControlModifier, "Open Ground Force"},
        {Qt::Key_S, Qt::ControlModifier, "Save Ground Force As"}, // never saved: Save asks for a name
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "Save Ground Force As"}};
    for (const auto& [key, modifiers, title] : keys) {
        messages.answers = {Answer::No}; // Open asks about the changed force first
        dialogs.answers = {std::nullopt};
        const std::size_t asked = dialogs.asked.size();
        QTest::keyClick(box("tbLA1"), key, modifiers);
        ASSERT_EQ(dialogs.asked.size(), asked + 1) << title;
        EXPECT_EQ(dialogs.asked.back().title, title);
    }
}

TEST_F(ForceFileTest, AChangedOrMovedVehicleFileIsHandledAsForRosters)
{
    open();
    organize();
    dialogs.answers = {dir.file("COMPANY.TKF")};
    press("pbSave");
    close();
    // Since: the Warhound deleted; the Raider, now first, made dearer (one APSW more: 4 points).
    auto dearer = raider();
    dearer.APSW = "3";
    writeVehicleRecords(state.VehicleFileName, {dearer});
    // And the force moved away, with a copy of the vehicle file beside it.
    fs::create_directories(dir.path() / "mail");
    fs::copy_file(dir.file("COMPANY.TKF"), dir.file("mail/COMPANY.TKF"));
    GroundForce moved = loadGroundForce(dir.file("mail/COMPANY.TKF"));
    moved.VehicleFile.Path = "../vehicles/ARMY.TK2";
    saveGroundForce(dir.file("mail/COMPANY.TKF"), moved);
    fs::copy_file(state.VehicleFileName, dir.file("mail/ARMY.TK2"));

    open();
    messages.clear();
    dialogs.answers = {dir.file("mail/COMPANY.TKF")};
    press("pbOpen");
    EXPECT_EQ(state.VehicleFileName, dir.file("mail/ARMY.TK2"));
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {
            {MessageKind::Information, "Not found in ARMY.TK2, so its line shows None: Warhound (line 12)."}}));
    EXPECT_EQ(text("LChanges"),
        "Changed in ARMY.TK2 since the force was saved: line 1, Raider, is now at position 1; line 1 counts 493.90 "
        "points each (was 489.90); line 12, Warhound, was not found.");
    EXPECT_EQ(control<QComboBox>("cboVehicle", 12)->currentText(), "None");
    // 2 x 493.90 = 987.80, shown 987.
    EXPECT_EQ(box("tbVehicles")->text(), "987");

    // Nowhere to be found: the player is asked, and may cancel.
    fs::remove(dir.file("mail/ARMY.TK2"));
    messages.clear();
    dialogs.answers = {dir.file("mail/COMPANY.TKF"), std::nullopt};
    messages.answers = {Answer::No};
    press("pbOpen");
    EXPECT_EQ(dialogs.asked.back().title, "Find the vehicle file ARMY.TK2");
    EXPECT_EQ(messages.texts().back(), "COMPANY.TKF was not opened: its vehicle file ARMY.TK2 was not found.");
}

TEST_F(ForceFileTest, CopyAsTextGivesTheForceAsText)
{
    open();
    organize();
    QApplication::clipboard()->clear();
    press("pbCopyText");
    EXPECT_EQ(QApplication::clipboard()->text(),
        "Company (ground force) 1,288.80 of 1,500 points\n"
        "Vehicles 1,112.80\n"
        "  2 x Raider (size 4, GEV, Slow), 489.90 each = 979.80\n"
        "  1 x Warhound (size 3, Tracked, Fast), 133.00 each = 133.00\n"
        "Infantry 80\n"
        "  4 x Rifle, line, 20 each = 80\n"
        "Ammo 90\n"
        "  Medium Artillery HEF: 1 gun x 3 rounds, 30 each = 90\n"
        "Leaders 6\n"
        "  1 x Blue leader, rating 1, 6 each = 6\n"
        "Maximum Points 6\n");
    // A box that holds no number stops it, as leaving the box would.
    type(box("tbHASR"), "x");
    QApplication::clipboard()->clear();
    messages.clear();
    press("pbCopyText");
    EXPECT_EQ(messages.texts(), QStringList {"'x' is not a valid integer value."});
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    EXPECT_EQ(box("tbAmmunition")->text(), "90") << "the category keeps its figure";
    // So do counts too large to add up.
    type(box("tbHASR"), "2000000000");
    type(box("tbHASG"), "2000000000");
    messages.clear();
    press("pbCopyText");
    EXPECT_EQ(messages.texts(), QStringList {"Counts this large cannot be added up."});
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

#ifdef ZENTHAR_SAMPLE_FORCE_FILES
TEST(ForceFileSample, TheSampleForceShowsTheTotalsZrtoolGives)
{
    TempDir dir;
    fs::copy_file(ZENTHAR_SAMPLE_FORCE_FILES "/COMPANY.TKF", dir.file("COMPANY.TKF"));
    fs::copy_file(ZENTHAR_SAMPLE_VEHICLE_FILES "/ARMY.TK2", dir.file("ARMY.TK2"));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(zenthar::tool::runZrtool({"forces", dir.file("COMPANY.TKF"), "--csv"}, out, err), 0) << err.str();
    const auto value = [&](const std::string& row) {
        const std::string csv = out.str();
        const std::size_t at = csv.find("\n" + row + ",");
        EXPECT_NE(at, std::string::npos) << row;
        const std::size_t start = at + row.size() + 2;
        const std::string exact = csv.substr(start, csv.find('\r', start) - start);
        return QString::fromStdString(exact.substr(0, exact.find('.'))); // the window shows whole points
    };
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen.show();
    screen.openDocument(dir.file("COMPANY.TKF"));
    auto* force = qobject_cast<TfrmGroundForces*>(screen.toolWindow());
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(screen.state().VehicleFileName, dir.file("ARMY.TK2"));
    const std::pair<const char*, const char*> figures[] = {{"tbVehicles", "vehicles"}, {"tbInfantry", "infantry"},
        {"tbAmmunition", "ammo"}, {"tbLeaders", "leaders"}, {"tbTotal", "total"}, {"tbMaximum", "maximum_points"}};
    for (const auto& [box, row] : figures)
        EXPECT_EQ(childNamed<QLineEdit>(force, box)->text(), value(row)) << row;
    EXPECT_NE(value("vehicles"), "0");
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
}
#endif

} // namespace
