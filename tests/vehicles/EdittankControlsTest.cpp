#include "EdittankTest.h"

#include "ui/ReadableColours.h"

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

// The vehicle editor: the controls: captions, defaults and entries, what the boxes and lists take, keys, palette and
// accessible names.
namespace {

TEST_F(EdittankTest, ControlsCarryTheirCaptionsDefaultsAndEntries)
{
    writeVehicles({});
    window = std::make_unique<TfrmEditTank>(context);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_GE(window->width(), 603);
    EXPECT_GE(window->height(), 480);

    const std::pair<const char*, const char*> numbers[] = {{"tbSize", "Size:  "}, {"tbArmor", "Armor:  "},
        {"tbAPSW", "APSWs:"}, {"tbDFO", "Aircraft DFO Pods:  "}, {"tbStealth", "Stealth:  "}};
    const char* initial[] = {"1", "1", "1", "0", "0"};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const auto [name, caption] = numbers[i];
        EXPECT_EQ(text(name), initial[i]) << name;
        QLabel* label = labelOf(window.get(), box(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
        EXPECT_TRUE(label->font().bold()) << name;
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << name;
    }

    const QStringList levels {"None", "Basic", "Enhanced", "Superior"};
    struct List
    {
        const char* name;
        const char* label;
        QStringList entries;
    };
    const List lists[] = {
        {"cboPlant",
            "Power Plant:  ", {"None", "Chemical Fuel Engine", "Hydro Magnetic Turbine", "Fusion Generation Plant"}},
        {"cboMobility", "Mobility Type:  ",
            {"Towed", "Wheeled, Low Mobility", "Wheeled, High Mobility", "Tracked, Slow", "Tracked, Fast", "GEV, Slow",
                "GEV, Fast", "Grav", "Walker, Combat", "Walker, Transport", "Aircraft, VTOL, Combat",
                "Aircraft, VTOL, Transport", "Aircraft, Aerospace", "Boat, Conventional", "Boat, Hydrofoil"}},
        {"cboArty", "Artillery Type:  ", {"None", "Light", "Medium", "Heavy"}},
        {"cboRadar", "Counter-Battery Radar:  ", levels},
        {"cboADS", "Area Defense:  ", levels},
        {"cboPDS", "Point Defense:  ", levels},
        {"cboECM", "ECM:  ", levels},
    };
    for (const List& l : lists) {
        QComboBox* list = combo(l.name);
        EXPECT_FALSE(list->isEditable()) << l.name;
        EXPECT_EQ(listedEntries(list), l.entries) << l.name;
        EXPECT_EQ(list->currentIndex(), 0) << l.name;
        QLabel* label = labelOf(window.get(), list);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.label);
    }
    const QStringList weapons {"None", "RFAC/1", "RFAC/2", "HVC/3", "HVC/4", "HVC/5", "HKP/3", "HKP/4", "HKP/5",
        "MDC/1", "MDC/2", "MDC/3", "MDC/4", "MDC/5", "HEL/1", "HEL/2", "HEL/3", "HEL/4", "HEL/5", "DFFG/1", "DFFG/2",
        "DFFG/3", "DFFG/4", "DFFG/5", "SLAM/3", "SLAM/4", "SLAM/5"};
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        const std::pair<std::string, QStringList> slotLists[]
            = {{"cboWeapons" + n, weapons}, {"cboMount" + n, {"Turret", "Fixed"}},
                {"cboMissile" + n, {"None", "GMS/L", "GMS/H"}}, {"cboGuidance" + n, {"Basic", "Enhanced", "Superior"}}};
        for (const auto& [name, entries] : slotLists) {
            QComboBox* list = combo(name.c_str());
            EXPECT_EQ(listedEntries(list), entries) << name;
            EXPECT_EQ(list->currentIndex(), 0) << name;
        }
    }

