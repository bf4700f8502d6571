#include "EditshipTest.h"

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using namespace zenthar::testing;

// The ship editor: adding, saving and deleting classes, and the ship file's failures.
namespace {

TEST_F(EditshipTest, AddNameDesignAndSaveAppendsTheClass)
{
    writeShips({valiant()});
    open();
    click("pbAdd");
    EXPECT_FALSE(childNamed<QPushButton>(window.get(), "pbAdd")->isEnabled());
    EXPECT_TRUE(combo("cboShip")->hasFocus());
    QTest::keyClicks(combo("cboShip"), QStringLiteral("Vanguard"));
    EXPECT_EQ(choice("cboShip"), "Vanguard");
    pick("tbWeapon1", "C Battery");
    enter("tbArc1", "2");
    enter("tbAmt1", "3");
    enter("tbThrust", "2");
    // A new warship with FTL drive and 3 C Batteries of 2 arcs: capacity 3, mass 6; cost 12 for the
    // batteries, 12 hull, 6 drive and 3 thrust.
    const Figures shown = figures();
    EXPECT_EQ(shown, (Figures {"Escort", "6", "3", "3", "0", "33"}));
    click("pbSave");

    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(std::filesystem::file_size(path), 3u * kShipRecordSize);
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Vanguard"}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Vanguard"}));
    EXPECT_TRUE(childNamed<QPushButton>(window.get(), "pbAdd")->isEnabled());
    const ShipRecord saved = stored(2);
    EXPECT_EQ(saved.Weapons[0], (WeaponLine {4, 2, 3}));
    EXPECT_EQ(saved.Thrust, 2);
    EXPECT_EQ(QString::number(saved.Mass), shown[1]);
    EXPECT_EQ(QString::number(saved.Cost), shown[5]);

    // Saved again, the class is overwritten where it stands.
    enter("tbThrust", "3");
    click("pbSave");
    EXPECT_EQ(std::filesystem::file_size(path), 3u * kShipRecordSize);
    EXPECT_EQ(stored(2).Thrust, 3);
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Vanguard"}));
}

TEST_F(EditshipTest, AfterASaveAnActivationRereadsTheListAndKeepsTheDesign)
{
    writeShips({valiant(), trader()});
    open();
    pick("cboShip", "Valiant");
    enter("tbThrust", "6");
    QComboBox* ships = combo("cboShip");
    ships->setFocus();
    ships->lineEdit()->end(false);
    QTest::keyClicks(ships, QStringLiteral(" II"));
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Name, "Valiant II");

    // Meanwhile another class reaches the file.
    {
        ShipFile file;
        file.open(path);
        file.write(3, named("Late"));
    }
    reactivate();
    EXPECT_EQ(shipList(), (QStringList {"Valiant II", "Trader", "Late"}));
    EXPECT_EQ(choice("cboShip"), "Valiant II");
    EXPECT_EQ(text("tbThrust"), "6");
    EXPECT_EQ(choice("tbWeapon1"), "A Battery");

    // The same ship is still current.
    enter("tbThrust", "5");
    click("pbSave");
    EXPECT_EQ(stored(1).Thrust, 5);
    EXPECT_EQ(storedNames().size(), 3u);
}

TEST_F(EditshipTest, ARefusedSaveKeepsTheDesignAndWritesNothing)
{
    writeShips({valiant(), trader()});
    open();
    pick("cboShip", "Trader");
    pick("tbWeapon2", "A Battery");
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("This ship is equipped with an invalid weapon.")}));
    EXPECT_EQ(fileBytes(), before);

    reactivate();
    EXPECT_EQ(choice("tbWeapon2"), "A Battery");
    EXPECT_EQ(choice("cboType"), "Merchant");
    EXPECT_EQ(choice("cboShip"), "Trader");
}

