#include "EditshipTest.h"

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using namespace zenthar::testing;

// The ship editor: the controls: captions, defaults and entries, what the boxes and lists take, keys, accessible names
// and printing the window.
namespace {

TEST_F(EditshipTest, ControlsCarryTheirCaptionsDefaultsAndEntries)
{
    writeShips({});
    window = std::make_unique<TfrmEditShips>(context);
    // Read before show(), because the title becomes the path of the ship file once the window has
    // opened.
    EXPECT_EQ(window->windowTitle(), "Edit Ships");
    window->show();
    // The size here and the group positions at the end are only meaningful once the window is on
    // the screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_GE(window->width(), 602);
    EXPECT_GE(window->height(), 477);

    struct Number
    {
        const char* name;
        const char* label;
        const char* text;
    };
    // The captions are compared exactly, including their trailing spaces. Damage and fire control
    // start at 1, the other numbers at 0.
    const Number numbers[] = {{"tbDamageControl", "Damage Control:  ", "1"},
        {"tbWeaselRating", "Weasel Rating:  ", "0"}, {"tbFireControl", "Fire Control:  ", "1"},
        {"tbThrust", "Thrust:  ", "0"}, {"tbMinelayers", "Minelayers:  ", "0"}, {"tbPDAF", "PDAFs:  ", "0"},
        {"tbADAF", "ADAFs:  ", "0"}, {"tbScreens", "Screens:", "0"}, {"tbArmor", "Extra Armor:", "0"}};
    for (const Number& n : numbers) {
        EXPECT_EQ(text(n.name), n.text) << n.name;
        QLabel* label = labelOf(window.get(), box(n.name));
        ASSERT_NE(label, nullptr) << n.name;
        EXPECT_EQ(label->text(), n.label);
    }
    struct List
    {
        const char* name;
        const char* label;
        QStringList entries;
    };
    const List lists[] = {
        {"cboType", "Type:  ", {"Warship", "Carrier", "Merchant", "Tender/Tug"}},
        {"cboECM", "ECM:  ", {"None", "Individual", "Area"}},
        {"cboSensors", "Sensors:  ", {"Basic", "Enhanced", "Superior"}},
        {"cboStreamlining", "Streamlining:  ", {"None", "Partial", "Full"}},
    };
    for (const List& l : lists) {
        QComboBox* list = combo(l.name);
        EXPECT_FALSE(list->isEditable()) << l.name;
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        EXPECT_EQ(entries, l.entries) << l.name;
        EXPECT_EQ(list->currentIndex(), 0) << l.name;
        QLabel* label = labelOf(window.get(), list);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.label);
    }
    // The order is part of the contract, since a stored ship names its weapon by position in this
    // list. A record with weapon 8 means Wave Gun, counting None as 0, so moving an entry would
    // change the meaning of ships already saved.
    const QStringList weapons {"None", "AA Battery", "A Battery", "B Battery", "C Battery", "Needle Beam",
        "Pulse Torpedo Tube", "Nova Cannon", "Wave Gun", "SubMunition Pack", "Minelayer", "Ortillery",
        "Nuclear Missile", "EMP Missile", "Needle Missile", "Beehive Missile"};
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        QComboBox* list = combo(("tbWeapon" + n).c_str());
        // Stops the test on a wrong count, because the loop below indexes `weapons` by the list's
        // own length.
        ASSERT_EQ(list->count(), weapons.size());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemText(i), weapons[i]) << k;
        EXPECT_EQ(list->currentIndex(), 0) << k;
        EXPECT_EQ(text(("tbArc" + n).c_str()), "0");
        EXPECT_EQ(text(("tbAmt" + n).c_str()), "0");
    }
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        QComboBox* list = combo(("cboFighter" + n).c_str());
        EXPECT_EQ(list->count(), 5);
        EXPECT_EQ(list->itemText(4), "Torpedo");
        QStringList types;
        for (int i = 0; i < list->count(); ++i)
            types << list->itemText(i);
        // Position counts here as well: a stored fighter type of 3 is shown as Attack.
        EXPECT_EQ(types, (QStringList {"None", "Multi-Role", "Interceptor", "Attack", "Torpedo"})) << k;
        EXPECT_EQ(list->currentIndex(), 0) << k;
        for (const char* stem : {"cbHeavy", "cbFast", "cbLR"}) {
            QCheckBox* flag = check((stem + n).c_str());
            // These boxes stand under column headings and carry no text of their own; their
            // accessible names are checked in a later test.
            EXPECT_TRUE(flag->text().isEmpty());
            EXPECT_FALSE(flag->isChecked());
            EXPECT_NE(flag->focusPolicy() & Qt::TabFocus, 0) << stem << k;
        }
    }
    const std::pair<const char*, const char*> checks[] = {{"cbMinesweeper", " Minesweeper"}, {"cbFTL", " FTL Drive"},
        {"cbReflex", " Reflex Field"}, {"cbCloak", " Cloak"}};
    for (auto [name, caption] : checks) {
        EXPECT_EQ(check(name)->text(), caption);
        // FTL drive is the one box of the four that starts ticked. The name is turned into a
        // std::string because == on two character pointers would compare addresses, not text.
        EXPECT_EQ(check(name)->isChecked(), std::string(name) == "cbFTL") << name;
    }
    const std::pair<const char*, const char*> buttons[] = {{"pbAdd", "&Add New Ship Class"}, {"pbPrint", "&Print"},
        {"pbSave", "&Save"}, {"pbDelete", "&Delete"}, {"pbDone", "D&one"}};
    for (auto [name, caption] : buttons)
        EXPECT_EQ(childNamed<QPushButton>(window.get(), name)->text(), caption);
    const std::pair<const char*, const char*> captions[] = {{"tbClass", "Class:  "}, {"tbMass", "Mass:  "},
        {"tbCapacity", "Capacity:  "}, {"tbDamage", "Damage:  "}, {"tbBoarders", "Boarders:  "}, {"tbCost", "Cost:  "}};
    for (auto [name, caption] : captions) {
        QLabel* label = labelOf(window.get(), box(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
    }
    // The computed figures are shown, not entered: they refuse typing and are skipped by the Tab
    // key.
    for (const char* name : {"tbClass", "tbMass", "tbCapacity", "tbDamage", "tbBoarders", "tbCost"}) {
        QLineEdit* figure = box(name);
        EXPECT_TRUE(figure->isReadOnly()) << name;
        EXPECT_EQ(figure->focusPolicy() & Qt::TabFocus, 0) << name;
        EXPECT_TRUE(figure->font().bold()) << name;
        EXPECT_EQ(figure->palette().color(QPalette::Text), QColor(Qt::red)) << name;
    }
    QComboBox* ships = combo("cboShip");
    EXPECT_TRUE(ships->isEditable());
    // With NoInsert, Return does not add the typed name to the list as a new entry. Having no
    // completer means a partly typed name is not filled out to that of an existing ship.
    EXPECT_EQ(ships->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(ships->completer(), nullptr);
    EXPECT_EQ(labelOf(window.get(), ships)->text(), "Ship:  ");

    // The blue bold column headings.
    QStringList headings;
    // The headings are found by their look, not by name, so any other label in bold blue would
    // join the list and fail the comparison.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->font().bold() && label->palette().color(QPalette::WindowText) == QColor(Qt::blue))
            headings << label->text();
    }
    // Sorting makes the comparison independent of the order in which the labels were created.
    headings.sort();
    EXPECT_EQ(headings, (QStringList {"Amt", "Arc", "Fast", "Hvy", "L/R", "Type", "Weapon"}));

    // The groups as designed: General over Information on the left, Weapons over Special in the middle,
    // Fighters over Anti-Fighter over Defenses on the right, the buttons beside Anti-Fighter.
    auto frame = [this](const char* name, const char* caption) {
        auto* group = childNamed<QGroupBox>(window.get(), name);
        EXPECT_EQ(group->title(), caption);
        // A group's own position is relative to its parent, so it is mapped to the window to make
        // the frames comparable with each other.
        return QRect(group->mapTo(window.get(), QPoint(0, 0)), group->size());
    };
    const QRect general = frame("gbGeneral", "General");
    const QRect information = frame("gbInformation", "Information");
    const QRect weaponsBox = frame("gbWeapons", "Weapons");
    const QRect special = frame("gbSpecial", "Special");
    const QRect fighters = frame("gbFighters", "Fighters");
    const QRect antiFighter = frame("gbAFAM", "Anti-Fighter");
    const QRect defenses = frame("gbDefenses", "Defenses");
    // QRect::bottom() is the last row inside the frame, top + height - 1, so groups that touch
    // still pass while an overlap of one row fails.
    EXPECT_LT(general.bottom(), information.top());
    EXPECT_LT(general.right(), weaponsBox.left());
    EXPECT_LT(weaponsBox.bottom(), special.top());
    EXPECT_LT(weaponsBox.right(), fighters.left());
    EXPECT_LT(fighters.bottom(), antiFighter.top());
    EXPECT_LT(antiFighter.bottom(), defenses.top());
    EXPECT_LT(fighters.top(), general.top());
    for (const char* name : {"pbPrint", "pbSave", "pbDelete", "pbDone"}) {
        auto* button = childNamed<QPushButton>(window.get(), name);
        // The left edge of each button must lie beyond the right edge of the Anti-Fighter group;
        // the Add button is not part of this check.
        EXPECT_GT(button->mapTo(window.get(), QPoint(0, 0)).x(), antiFighter.right()) << name;
    }
}

TEST_F(EditshipTest, AFreshFileShowsAnEmptyListAndTheDefaultFigures)
{
    writeShips({});
    open();
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path) + "[*]");
    EXPECT_TRUE(shipList().isEmpty());
    EXPECT_TRUE(choice("cboShip").isEmpty());
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, ShowListsTheShipsAndLoadsTheFirstAsPickingItWould)
{
    writeShips({valiant(), trader()});
    open();
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    EXPECT_EQ(choice("cboShip"), "Valiant");
    EXPECT_EQ(text("tbThrust"), "4");
    EXPECT_EQ(choice("tbWeapon1"), "A Battery");
    EXPECT_EQ(figures(), (Figures {"Escort", "18", "9", "9", "0", "123"}));
    EXPECT_TRUE(messages.messages().empty());

    // It is current: Save writes it where it stands, with the figures shown.
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Valiant", "Trader"}));
    // stored() counts from 1, so this is Valiant, the first ship in the file.
    EXPECT_EQ(stored(1).Mass, 18);
    EXPECT_EQ(stored(1).Cost, 123);
}