    const std::pair<const char*, QStringList> radios[]
        = {{"gbArmor", {"None", "Ablative", "Reactive"}}, {"gbFireControl", {"Basic", "Enhanced", "Superior"}}};
    for (const auto& [name, captions] : radios) {
        QStringList shownCaptions;
        for (QRadioButton* button : childNamed<QGroupBox>(window.get(), name)->findChildren<QRadioButton*>())
            shownCaptions << button->text();
        EXPECT_EQ(shownCaptions, captions) << name;
        EXPECT_EQ(chosen(name), captions[0]) << name;
    }
    EXPECT_EQ(childNamed<QGroupBox>(window.get(), "gbArmor")->title(), "Special Armor");
    EXPECT_EQ(childNamed<QGroupBox>(window.get(), "gbFireControl")->title(), "Fire Control");

    const std::pair<const char*, const char*> ticks[]
        = {{"cbAPFC", " APFC"}, {"cbLAD", " Local Air Defense"}, {"cbFO", "Artillery Observer"},
            {"cbGenEngr", "General Engineering"}, {"cbRepair", "Repair and Recovery"}, {"cbSmCgo", "Cargo Load, Small"},
            {"cbLgCgo", "Cargo Load, Large"}, {"cbCommand", "Command Capability"}, {"cbAmphibious", "Amphibious"},
            {"cbMedevac", "MedEvac"}, {"cbMinelayer", "Minelayer"}, {"cbBridge", "Bridge"}, {"cbBackups", "Backups"}};
    for (auto [name, caption] : ticks) {
        EXPECT_EQ(check(name)->text(), caption);
        EXPECT_FALSE(check(name)->isChecked()) << name;
    }
    // The capabilities top to bottom.
    for (std::size_t i = 2; i + 1 < std::size(ticks); ++i)
        EXPECT_LT(check(ticks[i].first)->y(), check(ticks[i + 1].first)->y()) << ticks[i].first;

    const std::pair<const char*, const char*> buttons[] = {{"pbAdd", "&Add"}, {"pbSave", "&Save"},
        {"pbDelete", "&Delete"}, {"pbPrint", "&Print"}, {"pbDone", "Do&ne"}, {"pbPrintCards", "Print &Cards..."}};
    for (auto [name, caption] : buttons)
        EXPECT_EQ(button(name)->text(), caption);

    const std::pair<const char*, const char*> infos[]
        = {{"tbVSP", "Vehicle Size Points:  "}, {"tbBVP", "Basic Vehicle Points:  "},
            {"tbTVP", "Total Vehicle Points:  "}, {"tbSpeed", "Speed:  "}, {"tbCapacity", "Unused Capacity:  "},
            {"tbTgtSignature", "Target Signature:  "}, {"tbEffSignature", "Effective Signature:  "},
            {"tbAtkDie", "Attacking Die:  "}, {"tbDefDie", "Defending Die:  "}};
    for (auto [name, caption] : infos) {
        QLineEdit* figure = box(name);
        EXPECT_TRUE(figure->isReadOnly()) << name;
        EXPECT_EQ(figure->focusPolicy() & Qt::TabFocus, 0) << name;
        EXPECT_TRUE(figure->font().bold()) << name;
        EXPECT_EQ(figure->palette().color(QPalette::Text), QColor(Qt::red)) << name;
        EXPECT_EQ(labelOf(window.get(), figure)->text(), caption);
    }

    QComboBox* names = combo("cboSystem");
    EXPECT_TRUE(names->isEditable());
    EXPECT_EQ(labelOf(window.get(), names)->text(), "System:  ");
    EXPECT_TRUE(names->font().bold());
    EXPECT_EQ(names->palette().color(QPalette::Text), QColor(Qt::blue));

