#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "support/ModalBoxes.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/Clock.h"
#include "ui/PagePrinter.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/VehicleRecord.h"
#include "vehicles/windows/Edittank.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

namespace {

using Messages = std::vector<RecordingMessageSink::Message>;

RecordingMessageSink::Message question(const char* text)
{
    return {MessageKind::Question, QString::fromLatin1(text)};
}

class UnsavedVehicleTest : public ToolWindowTest
{
protected:
    // Order matters: path is initialised from dir, and window, declared last, is destroyed first,
    // while the directory still exists.
    TempDir dir;
    std::string path = dir.file("ARMY.TK2");
    std::unique_ptr<TfrmEditTank> window;

    UnsavedVehicleTest() { state.VehicleFileName = path; }

    // Opens the file afresh on each call, so the answer comes from the disk and not from the
    // window's controls. Position 1 is the first design, since the header record sits before it.
    VehicleRecord stored(std::uint32_t position) const
    {
        VehicleFile file;
        file.open(path);
        return file.read(position);
    }
    std::vector<std::string> storedNames() const
    {
        VehicleFile file;
        file.open(path);
        return file.listNames();
    }

    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    QString name() { return childNamed<QComboBox>(window.get(), "cboSystem")->currentText(); }
    void click(const char* name) { QTest::mouseClick(childNamed<QPushButton>(window.get(), name), Qt::LeftButton); }

    // Picks a design in the name list with the mouse, whether or not the pick goes through.
    void pickDesign(const char* design)
    {
        auto* list = childNamed<QComboBox>(window.get(), "cboSystem");
        const int index = list->findText(QString::fromLatin1(design));
        // A name not in the list gives index -1. The fatal assertion leaves only this helper, so
        // the calling test carries on with nothing picked.
        ASSERT_GE(index, 0) << design;
        pickWithMouse(list, index);
    }

    // Replaces the box's text as a user would: click, select all, type. Moving the focus to
    // another control then ends the edit in the box without pressing anything.
    void enter(const char* name, const char* keys)
    {
        QLineEdit* edit = box(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(keys));
        childNamed<QPushButton>(window.get(), "pbPrint")->setFocus(Qt::TabFocusReason);
    }

    // Warhound loaded, its size changed from 3 to 4 and not saved.
    void changeWarhound()
    {
        // Rewriting the file puts size 3 back, so a case that saved 4 cannot leak into the next
        // one.
        writeVehicleRecords(path, {warhound(), raider()});
        window = openWindow<TfrmEditTank>();
        pickDesign("Warhound");
        enter("tbSize", "4");
        messages.clear();
    }
};

} // namespace