TEST_F(EditshipTest, NumberBoxesTakeOnlyDigitsAndListsNoTypingAtAll)
{
    writeShips({});
    open();
    struct Typed
    {
        const char* name;
        const char* keys;
        const char* text;
    };
    // Each box starts at 0 and the keys go in after it. That is why "3a" gives "03", with the
    // letter dropped, and why "12" with two backspaces passes through "012" back to "0". Two
    // backspaces alone delete the 0 and leave the box empty, which is allowed while editing.
    const Typed numbers[] = {{"tbThrust", "a", "0"}, {"tbThrust", "-", "0"}, {"tbArc1", "x-+ ", "0"},
        {"tbAmt10", "3a", "03"}, {"tbArmor", "e", "0"}, {"tbPDAF", "12\b\b", "0"}, {"tbADAF", "\b\b", ""}};
    for (const Typed& t : numbers) {
        QLineEdit* edit = box(t.name);
        edit->setText(QStringLiteral("0"));
        edit->setFocus();
        // Puts the cursor at the end with nothing selected, so the keys add to the 0 instead of
        // replacing it.
        edit->end(false);
        QTest::keyClicks(edit, QString::fromLatin1(t.keys));
        EXPECT_EQ(edit->text(), t.text) << t.name << " " << t.keys;
    }

    // A letter neither chooses an entry of a list nor searches it; the arrow keys still pick.
    const std::pair<const char*, const char*> lists[]
        = {{"cboType", "mt"}, {"tbWeapon1", "n"}, {"cboFighter1", "t"}, {"cboSensors", "s"}};
    // Each letter is the initial of a later entry, such as m for Merchant, n for Needle Beam or s
    // for Superior. The keyboard search of an ordinary combo box would therefore move away from
    // entry 0.
    for (auto [name, keys] : lists) {
        QComboBox* list = combo(name);
        list->setFocus();
        QTest::keyClicks(list, QString::fromLatin1(keys));
        EXPECT_EQ(list->currentIndex(), 0) << name;
    }
    QComboBox* type = combo("cboType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(type->currentText(), "Carrier");
    // An empty Carrier has the same figures as an empty Warship.
    EXPECT_EQ(figures(), (Figures {"Escort", "0", "0", "0", "0", "0"}));
}

TEST_F(EditshipTest, NumberBoxesTakeThreeDigitsTypedOrPasted)
{
    writeShips({});
    open();
    for (const char* name : {"tbThrust", "tbAmt10", "tbArc1", "tbFireControl", "tbArmor", "tbADAF"}) {
        typeInto(name, QStringLiteral("99999"));
        EXPECT_EQ(text(name), "999") << name;
        // Selecting everything first makes the paste replace the 999. A box that is already full
        // would have no room for new digits.
        box(name)->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        box(name)->paste();
        // Text that is too long is cut to its first three digits, not refused as a whole.
        EXPECT_EQ(text(name), "123") << name;
    }
}

TEST_F(EditshipTest, EveryNumberBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    writeShips({});
    open();
    // The helper reports which boxes it tried. Checking the names below keeps the test from
    // passing when a box was never reached.
    const QStringList tried = expectEveryFilteredNumberBoxTakesTheEditingKeys();
    for (const char* name : {"tbThrust", "tbDamageControl", "tbArc1", "tbAmt10", "tbMinelayers", "tbPDAF", "tbADAF",
             "tbScreens", "tbArmor"})
        EXPECT_TRUE(tried.contains(QLatin1String(name))) << name;
}

TEST_F(EditshipTest, ControlsWithoutACaptionHaveAnAccessibleName)
{
    writeShips({});
    open();
    // A screen reader announces the accessible name, so it has to give the row number and the
    // column, which the eye takes from the layout.
    const std::pair<const char*, const char*> names[] = {{"cbHeavy1", "Fighter group 1, heavy"},
        {"cbFast2", "Fighter group 2, fast"}, {"cbLR3", "Fighter group 3, long range"},
        {"cboFighter1", "Fighter group 1, type"}, {"tbWeapon1", "Weapon line 1, weapon"},
        {"tbArc3", "Weapon line 3, arcs"}, {"tbAmt10", "Weapon line 10, amount"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(childNamed<QWidget>(window.get(), control)->accessibleName(), name) << control;
}

TEST_F(EditshipTest, ReturnAndEscapeLeaveTheWindowOpen)
{
    writeShips({});
    open();
    // In a Qt dialog Return normally presses the default button and Escape closes the window. The
    // keys are tried from a number box, a list and a button, since each kind of control handles
    // keys in its own way.
    expectTheDialogKeysLeaveTheWindowOpen(window.get(), {"tbThrust", "cboType", "pbPrint"});
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, ReturnInTheShipBoxNeitherLoadsNorAdds)
{
    writeShips({valiant(), trader()});
    open();
    QComboBox* ships = combo("cboShip");
    ships->setFocus();
    // With the shown name selected, the typed one replaces it instead of being added to "Valiant".
    ships->lineEdit()->selectAll();
    QTest::keyClicks(ships, QStringLiteral("Trader"));
    // The typed name is deliberately that of a listed ship. An ordinary editable combo box would
    // look it up on Return and choose the entry, which here would load Trader over Valiant's
    // design.
    QTest::keyClick(ships, Qt::Key_Return);
    EXPECT_EQ(shipList(), (QStringList {"Valiant", "Trader"}));
    EXPECT_EQ(text("tbThrust"), "4"); // still Valiant's
    EXPECT_EQ(choice("cboType"), "Warship");
    // Saved, Valiant's design takes the typed name where Valiant stood.
    click("pbSave");
    EXPECT_EQ(messages.texts(), (QStringList {"Record saved."}));
    // Save goes by the position of the loaded ship, not by its name, so the second Trader is left
    // alone and two ships share a name.
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Trader", "Trader"}));
    EXPECT_EQ(stored(1).Thrust, 4);
}

TEST_F(EditshipTest, PrintPutsTheWindowOnOnePage)
{
    writeShips({valiant()});
    // This test prints to a real PDF file through a context of its own. The printer and the
    // context are declared before the editor, so they are destroyed after it.
    PdfPagePrinter pdf(QString::fromStdString(dir.file("editor.pdf")));
    ToolContext printing {state, messages, pdf, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    auto editor = std::make_unique<TfrmEditShips>(printing);
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::mouseClick(childNamed<QPushButton>(editor.get(), "pbPrint"), Qt::LeftButton);
    EXPECT_EQ(pdf.pagesPrinted(), 1);
    // The page count alone would not show that anything reached the disk.
    EXPECT_GT(std::filesystem::file_size(dir.file("editor.pdf")), 0u);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EditshipTest, PastedTextReachesANumberBoxOnlyAsDigits)
{
    writeShips({});
    open();
    using Paste = std::function<void(QLineEdit*)>;
    const Paste ctrlV = [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); };
    const Paste shiftInsert = [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); };
    // The context menu's Paste, and a drop, insert text the way paste() does.
    const Paste menu = [](QLineEdit* edit) { edit->paste(); };
    struct Case
    {
        const char* way;
        // Only refers to one of the functions above, which must outlive the table.
        const Paste& paste;
        const char* clipboard;
        const char* shown;
    };
    // Ctrl+V types a control character, which the key filter turns away before any text arrives.
    const Case cases[] = {{"Ctrl+V", ctrlV, "-5", "0"}, {"Shift+Insert", shiftInsert, "-5", "0"},
        {"Paste", menu, "-5", "0"}, {"Shift+Insert", shiftInsert, "4a", "0"}, {"Paste", menu, " 7", "0"},
        {"Shift+Insert", shiftInsert, "12", "12"}, {"Paste", menu, "12", "12"}};
    // Text with any character other than a digit is refused whole, not stripped: "4a" leaves 0
    // instead of 4, and " 7" fails on its space alone.
    for (const Case& c : cases) {
        QLineEdit* edit = box("tbPDAF");
        edit->setText(QStringLiteral("0"));
        edit->setFocus();
        // The selection lets an accepted paste replace the 0, giving "12" and not "012". A refused
        // one must leave the selected 0 in place.
        edit->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        c.paste(edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.way << " " << c.clipboard;
    }
    // The last case left 12 in the box. Leaving it runs the evaluation, which shows that pasted
    // digits count in the design just as typed ones do.
    leave();
    // Twelve PDAFs: capacity 12, mass 24.
    EXPECT_EQ(text("tbMass"), "24");
}

TEST_F(EditshipTest, TheShipBoxTakesOnlyANameTheRecordStores)
{
    writeShips({});
    open();
    expectTheShipBoxSavesWhatItShows();
}

TEST_F(EditshipTest, ThePrintedWindowHasItsOnScreenSize)
{
    writeShips({valiant()});
    const QString pdf = QString::fromStdString(dir.file("editor.pdf"));
    PdfPagePrinter printing(pdf);
    ToolContext printingContext {
        state, messages, printing, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    window = std::make_unique<TfrmEditShips>(printingContext);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    pick("cboShip", "Valiant");
    click("pbPrint");
    ASSERT_EQ(printing.pagesPrinted(), 1);

    // Rendered back at 96 dots per inch, the window's image on the page is as large as the window is on
    // the screen; the rest of the page stays white.
    const QImage page = pdfFirstPage(pdf);
    ASSERT_FALSE(page.isNull());
    QRect extent;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 250)
                extent |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_NEAR(extent.width(), window->width(), 3);
    EXPECT_NEAR(extent.height(), window->height(), 3);
    EXPECT_TRUE(messages.messages().empty());
    // The window's image, whole on a page turned sideways (it is wider than high), named after the class.
    EXPECT_EQ(pdfImageCount(pdf), 1);
    EXPECT_EQ(pdfPageSize(pdf), QSizeF(842, 595));
    EXPECT_EQ(printing.lastTitle(), "Valiant");
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Valiant");
}

} // namespace