    QStringList headings;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->font().underline())
            headings << label->text();
    }
    headings.sort();
    EXPECT_EQ(headings, (QStringList {"Guidance", "Mount", "System", "Weapon"}));

    // The boxes as designed, their titles bold, blue but for Information.
    auto frame = [this](const char* name, const char* caption, bool blue) {
        auto* group = childNamed<QGroupBox>(window.get(), name);
        EXPECT_EQ(group->title(), caption);
        EXPECT_TRUE(group->font().bold()) << name;
        EXPECT_EQ(group->palette().color(QPalette::WindowText) == QColor(Qt::blue), blue) << name;
        return QRect(group->mapTo(window.get(), QPoint(0, 0)), group->size());
    };
    const QRect hull = frame("gbHull", "Hull Systems", true);
    const QRect directFire = frame("gbDirectFire", "Direct Fire Systems", true);
    const QRect indirectFire = frame("gbIndirectFire", "Indirect Fire Systems", true);
    const QRect missiles = frame("gbMissiles", "Missile Systems", true);
    const QRect defense = frame("gbDefense", "Defensive Systems", true);
    const QRect capabilities = frame("gbCapabilities", "Capabilities", true);
    const QRect information = frame("gbInfo", "Information", false);
    EXPECT_LT(hull.bottom(), directFire.top());
    EXPECT_LT(directFire.bottom(), indirectFire.top());
    EXPECT_LT(missiles.bottom(), defense.top());
    EXPECT_LT(capabilities.bottom(), information.top());
    EXPECT_LT(hull.right(), missiles.left());
    EXPECT_LT(directFire.right(), defense.left());
    EXPECT_LT(missiles.right(), capabilities.left());
    EXPECT_LT(defense.right(), information.left());
    for (auto [name, caption] : buttons) {
        if (std::string(name) == "pbAdd")
            continue;
        const QRect place(button(name)->mapTo(window.get(), QPoint(0, 0)), button(name)->size());
        EXPECT_GT(place.top(), information.bottom()) << name;
        EXPECT_GT(place.left(), indirectFire.right()) << name;
    }
    // "Print Cards..." stands beside "Print" and comes after the other buttons in the Tab order.
    const auto placeOf = [this](const char* name) {
        return QRect(button(name)->mapTo(window.get(), QPoint(0, 0)), button(name)->size());
    };
    EXPECT_LT(placeOf("pbPrint").right(), placeOf("pbPrintCards").left());
    EXPECT_LT(placeOf("pbPrintCards").right(), placeOf("pbDone").left());
    EXPECT_EQ(placeOf("pbPrintCards").top(), placeOf("pbPrint").top());
    const auto nextByTab = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(from->window())))
            next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(nextByTab(button("pbPrint")), button("pbDone"));
    EXPECT_EQ(nextByTab(button("pbDone")), button("pbPrintCards"));
    // The labels inside a box keep the window's colour; only the titles are blue.
    EXPECT_NE(labelOf(window.get(), box("tbSize"))->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(combo("cboPlant")->font().bold());
    EXPECT_FALSE(box("tbSize")->font().bold());

    // No caption is cut short.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
        } else if (qobject_cast<QGroupBox*>(widget)) {
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << name;
        } else if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable()) {
            EXPECT_GE(list->width(), list->sizeHint().width()) << name;
        }
    }
}

TEST_F(EdittankTest, ShowListsTheNamesAndLoadsTheFirstDesign)
{
    writeVehicles({raider(), warhound()});
    open();
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path) + "[*]");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(nameList(), (QStringList {"Raider", "Warhound"}));
    EXPECT_EQ(choice("cboSystem"), "Raider");
    EXPECT_EQ(text("tbSize"), "4");
    EXPECT_EQ(choice("cboMobility"), "GEV, Slow");
    EXPECT_EQ(choice("cboWeapons1"), "MDC/3");
    EXPECT_EQ(figures(), (Figures {"20", "38", "489", "12\"", "-10", "4", "3", "D12", "D8"}));
    EXPECT_TRUE(messages.messages().empty());
    // It is current, as if chosen: Delete removes it.
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Warhound"}));

    writeVehicles({});
    open();
    EXPECT_TRUE(nameList().isEmpty());
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    EXPECT_EQ(figures(), kDefaultFigures);
}