TEST_F(EditshipTest, ACountAbove255CannotBeSaved)
{
    writeShips({valiant()});
    struct Case
    {
        const char* what;
        bool newClass; // begun by Add rather than picked
        const char* name;
        const char* typed;
    };
    // Of eleven digits typed the box keeps three: a count too large like any other, not an empty box.
    const Case cases[] = {
        {"amount 256 of a stored ship", false, "tbAmt1", "256"},
        {"eleven digits of thrust on a stored ship", false, "tbThrust", "99999999999"},
        {"eleven digits of fire control on a new class", true, "tbFireControl", "99999999999"},
    };
    const std::string before = fileBytes();
    for (const Case& c : cases) {
        messages.clear();
        open();
        if (c.newClass)
            click("pbAdd");
        else
            pick("cboShip", "Valiant");
        enter(c.name, QString::fromLatin1(c.typed));
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {errorBox("Values above 255 cannot be saved.")})) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
        // Only a successful save lets another class be begun.
        EXPECT_EQ(button("pbAdd")->isEnabled(), !c.newClass) << c.what;
    }
}

TEST_F(EditshipTest, SaveAndDeleteWithoutACurrentShipAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> clicks;
    };
    // A fresh window on an empty file has no ship current; a class begun but never saved is not in the
    // file, so there is nothing to delete.
    const Case cases[] = {{"save in a fresh window", {"pbSave"}}, {"delete in a fresh window", {"pbDelete"}},
        {"delete of a class only begun", {"pbAdd", "pbDelete"}}};
    for (const Case& c : cases) {
        if (c.clicks.size() == 1)
            writeShips({});
        else
            writeShips({valiant(), trader()});
        const std::string before = fileBytes();
        messages.clear();
        open();
        for (const char* button : c.clicks)
            click(button);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("No ship selected.")})) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
    }
}

TEST_F(EditshipTest, DeletingTheSecondOfThreeLeavesTheFirstAndThird)
{
    writeShips({valiant(), trader(), named("Third")});
    open();
    pick("cboShip", "Trader");
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Third"}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Third"}));
    // A new design, no ship current, and no name over it.
    EXPECT_TRUE(choice("cboShip").isEmpty());
    EXPECT_EQ(choice("cboType"), "Warship");
    EXPECT_EQ(text("tbThrust"), "0");
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
    messages.clear();
    click("pbDelete");
    EXPECT_EQ(messages.texts(), (QStringList {"No ship selected."}));
    EXPECT_EQ(storedNames().size(), 2u);
}

TEST_F(EditshipTest, AFileThatCannotBeListedIsReportedOnceAndRefusesSaveAndDelete)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* report;
    };
    const Case cases[] = {
        {"missing file", [](const std::string&) {}, "File not found."},
        {"file shorter than a record",
            [](const std::string& file) { std::ofstream(file, std::ios::binary) << "short"; },
            "Read beyond end of file."},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        c.make(path);
        const std::string before = fileState();
        messages.clear();
        open();
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.report)})) << c.what;
        EXPECT_TRUE(shipList().isEmpty()) << c.what;
        reactivate();
        reactivate();
        EXPECT_EQ(messages.messages().size(), 1u) << c.what;

        click("pbAdd");
        click("pbSave");
        click("pbDelete");
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.report), errorBox(c.report), errorBox(c.report)}))
            << c.what;
        EXPECT_EQ(fileState(), before) << c.what;
    }

    // Shown again, the window tries the file again.
    writeShips({valiant()});
    messages.clear();
    window->hide();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(shipList(), (QStringList {"Valiant"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, DoneEmptiesTheListAndClosesTheWindow)
{
    writeShips({valiant()});
    open();
    click("pbDone");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(shipList().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, TheFileIsOpenOnlyWhileTheWindowIsActive)
{
    writeShips({valiant()});
    open();
    EXPECT_EQ(descriptorsOn(path), 1);
    reactivate([&] { EXPECT_EQ(descriptorsOn(path), 0); });
    EXPECT_EQ(descriptorsOn(path), 1);

    // Another application in front: the editor keeps its file, and coming back rereads nothing.
    pick("cboShip", "Valiant");
    enter("tbThrust", "6");
    switchToAnotherApplication();
    EXPECT_EQ(descriptorsOn(path), 1);
    {
        ShipFile file;
        file.open(path);
        file.write(2, named("Late"));
    }
    switchBack();
    EXPECT_EQ(descriptorsOn(path), 1);
    EXPECT_EQ(shipList(), (QStringList {"Valiant"}));
    EXPECT_EQ(text("tbThrust"), "6");

    // Back from the other application to another window of the program, the editor is left after all.
    switchToAnotherApplication();
    reactivate([&] { EXPECT_EQ(descriptorsOn(path), 0); });
    EXPECT_EQ(descriptorsOn(path), 1);
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Late"}));
    EXPECT_EQ(text("tbThrust"), "6");

    // The changed thrust is let go when the player is asked.
    messages.answers = {Answer::No};
    window->close();
    EXPECT_EQ(descriptorsOn(path), 0);
    EXPECT_EQ(messages.texts(), QStringList {"Save changes to Valiant?"});
}

TEST_F(EditshipTest, AClassSavedWithAnEmptyShipBoxHasAnEmptyName)
{
    writeShips({valiant()});
    open();
    click("pbAdd");
    // The previous name is selected for typing over: Backspace clears it.
    QTest::keyClick(combo("cboShip"), Qt::Key_Backspace);
    ASSERT_TRUE(choice("cboShip").isEmpty());
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", ""}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", ""}));
    reactivate();
    EXPECT_EQ(shipList(), (QStringList {"Valiant", ""}));
}

