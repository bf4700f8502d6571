#include "EdittankTest.h"

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

// The vehicle editor: adding, saving and deleting designs, and the vehicle file's failures.
namespace {

TEST_F(EdittankTest, AddAndSaveAppendsTheDesignAndSavingAgainOverwritesIt)
{
    writeVehicles({warhound()});
    open();
    pick("cboSystem", "Warhound");
    click("pbAdd");
    EXPECT_FALSE(button("pbAdd")->isEnabled());
    EXPECT_TRUE(combo("cboSystem")->hasFocus());
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    EXPECT_EQ(nameList(), (QStringList {"Warhound"})); // nothing is in the file yet
    EXPECT_EQ(text("tbSize"), "3"); // a copy of the design shown
    // A name of 25 characters, one of them the name of a stored design: the box keeps the 20 a record stores.
    QTest::keyClicks(combo("cboSystem"), QStringLiteral("Warhound Mark II Extended"));
    pick("cboECM", "Enhanced");
    click("pbSave");

    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_TRUE(button("pbAdd")->isEnabled());
    EXPECT_EQ(std::filesystem::file_size(path), 3u * kVehicleRecordSize);
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Warhound", "Warhound Mark II Ext"}));
    // The list and the box show the name as the record holds it.
    EXPECT_EQ(nameList(), (QStringList {"Warhound", "Warhound Mark II Ext"}));
    EXPECT_EQ(choice("cboSystem"), "Warhound Mark II Ext");
    VehicleRecord expected = warhound();
    expected.Name = "Warhound Mark II Ext";
    expected.ECM = 2;
    EXPECT_EQ(stored(2), expected);
    EXPECT_EQ(stored(1), warhound());

    // Saved again, the design is overwritten where it stands.
    enter("tbStealth", "1");
    click("pbSave");
    EXPECT_EQ(std::filesystem::file_size(path), 3u * kVehicleRecordSize);
    EXPECT_EQ(stored(2).Stealth, "1");
    EXPECT_EQ(nameList().size(), 2);

    // A design added with no name is stored with an empty name.
    click("pbAdd");
    click("pbSave");
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Warhound", "Warhound Mark II Ext", ""}));
    EXPECT_EQ(nameList(), (QStringList {"Warhound", "Warhound Mark II Ext", ""}));
}

TEST_F(EdittankTest, SaveAndDeleteWriteOnlyIntoTheFileAtItsName)
{
    namespace fs = std::filesystem;
    writeVehicles({warhound(), raider()});
    open();
    pick("cboSystem", "Warhound");
    enter("tbStealth", "1");
    const std::string moved = dir.file("MOVED.TK2");
    std::string held = fileBytes(); // what the editor holds open
    for (const char* action : {"pbSave", "pbDelete"}) {
        // A backup restored in its place while the editor holds it.
        fs::rename(path, moved);
        writeVehicles({raider()});
        const std::string replacement = fileBytes();
        messages.clear();
        click(action);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("The file was changed by another program.")})) << action;
        EXPECT_EQ(fileBytes(), replacement) << action;
        EXPECT_EQ(contentsOf(moved), held) << action;
        EXPECT_EQ(text("tbStealth"), "1") << action;
        EXPECT_EQ(choice("cboSystem"), "Warhound") << action;
        EXPECT_EQ(nameList(), QStringList {"Raider"}) << action;
        fs::remove(moved);
        held = replacement; // taken up in its place
    }
    // The file at the name now is the editor's, and it has no Warhound: Save appends the design.
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Raider", "Warhound"}));
    EXPECT_EQ(stored(1), raider());
    EXPECT_EQ(stored(2).Stealth, "1");

    // Deleted: nothing comes back at the name, and every later write says so.
    fs::remove(path);
    for (const char* action : {"pbDelete", "pbSave", "pbSave"}) {
        messages.clear();
        click(action);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")})) << action;
        EXPECT_FALSE(fs::exists(path)) << action;
        EXPECT_EQ(text("tbStealth"), "1") << action;
        EXPECT_EQ(choice("cboSystem"), "Warhound") << action;
    }
    // A backup put back, without the design: the next Save finds the file and appends the design there.
    writeVehicles({raider()});
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Raider", "Warhound"}));
    EXPECT_EQ(stored(1), raider());
}