TEST_F(EdittankTest, AFirstDesignThatCannotBeReadLeavesTheNameBoxEmptyOverTheDefaults)
{
    writeVehicles({raider(), warhound()});
    // The listing reads the two names in one block; the second read is the first design's.
    files.failAt(FileStep::Read, 2, zenthar::records::FileError(zenthar::records::FileErrorCause::Other, 5));
    // Built on onFiles and not on context as in the first test, so that the planted failure
    // reaches the window.
    window = std::make_unique<TfrmEditTank>(onFiles);
    window->show();
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    // The listing came before the failed read, so both names stay in the list even though no
    // design is loaded.
    EXPECT_EQ(nameList(), (QStringList {"Raider", "Warhound"}));
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    EXPECT_EQ(text("tbSize"), "1");
    EXPECT_EQ(figures(), kDefaultFigures);
    // Clears the read error, so that the next comparison sees only what Save reports.
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("No vehicle selected.")}));
}

TEST_F(EdittankTest, NumberBoxesTakeOnlyDigitsAndListsNoTyping)
{
    writeVehicles({});
    open();
    const std::pair<const char*, const char*> typed[]
        = {{"tbSize", "a"}, {"tbArmor", "-"}, {"tbAPSW", "x+ "}, {"tbDFO", "2a"}, {"tbStealth", ".3"}};
    // Each box starts from "1" and drops the refused characters one by one: "2a" adds only its 2
    // and gives "12", ".3" gives "13".
    const char* expected[] = {"1", "1", "1", "12", "13"};
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        QLineEdit* edit = box(typed[i].first);
        edit->setText(QStringLiteral("1"));
        edit->setFocus();
        // Moves the cursor behind the "1" with nothing selected, so the keys append to the text
        // and do not replace it.
        edit->end(false);
        QTest::keyClicks(edit, QString::fromLatin1(typed[i].second));
        EXPECT_EQ(edit->text(), expected[i]) << typed[i].first;
    }
    // Nor does pasting get anything but digits in, also after the "-1" that a boat's armour limit writes.
    const struct
    {
        const char* before;
        const char* pasted;
        const char* after;
    } pastes[] = {{"1", "x7", "1"}, {"1", "7", "17"}, {"1", "-1", "1"}, {"-1", "x", "-1"}, {"-1", "7", "-1"}};
    // The text that a paste would lead to is judged as a whole. "x7" after "1" leaves "1", not
    // "17", and "7" after "-1" is refused because "-17" is no number for these boxes.
    for (const auto& paste : pastes) {
        QApplication::clipboard()->setText(QString::fromLatin1(paste.pasted));
        for (const auto& entry : typed) {
            QLineEdit* edit = box(entry.first);
            edit->setText(QString::fromLatin1(paste.before));
            edit->setFocus();
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(edit->text(), paste.after) << entry.first << ": " << paste.pasted << " after " << paste.before;
        }
    }
    // The "-1" can be edited away to a number.
    QLineEdit* armour = box("tbArmor");
    armour->setText(QStringLiteral("-1"));
    armour->end(false);
    // The first Backspace leaves "-" and the second an empty box; both have to be accepted on the
    // way, or the 2 could not replace the "-1".
    QTest::keyClick(armour, Qt::Key_Backspace);
    QTest::keyClick(armour, Qt::Key_Backspace);
    QTest::keyClicks(armour, QStringLiteral("2"));
    EXPECT_EQ(armour->text(), "2");

    // A fresh window puts every list back on its first entry after the edits above.
    open();
    for (const char* name : {"cboMobility", "cboWeapons1", "cboGuidance3", "cboECM"}) {
        QComboBox* list = combo(name);
        list->setFocus();
        // An ordinary QComboBox jumps to the entry whose first letters are typed: "s" would choose
        // "Superior" in cboECM and cboGuidance3.
        QTest::keyClicks(list, QStringLiteral("st"));
        EXPECT_EQ(list->currentIndex(), 0) << name;
    }
    // The arrow keys still choose, and a choice is an event of its own.
    QComboBox* weapons = combo("cboWeapons1");
    weapons->setFocus();
    QTest::keyClick(weapons, Qt::Key_Down);
    EXPECT_EQ(weapons->currentText(), "RFAC/1");
    EXPECT_EQ(text("tbTVP"), "13"); // 6 for the hull, 5 for the gun, 2 for its fire control
}