TEST_F(EditshipTest, SaveAndDeleteWriteOnlyIntoTheFileAtItsName)
{
    writeShips({valiant(), trader()});
    open();
    expectWritesOnlyIntoTheFileAtItsName(valiant(), trader());
}

TEST_F(EditshipTest, AVanishedFileIsReportedOnceThoughTheBoxTakesTheActivation)
{
    writeShips({valiant(), trader()});
    open();
    // As a real message box does, each box takes the activation, which closes the file, and gives it back.
    messages.afterEach = [this](QWidget*) { reactivate(); };
    std::filesystem::remove(path);
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(choice("cboShip"), "Valiant");
    EXPECT_EQ(text("tbThrust"), "4");
    // Replaced: the box's return finds the file there now, and Save writes into it.
    writeShips({trader()});
    window->close();
    messages.afterEach = {};
    open();
    messages.afterEach = [this](QWidget*) { reactivate(); };
    const std::string moved = dir.file("MOVED.ZR2");
    std::filesystem::rename(path, moved);
    writeShips({valiant(), trader()});
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("The file was changed by another program.")}));
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    EXPECT_EQ(choice("cboShip"), "Trader");
    // Trader is the second class of the file there now: Save writes it there, and Valiant stays.
    messages.clear();
    enter("tbThrust", "5");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Trader"}));
    EXPECT_EQ(stored(1), valiant());
    EXPECT_EQ(stored(2).Thrust, 5);
}

TEST_F(EditshipTest, AFileWhoseIdentityCannotBeLearntIsNotWritten)
{
    writeShips({valiant()});
    files.failAt(FileStep::Identify, 1, FileError(FileErrorCause::AccessDenied));
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Valiant");
    enter("tbThrust", "6");
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File access denied.")}));
    EXPECT_EQ(fileBytes(), before);
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Thrust, 6);
}

TEST_F(EditshipTest, ANewClassIsRefusedWhenTheFileHoldsAllTheShipsItCanCount)
{
    struct Case
    {
        std::uint32_t ships;
        bool saved;
    };
    // The ship count is 16-bit: a 65,536th ship would wrap it to 0 and empty the list.
    const Case cases[] = {{65534, true}, {65535, false}};
    for (const Case& c : cases) {
        writeShips({});
        std::filesystem::resize_file(path, std::uintmax_t {c.ships + 1} * kShipRecordSize);
        messages.clear();
        open();
        ASSERT_EQ(combo("cboShip")->count(), static_cast<int>(c.ships));
        click("pbAdd");
        QTest::keyClicks(combo("cboShip"), QStringLiteral("Last"));
        click("pbSave");
        if (c.saved) {
            EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")})) << c.ships;
            EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t {c.ships + 2} * kShipRecordSize);
            EXPECT_EQ(stored(c.ships + 1).Name, "Last");
        } else {
            EXPECT_EQ(messages.messages(), (Messages {errorBox("The ship file is full.")})) << c.ships;
            EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t {c.ships + 1} * kShipRecordSize);
            EXPECT_FALSE(button("pbAdd")->isEnabled());
            EXPECT_EQ(combo("cboShip")->count(), static_cast<int>(c.ships));
        }
    }
}