TEST_F(EdittankTest, TheNameBoxTakesOnlyANameTheRecordStores)
{
    writeVehicles({warhound()});
    open();
    pick("cboSystem", "Warhound");
    expectNameBoxTakesOnlyStorableNames(combo("cboSystem"));
    typeText(combo("cboSystem")->lineEdit(), QStringLiteral("Tank \u20AC\u03A9\u4E2D"));
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Name, "Tank \u20AC");
    EXPECT_EQ(choice("cboSystem"), QStringLiteral("Tank \u20AC"));
}

TEST_F(EdittankTest, ARenamedDesignIsOverwrittenAndListedUnderItsNewName)
{
    writeVehicles({warhound(), raider()});
    open();
    pick("cboSystem", "Warhound");
    // Names need not be unique: typing the other design's name neither loads that design nor saves there.
    QComboBox* names = combo("cboSystem");
    names->setFocus();
    names->lineEdit()->selectAll();
    QTest::keyClicks(names, QStringLiteral("Raider"));
    enter("tbStealth", "1");
    EXPECT_EQ(text("tbSize"), "3");
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Raider", "Raider"}));
    EXPECT_EQ(nameList(), (QStringList {"Raider", "Raider"}));
    EXPECT_EQ(choice("cboSystem"), "Raider");
    EXPECT_EQ(stored(1).Size, "3");
    EXPECT_EQ(stored(1).Stealth, "1");
    EXPECT_EQ(stored(2), raider());
}

TEST_F(EdittankTest, ARefusedSaveShowsItsMessageAndWritesNothing)
{
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"a gun and a missile on size 1",
            [this] {
                pick("cboWeapons1", "RFAC/1");
                pick("cboMissile1", "GMS/L");
            },
            "Vehicle is carrying too many weapons."},
        {"command on size 1", [this] { toggle("cbCommand"); }, "Vehicle is carrying too much equipment."},
        {"both",
            [this] {
                pick("cboWeapons1", "RFAC/1");
                pick("cboMissile1", "GMS/L");
                toggle("cbCommand");
            },
            "Vehicle is carrying too many weapons and too much equipment."},
    };
    writeVehicles({bareHull()});
    const std::string before = fileBytes();
    for (const Case& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", "Hull");
        c.act();
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.message)})) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
    }

    // A design begun by Add and refused keeps Add disabled.
    messages.clear();
    open();
    pick("cboSystem", "Hull");
    click("pbAdd");
    toggle("cbCommand");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Vehicle is carrying too much equipment.")}));
    EXPECT_FALSE(button("pbAdd")->isEnabled());
    EXPECT_EQ(fileBytes(), before);

    // No APSW at all counts as one, in the box and in the record.
    messages.clear();
    open();
    pick("cboSystem", "Hull");
    enter("tbAPSW", "0");
    EXPECT_EQ(text("tbTVP"), "2"); // 4 points cheaper
    EXPECT_EQ(text("tbCapacity"), "6");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(text("tbAPSW"), "1");
    EXPECT_EQ(stored(1).APSW, "1");
}

TEST_F(EdittankTest, SaveAndDeleteWithoutACurrentDesignAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> before;
        const char* last;
    };
    // A fresh window on a file without designs has none to load; after a delete the design shown is no
    // longer in the file; one begun by Add is not in it yet.
    const Case cases[] = {{"save in a fresh window", {}, "pbSave"}, {"delete in a fresh window", {}, "pbDelete"},
        {"save after a delete", {"pbDelete"}, "pbSave"}, {"delete after a delete", {"pbDelete"}, "pbDelete"},
        {"delete of a design only begun", {"pbAdd"}, "pbDelete"}};
    for (const Case& c : cases) {
        if (c.before.empty())
            writeVehicles({});
        else
            writeVehicles({warhound(), raider()});
        open();
        if (!c.before.empty())
            pick("cboSystem", "Warhound");
        for (const char* name : c.before)
            click(name);
        const std::string before = fileBytes();
        messages.clear();
        click(c.last);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("No vehicle selected.")})) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
    }
}

TEST_F(EdittankTest, DeleteRemovesTheDesignAndLeavesItOnTheScreen)
{
    writeVehicles({warhound(), raider(), overgunned()});
    open();
    click("pbAdd");
    pick("cboSystem", "Raider");
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Warhound", "Overgunned"}));
    EXPECT_EQ(nameList(), (QStringList {"Warhound", "Overgunned"}));
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    EXPECT_EQ(text("tbSize"), "4");
    EXPECT_EQ(choice("cboWeapons1"), "MDC/3");
    EXPECT_EQ(text("tbTVP"), "489");
    EXPECT_FALSE(button("pbAdd")->isEnabled());

    // Another design chosen can be deleted in turn, and saving re-enables Add.
    pick("cboSystem", "Warhound");
    click("pbSave");
    EXPECT_TRUE(button("pbAdd")->isEnabled());
    click("pbDelete");
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Overgunned"}));
}