TEST_F(EdittankTest, TheArrowKeysOfALimitedListReachEveryEntryTheLimitsAllow)
{
    writeVehicles({});
    open();
    // Size 4 on a chemical engine: MDC and HEL weapons above class 2 (S - 2) are refused, and the engine
    // drives only the towed, wheeled and tracked types (codes 0 to 4), no GEV at this size.
    enter("tbSize", "4");
    pick("cboPlant", "Chemical Fuel Engine");
    // Presses the key once for each entry and notes every change of the choice. That is more than
    // enough to reach the end: the 27 weapons get 27 presses, while the 21 allowed ones need 20
    // steps. The spare presses show that the choice stays at the end, since a jump back to the
    // first entry would be noted as well.
    const auto walk = [this](const char* name, Qt::Key key) {
        QComboBox* list = combo(name);
        list->setFocus(Qt::TabFocusReason);
        QStringList visited {list->currentText()};
        for (int press = 0; press < list->count(); ++press) {
            QTest::keyClick(list, key);
            if (list->currentText() != visited.back())
                visited << list->currentText();
        }
        return visited;
    };
    // Works the expected entries out from the rule and not from the window's behaviour: "MDC/3"
    // has class 3 and is left out, "DFFG/5" is no MDC or HEL and stays.
    const auto allowedWeapons = [this] {
        QStringList allowed;
        QComboBox* weapons = combo("cboWeapons1");
        for (int i = 0; i < weapons->count(); ++i) {
            const QString entry = weapons->itemText(i);
            const bool energy = entry.startsWith(QLatin1String("MDC/")) || entry.startsWith(QLatin1String("HEL/"));
            if (!energy || entry.section(QLatin1Char('/'), 1).toInt() <= 2)
                allowed << entry;
        }
        return allowed;
    };
    const QStringList down = walk("cboWeapons1", Qt::Key_Down);
    EXPECT_EQ(down, allowedWeapons());
    // These come after MDC/3 to 5 and HEL/3 to 5, so the key has to step over both refused runs
    // and not stop at the first.
    EXPECT_TRUE(down.contains(QStringLiteral("DFFG/5")));
    EXPECT_TRUE(down.contains(QStringLiteral("SLAM/5")));
    EXPECT_EQ(combo("cboWeapons1")->currentText(), down.back()) << "the last entry stays chosen";
    // Back up the list the same way, every step evaluated as a pick.
    QStringList up = walk("cboWeapons1", Qt::Key_Up);
    // Going up visits the entries from last to first, so the list is turned round before it is
    // compared.
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, allowedWeapons());
    QTest::keyClick(combo("cboWeapons1"), Qt::Key_End);
    EXPECT_EQ(combo("cboWeapons1")->currentText(), down.back());

    // Ten more types follow "Tracked, Fast", all refused, so the remaining presses must leave the
    // choice where it is.
    EXPECT_EQ(walk("cboMobility", Qt::Key_Down),
        QStringList({"Towed", "Wheeled, Low Mobility", "Wheeled, High Mobility", "Tracked, Slow", "Tracked, Fast"}));
    // The limits still apply to a choice by mouse.
    pick("cboMobility", "Grav");
    // A refused pick falls back to the first entry, not to "Tracked, Fast", which was chosen
    // before.
    EXPECT_EQ(combo("cboMobility")->currentText(), "Towed");
}