TEST_F(EditshipTest, AFailedReadLeavesNoShipCurrent)
{
    writeShips({valiant(), trader()});
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Valiant");
    files.shortenAt(FileStep::Read, files.count(FileStep::Read) + 1, 0);
    pick("cboShip", "Trader");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Read beyond end of file.")}));

    // Neither the valiant, whose design is still on screen, nor the trader is written or removed.
    const std::string before = fileBytes();
    for (const char* action : {"pbSave", "pbDelete"}) {
        messages.clear();
        click(action);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("No ship selected.")})) << action;
        EXPECT_EQ(fileBytes(), before) << action;
    }
}

TEST_F(EditshipTest, AWriteProtectedFileListsLoadsAndPrintsButSaveAndDeleteWriteNothing)
{
    writeShips({valiant(), trader()});
    window = std::make_unique<EditShipsOn>(onFiles);
    expectAWriteProtectedFileToBeReadOnly("Trader", "53");
}

TEST_F(EditshipTest, ADeleteWhoseRelistFailsReportsOnlyTheFailure)
{
    writeShips({valiant(), trader(), named("Third")});
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Trader");
    // The delete reads the ship it deletes once more, the rebuild the two ships that stay; the first read of
    // the list after it fails.
    files.failAt(FileStep::Read, files.count(FileStep::Read) + 4, FileError(FileErrorCause::Other, 5));
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Third"}));
    EXPECT_TRUE(shipList().isEmpty());

    // The file is not used again until the window is shown anew.
    messages.clear();
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Third"}));
}

// The editor shows Shade, the second class, with its thrust changed; meanwhile another program changes the
// file. Save and Delete then write nothing over a class the editor did not load: the first says "The file
// was changed by another program." and finds Shade where it is now, or, where the file no longer holds
// Shade as loaded, keeps the design as a new class; the second goes ahead there. Every other class stays
// byte for byte.
TEST_F(EditshipTest, ASaveOrDeleteAfterAnotherProgramChangedTheFileOverwritesNothing)
{
    const ShipRecord lancer = named("Lancer");
    ShipRecord shade = named("Shade");
    shade.Thrust = 3;
    const ShipRecord picket = named("Picket");
    ShipRecord otherShade = shade; // Shade as another program saved it
    otherShade.Screens = 2;
    struct Case
    {
        const char* what;
        const char* action;
        bool whileInactive; // the file changes while another window of the program is active
        std::function<void(const std::string& path)> meanwhile;
        std::vector<ShipRecord> after; // the file after the second click; "Edited" stands for the design shown
    };
    ShipRecord edited = named("Edited");
    const auto replaceWith = [](std::vector<ShipRecord> ships) {
        return [ships](const std::string& path) {
            // A copy put in the file's place, as a backup restored or a sync program does.
            const std::string copy = path + ".copy";
            writeShipRecords(copy, ships);
            std::filesystem::rename(copy, path);
        };
    };
    const auto another = [](const std::function<void(ShipFile&)>& change) {
        return [change](const std::string& path) {
            ShipFile other;
            other.open(path);
            change(other);
        };
    };
    const std::vector<Case> cases = {
        {"a reordered copy", "pbSave", false, replaceWith({shade, lancer, picket}), {edited, lancer, picket}},
        {"a reordered copy while inactive", "pbSave", true, replaceWith({shade, lancer, picket}),
            {edited, lancer, picket}},
        {"Lancer deleted", "pbSave", false, another([](ShipFile& f) { f.remove(1); }), {edited, picket}},
        {"Lancer deleted while inactive", "pbSave", true, another([](ShipFile& f) { f.remove(1); }), {edited, picket}},
        {"Shade saved with other figures", "pbSave", false,
            another([otherShade](ShipFile& f) { f.write(2, otherShade); }), {lancer, otherShade, picket, edited}},
        {"Shade twice in a copy", "pbSave", false, replaceWith({shade, picket, shade}), {shade, picket, shade, edited}},
        {"a reordered copy", "pbDelete", false, replaceWith({shade, lancer, picket}), {lancer, picket}},
        {"Lancer deleted", "pbDelete", false, another([](ShipFile& f) { f.remove(1); }), {picket}},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.action) + " after " + c.what;
        writeShips({lancer, shade, picket});
        open();
        pick("cboShip", "Shade");
        enter("tbThrust", "6");
        if (c.whileInactive)
            reactivate([&] { c.meanwhile(path); });
        else
            c.meanwhile(path);
        QStringList before;
        for (const std::string& name : storedNames())
            before << QString::fromStdString(name);
        const std::string bytesBefore = fileBytes();
        messages.clear();
        click(c.action);
        EXPECT_EQ(messages.messages(), (Messages {errorBox("The file was changed by another program.")})) << where;
        EXPECT_TRUE(fileBytes() == bytesBefore) << where << ": the first click wrote";
        EXPECT_EQ(shipList(), before) << where;
        EXPECT_EQ(choice("cboShip"), "Shade") << where;
        EXPECT_EQ(text("tbThrust"), "6") << where;

        messages.clear();
        click(c.action);
        const char* done = c.action == std::string("pbSave") ? "Record saved." : "Record deleted.";
        EXPECT_EQ(messages.messages(), (Messages {informationBox(done)})) << where;
        ASSERT_EQ(storedNames().size(), c.after.size()) << where;
        for (std::uint32_t k = 1; k <= c.after.size(); ++k) {
            const ShipRecord& expected = c.after[k - 1];
            if (expected.Name == "Edited") {
                EXPECT_EQ(stored(k).Name, "Shade") << where << ", class " << k;
                EXPECT_EQ(stored(k).Thrust, 6) << where << ", class " << k;
            } else {
                EXPECT_EQ(stored(k), expected) << where << ", class " << k;
            }
        }
        window->close();
        window.reset();
    }
}