TEST_F(EdittankTest, AFileThatCannotBeOpenedIsReportedOnceAndRefusesSaveAndDelete)
{
    open();
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
    EXPECT_TRUE(nameList().isEmpty());
    // Nothing is evaluated: the Information box keeps its initial texts.
    EXPECT_EQ(figures(), (Figures {"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    click("pbAdd");
    click("pbSave");
    click("pbDelete");
    EXPECT_EQ(messages.messages(),
        (Messages {errorBox("File not found."), errorBox("File not found."), errorBox("File not found.")}));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Shown again, the window tries the file again.
    writeVehicles({warhound()});
    messages.clear();
    window->hide();
    window->show();
    EXPECT_EQ(nameList(), (QStringList {"Warhound"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, AWriteProtectedFileListsLoadsAndPrintsButSaveAndDeleteWriteNothing)
{
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord mule = bareHull();
    mule.Name = "Mule";
    writeVehicles({mule, warhound()});
    const std::string before = fileBytes();
    // The file system refuses to open the file for writing, as a write-protected file or medium does for
    // every user (chmod alone would not stop root).
    files.denyWriting();
    window = std::make_unique<TfrmEditTank>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path) + "[*] (read-only)");
    EXPECT_EQ(nameList(), (QStringList {"Mule", "Warhound"}));
    EXPECT_EQ(choice("cboSystem"), "Mule");
    pick("cboSystem", "Warhound");
    EXPECT_EQ(text("tbSize"), "3");
    EXPECT_EQ(text("tbTVP"), "133");
    EXPECT_TRUE(messages.messages().empty());

    click("pbSave");
    click("pbDelete");
    click("pbAdd");
    click("pbSave");
    EXPECT_EQ(messages.messages(), Messages(3, errorBox("File access denied.")));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(nameList(), (QStringList {"Mule", "Warhound"}));

    messages.clear();
    pick("cboSystem", "Mule");
    click("pbPrint"); // an unarmed design needs no weapons file
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

// A save or a delete whose file operation fails on the way reports the failure and leaves the file as it was.
TEST_F(EdittankTest, ASaveOrDeleteWhoseFileOperationFailsReportsItAndLeavesTheFile)
{
    using zenthar::records::FileError;
    using zenthar::records::FileErrorCause;
    struct Case
    {
        const char* button;
        FileStep step;
        FileErrorCause cause;
        const char* message;
    };
    const Case cases[] = {
        {"pbSave", FileStep::Write, FileErrorCause::DiskFull, "Disk full."},
        {"pbDelete", FileStep::Read, FileErrorCause::Other, "I/O error 5."},
        {"pbDelete", FileStep::Write, FileErrorCause::DiskFull, "Disk full."},
        {"pbDelete", FileStep::Rename, FileErrorCause::Other, "I/O error 5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " failing at step " + std::to_string(static_cast<int>(c.step)));
        VehicleRecord mule = bareHull();
        mule.Name = "Mule";
        writeVehicles({mule, warhound()});
        const std::string before = fileBytes();
        FailingFileSystem failing;
        ToolContext onFailing {state, messages, printer, failing, &timeOfDayNow};
        window = std::make_unique<TfrmEditTank>(onFailing);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        pick("cboSystem", "Warhound");
        messages.clear();

        failing.failAt(c.step, failing.count(c.step) + 1, FileError(c.cause, 5));
        click(c.button);
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.message)}));
        EXPECT_EQ(fileBytes(), before);
        window.reset();
        messages.clear();
    }
}

TEST_F(EdittankTest, TheFileIsOpenWhileTheWindowIsShown)
{
    writeVehicles({warhound(), raider()});
    window = std::make_unique<TfrmEditTank>(context);
    EXPECT_EQ(openHandlesOn(path), 0);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(openHandlesOn(path), 1);
    pick("cboSystem", "Raider");
    click("pbDelete");
    EXPECT_EQ(openHandlesOn(path), 1);

    click("pbDone");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(nameList().isEmpty());
    EXPECT_EQ(openHandlesOn(path), 0);

    // The window's close box closes it too, and a window destroyed while shown lets its file go.
    window->show();
    EXPECT_EQ(openHandlesOn(path), 1);
    window->close();
    EXPECT_EQ(openHandlesOn(path), 0);
    window->show();
    window.reset();
    EXPECT_EQ(openHandlesOn(path), 0);
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
}

// The editor shows Longbow, the second design, with its stealth changed; meanwhile another program changes
// the file. Save and Delete then write nothing over a design the editor did not load: the first says "The
// file was changed by another program." and finds Longbow where it is now, or, where the file no longer
// holds Longbow as loaded, keeps the design as a new one; the second goes ahead there. Every other design
// stays byte for byte.
TEST_F(EdittankTest, ASaveOrDeleteAfterAnotherProgramChangedTheFileOverwritesNothing)
{
    const VehicleRecord alpha = raider("Alpha");
    VehicleRecord longbow = warhound();
    longbow.Name = "Longbow";
    const VehicleRecord picket = raider("Picket");
    VehicleRecord otherLongbow = longbow; // Longbow as another program saved it
    otherLongbow.Armor = "3";
    VehicleRecord edited;
    edited.Name = "Edited"; // stands for the design shown
    struct Case
    {
        const char* what;
        const char* action;
        std::function<void(const std::string& path)> meanwhile;
        std::vector<VehicleRecord> after; // the file after the second click
    };
    const auto replaceWith = [](std::vector<VehicleRecord> designs) {
        return [designs](const std::string& path) {
            // A copy put in the file's place, as a backup restored or a sync program does.
            const std::string copy = path + ".copy";
            writeVehicleRecords(copy, designs);
            std::filesystem::rename(copy, path);
        };
    };
    const auto another = [](const std::function<void(VehicleFile&)>& change) {
        return [change](const std::string& path) {
            VehicleFile other;
            other.open(path);
            change(other);
        };
    };
    const std::vector<Case> cases = {
        {"a reordered copy", "pbSave", replaceWith({longbow, alpha, picket}), {edited, alpha, picket}},
        {"Alpha deleted", "pbSave", another([](VehicleFile& f) { f.remove(1); }), {edited, picket}},
        {"Longbow saved with other figures", "pbSave",
            another([otherLongbow](VehicleFile& f) { f.write(2, otherLongbow); }),
            {alpha, otherLongbow, picket, edited}},
        {"Longbow twice in a copy", "pbSave", replaceWith({longbow, picket, longbow}),
            {longbow, picket, longbow, edited}},
        {"a reordered copy", "pbDelete", replaceWith({longbow, alpha, picket}), {alpha, picket}},
        {"Alpha deleted", "pbDelete", another([](VehicleFile& f) { f.remove(1); }), {picket}},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.action) + " after " + c.what;
        writeVehicles({alpha, longbow, picket});
        open();
        pick("cboSystem", "Longbow");
        enter("tbStealth", "1");
        c.meanwhile(path);
        QStringList before;
        for (const std::string& name : storedNames())
            before << QString::fromStdString(name);
        const std::string bytesBefore = fileBytes();
        messages.clear();
        click(c.action);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("The file was changed by another program.")})) << where;
        EXPECT_TRUE(fileBytes() == bytesBefore) << where << ": the first click wrote";
        EXPECT_EQ(nameList(), before) << where;
        EXPECT_EQ(choice("cboSystem"), "Longbow") << where;
        EXPECT_EQ(text("tbStealth"), "1") << where;

        messages.clear();
        click(c.action);
        const char* done = c.action == std::string("pbSave") ? "Record saved." : "Record deleted.";
        EXPECT_EQ(messages.messages(), (Messages {informationBox(done)})) << where;
        ASSERT_EQ(storedNames().size(), c.after.size()) << where;
        for (std::uint32_t k = 1; k <= c.after.size(); ++k) {
            const VehicleRecord& expected = c.after[k - 1];
            if (expected.Name == "Edited") {
                EXPECT_EQ(stored(k).Name, "Longbow") << where << ", design " << k;
                EXPECT_EQ(stored(k).Stealth, "1") << where << ", design " << k;
            } else {
                EXPECT_EQ(stored(k), expected) << where << ", design " << k;
            }
        }
        window->close();
        window.reset();
    }
}

} // namespace