TEST_F(UnsavedVehicleTest, EveryWayOfDiscardingAChangedDesignAsksAndCancelKeepsIt)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"another design picked", [this] { pickDesign("Raider"); }},
        {"Done", [this] { click("pbDone"); }},
        {"the window closed", [this] { window->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changeWarhound();
        messages.answers = {Answer::Cancel};
        c.act();
        EXPECT_EQ(messages.messages(), (Messages {question("Save changes to Warhound?")}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(name(), "Warhound");
        EXPECT_EQ(box("tbSize")->text(), "4");
        EXPECT_EQ(stored(1).Size, "3");

        // Still the current design: Save stores it where it stands.
        messages.clear();
        click("pbSave");
        EXPECT_EQ(messages.texts(), QStringList {"Record saved."});
        EXPECT_EQ(stored(1).Size, "4");
        // A save that lost track of the position could append a second Warhound; two names show
        // that it overwrote record 1.
        EXPECT_EQ(storedNames(), (std::vector<std::string> {"Warhound", "Raider"}));
    }
}

// The title shows the platform's mark of unsaved changes exactly while the design differs from the file's.
TEST_F(UnsavedVehicleTest, TheTitleMarksAChangedDesignUntilItIsSavedOrPutBack)
{
    changeWarhound();
    EXPECT_TRUE(window->isWindowModified());
    enter("tbSize", "3"); // as the file holds it
    EXPECT_FALSE(window->isWindowModified());
    enter("tbSize", "4");
    EXPECT_TRUE(window->isWindowModified());
    click("pbSave");
    EXPECT_EQ(messages.texts(), QStringList {"Record saved."});
    EXPECT_FALSE(window->isWindowModified());

    QLineEdit* typed = childNamed<QComboBox>(window.get(), "cboSystem")->lineEdit();
    typed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(typed, Qt::Key_End);
    QTest::keyClicks(typed, QStringLiteral(" II"));
    EXPECT_TRUE(window->isWindowModified()) << "a name typed over";
    messages.answers = {Answer::No};
    pickDesign("Raider");
    EXPECT_FALSE(window->isWindowModified()) << "another design loaded";
}

TEST_F(UnsavedVehicleTest, YesSavesNoLetsGoAndEitherGoesOn)
{
    changeWarhound();
    messages.answers = {Answer::Yes};
    pickDesign("Raider");
    EXPECT_EQ(messages.texts(), QStringList({"Save changes to Warhound?", "Record saved."}));
    EXPECT_EQ(stored(1).Size, "4");
    EXPECT_EQ(name(), "Raider");
    EXPECT_EQ(box("tbSize")->text(), "4"); // Raider's own size

    // Starts again from a stored size of 3; otherwise the 4 saved by Yes would hide whether No
    // stored anything.
    changeWarhound();
    messages.answers = {Answer::No};
    click("pbDone");
    EXPECT_EQ(messages.texts(), QStringList({"Save changes to Warhound?"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(1).Size, "3");
}

TEST_F(UnsavedVehicleTest, YesWhoseSaveIsRefusedKeepsTheWindowAndTheDesign)
{
    // Raider carries 6 weapons on size 4 and is 10 capacity short: its Save is refused.
    writeVehicleRecords(path, {warhound(), raider()});
    window = openWindow<TfrmEditTank>();
    pickDesign("Raider");
    enter("tbStealth", "0");
    // Taken after the edit, yet still holding stealth 1, because entering a value does not touch
    // the file.
    const VehicleRecord before = stored(2);
    // Both acts run in one window without reloading: after the first refusal the design must still
    // count as changed, or Done would ask nothing.
    for (const char* act : {"pick", "Done"}) {
        SCOPED_TRACE(act);
        messages.clear();
        messages.answers = {Answer::Yes};
        // act is a const char*, so comparing it with a literal directly would compare addresses;
        // the std::string makes it compare text.
        if (act == std::string("pick"))
            pickDesign("Warhound");
        else
            click("pbDone");
        EXPECT_EQ(messages.messages(),
            (Messages {question("Save changes to Raider?"),
                {MessageKind::Error, "Vehicle is carrying too many weapons and too much equipment."}}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(name(), "Raider");
        EXPECT_EQ(box("tbStealth")->text(), "0");
        EXPECT_EQ(stored(2), before);
    }
}

TEST_F(UnsavedVehicleTest, NothingChangedAsksNothing)
{
    const std::vector<zenthar::vehicles::VehicleRecord> twoDesigns {warhound(), raider()};
    const struct
    {
        const char* what;
        std::vector<zenthar::vehicles::VehicleRecord> file;
        std::function<void()> act;
    } cases[] = {
        // A file with designs opens on the first, loaded and current: only an empty file leaves none.
        {"no design current, nothing typed", {}, [] {}},
        {"a design loaded and another picked", twoDesigns,
            [this] {
                pickDesign("Warhound");
                pickDesign("Raider");
            }},
        {"the changes saved", twoDesigns,
            [this] {
                pickDesign("Warhound");
                enter("tbSize", "4");
                click("pbSave");
            }},
        {"a new design begun and left as it began", twoDesigns,
            [this] {
                pickDesign("Warhound");
                click("pbAdd");
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeVehicleRecords(path, c.file);
        window = openWindow<TfrmEditTank>();
        c.act();
        messages.clear();
        click("pbDone");
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(messages.messages().empty());
    }
}

// A design worked on while none is current (a new file, after a Delete) is asked about before it is lost,
// as a changed design is: Yes saves it as a new design at the end of the file, No lets it go.
TEST_F(UnsavedVehicleTest, ADesignWorkedOnWithNoneCurrentIsAskedAboutBeforeItIsLost)
{
    struct Case
    {
        const char* what;
        std::vector<zenthar::vehicles::VehicleRecord> file;
        bool deleteFirst;
        Answer answer;
        std::function<void()> leave;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"a new file, Done, Yes", {}, false, Answer::Yes, [this] { click("pbDone"); }, {"Newtank"}},
        {"a new file, the close box, No", {}, false, Answer::No, [this] { window->close(); }, {}},
        {"after a Delete, another design picked, Yes", {warhound(), raider()}, true, Answer::Yes,
            [this] { pickDesign("Raider"); }, {"Raider", "Newtank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeVehicleRecords(path, c.file);
        window = openWindow<TfrmEditTank>();
        if (c.deleteFirst)
            click("pbDelete");
        auto* name = childNamed<QComboBox>(window.get(), "cboSystem");
        name->lineEdit()->setFocus();
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), "Newtank");
        enter("tbArmor", "3");
        messages.clear();
        messages.answers = {c.answer};
        c.leave();
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages().front(), question("Save changes to Newtank?"));
        EXPECT_EQ(storedNames(), c.stored);
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(stored(static_cast<std::uint32_t>(c.stored.size())).Armor, "3");
        }
    }
}

// Yes checks the design as leaving the box being typed in makes it, whichever way the question came: the
// window had lost the activation to the question's box or to the main window first, so no focus moved
// out of the box. Size 2 is too small for Warhound's equipment: the save check refuses it, and nothing is
// written.
TEST(UnsavedVehicleWithRealBoxes, YesChecksTheDesignAsLeavingTheBoxMakesIt)
{
    enum class Way
    {
        CloseBox,
        AnotherTool,
        Exit,
    };
    for (const Way way : {Way::CloseBox, Way::AnotherTool, Way::Exit}) {
        TempDir dir;
        CurrentDirectory inDir(dir.path());
        const std::string path = dir.file("ARMY.TK2");
        writeVehicleRecords(path, {warhound(), raider()});
        const std::string before = contentsOf(path);
        BoxMessageSink boxes;
        PdfPagePrinter printer {QStringLiteral("unused.pdf")};
        auto screen = std::make_unique<TZRScreen>(
            boxes, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &zenthar::app::createToolWindow);
        screen->show();
        screen->state().VehicleFileName = path;
        actionNamed(screen.get(), "DesignVehicles1")->trigger();
        auto* editor = qobject_cast<TfrmEditTank*>(screen->toolWindow());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        QLineEdit* size = childNamed<QLineEdit>(editor, "tbSize");
        size->setFocus(Qt::MouseFocusReason);
        size->selectAll();
        QTest::keyClicks(size, "2");

        QStringList seen;
        const BoxWatchdog watchdog;
        const BoxAnswerer answerer([&](QMessageBox* box) {
            seen << box->text();
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        if (way == Way::CloseBox) {
            editor->close();
        } else {
            screen->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&screen] { return QApplication::activeWindow() == screen.get(); }));
            actionNamed(screen.get(), way == Way::Exit ? "mnuExit" : "mnuRollDice")->trigger();
        }
        const int w = static_cast<int>(way);
        EXPECT_EQ(seen, QStringList({"Save changes to Warhound?", "Vehicle is carrying too much equipment."})) << w;
        EXPECT_TRUE(contentsOf(path) == before) << w << ": the file changed";
        // The refused save keeps the editor and its design.
        EXPECT_EQ(screen->toolWindow(), editor) << w;
        EXPECT_TRUE(editor->isVisible()) << w;
        EXPECT_EQ(size->text(), "2") << w;
    }
}