TEST_F(EditshipTest, AFolderThatCannotBeLockedIsWrittenWithItsChecksAndSaidOnce)
{
    writeShips({valiant(), trader()});
    files.cannotLock();
    window = std::make_unique<EditShipsOn>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto notice = informationBox("The files of this folder cannot be locked. Each record is checked before "
                                       "it is written, but two programs saving here at the same moment are not "
                                       "kept apart.");
    enter("tbThrust", "5");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {notice, informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Thrust, 5);
    messages.clear();
    pick("cboShip", "Trader");
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant"}));
}

TEST_F(EditshipTest, AStoredNameWithAControlCharacterIsWrittenBackAsItIsUnlessItIsEdited)
{
    // Written by another program with a TAB in it: the box shows it and Save keeps it; only what the
    // player types into the name goes through the box's filter.
    writeShips({named("Old\tName")});
    open();
    enter("tbThrust", "3");
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(stored(1).Name, "Old\tName");
    EXPECT_EQ(stored(1).Thrust, 3);
    QLineEdit* name = combo("cboShip")->lineEdit();
    name->setFocus();
    name->end(false);
    typeText(name, QStringLiteral("s"));
    messages.clear();
    click("pbSave");
    EXPECT_EQ(stored(1).Name, "OldNames");
}

TEST_F(EditshipTest, ADesignKeptAsANewClassAfterAConflictKeepsItsName)
{
    // Another program saved Shade with other figures: the editor's Shade is a new class now, under its own
    // name, which the question before it is lost and its Save both use.
    ShipRecord shade = named("Shade");
    writeShips({named("Lancer"), shade});
    open();
    pick("cboShip", "Shade");
    enter("tbThrust", "6");
    {
        ShipFile other;
        other.open(path);
        ShipRecord changed = shade;
        changed.Screens = 2;
        other.write(2, changed);
    }
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {errorBox("The file was changed by another program.")}));
    EXPECT_EQ(choice("cboShip"), "Shade");
    EXPECT_TRUE(button("pbAdd")->isEnabled());
    messages.clear();
    messages.answers = {Answer::Yes};
    pick("cboShip", "Lancer");
    EXPECT_EQ(messages.messages(),
        (Messages {
            {MessageKind::Question, QStringLiteral("Save changes to Shade?")}, informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Lancer", "Shade", "Shade"}));
    EXPECT_EQ(stored(3).Thrust, 6);
    EXPECT_EQ(stored(2).Screens, 2);
}

} // namespace