TEST_F(EdittankTest, OnADarkPaletteTheTitlesNameAndFiguresStayReadable)
{
    // Kept so that the palette of the whole application can be put back for the tests that follow.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    // Set before the window opens, so the window picks its title and figure colours against the
    // dark background.
    QApplication::setPalette(dark);
    writeVehicles({});
    open();
    // Takes both colours from the widget's own palette. Plain blue on this dark window colour
    // would reach only about 1.4 by the usual luminance formula, far below the 4.5 asked for.
    const auto textOn = [](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background) {
        return contrastRatio(widget->palette().color(text), widget->palette().color(background));
    };
    EXPECT_GE(textOn(childNamed<QWidget>(window.get(), "gbHull"), QPalette::WindowText, QPalette::Window), 4.5);
    EXPECT_GE(textOn(combo("cboSystem"), QPalette::Text, QPalette::Base), 4.5);
    EXPECT_GE(textOn(box("tbTVP"), QPalette::Text, QPalette::Base), 4.5);
    // Still blue and red, only lighter.
    EXPECT_GT(childNamed<QWidget>(window.get(), "gbHull")->palette().color(QPalette::WindowText).blue(), 200);
    // Only the main channel is checked, above 200 of 255, because lightening a colour raises the
    // other two.
    EXPECT_GT(box("tbTVP")->palette().color(QPalette::Text).red(), 200);
    // The dark window goes before the palette changes back, so the one opened next starts on the
    // light palette.
    window.reset();
    QApplication::setPalette(light);

    // On the light palette the designed colours stay.
    open();
    EXPECT_EQ(childNamed<QWidget>(window.get(), "gbHull")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(box("tbTVP")->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(EdittankTest, ListsWithoutACaptionHaveAnAccessibleName)
{
    writeVehicles({});
    open();
    const std::pair<const char*, const char*> names[]
        = {{"cboWeapons1", "Weapon line 1, weapon"}, {"cboMount5", "Weapon line 5, mount"},
            {"cboMissile2", "Missile line 2, system"}, {"cboGuidance4", "Missile line 4, guidance"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(childNamed<QWidget>(window.get(), control)->accessibleName(), name) << control;
}

TEST_F(EdittankTest, ReturnAndEscapeLeaveTheWindowOpen)
{
    writeVehicles({});
    open();
    // In a QDialog Escape closes the window and Return presses the default button. The three names
    // stand for a number box, a list and a push button.
    expectTheDialogKeysLeaveTheWindowOpen(window.get(), {"tbSize", "cboMobility", "pbAdd"});
}

TEST_F(EdittankTest, EveryNumberBoxTakesTheEditingKeysAndPastesOnlyDigits)
{
    writeVehicles({});
    open();
    for (const char* name : {"tbSize", "tbArmor", "tbAPSW", "tbDFO", "tbStealth"}) {
        expectNumberBoxEditingKeys(box(name));
    }
}

TEST_F(EdittankTest, TheSizeBoxTakesTwoDigitsAndTheOtherNumberBoxesAnyNumber)
{
    // A text longer than the size box takes, as a file written elsewhere may hold, is shown whole; edited,
    // it may only shrink.
    VehicleRecord stored = bareHull();
    stored.Size = "1234";
    writeVehicles({stored});
    open();
    QLineEdit* size = box("tbSize");
    EXPECT_EQ(size->text(), "1234");
    size->setFocus();
    size->end(false);
    QTest::keyClick(size, Qt::Key_Backspace);
    QTest::keyClicks(size, QStringLiteral("9"));
    EXPECT_EQ(size->text(), "123");

    // Sizes to 99, the sizes the rules serve; the other boxes take every digit, typed or pasted.
    const std::pair<const char*, const char*> kept[] = {{"tbSize", "12"}, {"tbArmor", "123456"},
        {"tbAPSW", "123456"}, {"tbDFO", "123456"}, {"tbStealth", "123456"}};
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    for (const auto& [name, shown] : kept) {
        typeInto(name, QStringLiteral("123456"));
        EXPECT_EQ(text(name), shown) << name;
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(text(name), shown) << name << " pasted";
    }

    // What the rules' arithmetic cannot hold is refused when it is saved: 16,384 DFO pods wrap the
    // capacity of a size-1 hull.
    for (const auto& [name, value] : {std::pair {"tbSize", "1"}, {"tbArmor", "0"}, {"tbAPSW", "1"},
             {"tbDFO", "16384"}, {"tbStealth", "0"}})
        typeInto(name, QString::fromLatin1(value));
    leave();
    EXPECT_TRUE(messages.messages().empty());
    const std::string before = fileBytes();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Values this large cannot be saved.")}));
    EXPECT_TRUE(fileBytes() == before);
}

} // namespace
