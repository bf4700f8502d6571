/*
 * Drives the vehicle editor window with simulated mouse, keyboard and clipboard input, then
 * compares what its controls show, what its message sink recorded and what bytes stand in the
 * vehicle file. The design builders supply records that a test writes to a file in its own
 * temporary folder before opening the editor on it. The fixture ties file, window and recorded
 * messages together, and its helpers find controls by object name in the current window. Tables of
 * cases open a new window for each case so that edits do not carry over. The last tests replace
 * the print step or the printer to see what would reach paper.
 */
#include "vehicles/windows/Edittank.h"

#include "support/DialogKeyChecks.h"
#include "support/FailingFileSystem.h"
#include "support/NameBoxChecks.h"
#include "support/NumberBoxChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/Controls.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/VehicleRecord.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

namespace {

using Messages = std::vector<RecordingMessageSink::Message>;
using Figures = std::array<QString, 9>;

// Gives the expected value for a recorded error, kind and text together, so a list of these checks
// the number, order, kind and wording of the messages in one comparison.
RecordingMessageSink::Message errorBox(const char* text)
{
    return {MessageKind::Error, QString::fromLatin1(text)};
}

RecordingMessageSink::Message informationBox(const char* text)
{
    return {MessageKind::Information, QString::fromLatin1(text)};
}

// The figures of a bare size-1 hull on the editor's defaults.
const Figures kDefaultFigures {"5", "6", "6", "0\"", "5", "1", "1", "D8", "D12"};

// Size 3, armour 2, fusion plant on fast tracks, enhanced fire control, an HKP/4 in a turret, a basic GMS/L
// and basic ECM: 133 points.
VehicleRecord warhound()
{
    // The expected 133 points add up as 15 size points x 1.4 for armour 2 = 21 basic, 12.6 for the
    // plant, 8.4 for the tracks, 40 for the gun, 20 for the missile, 15 for the ECM and 16 for the
    // fire control. Changing a field here moves the expected figures of many tests below.
    VehicleRecord v;
    v.Name = "Warhound";
    v.Size = "3";
    v.Armor = "2";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    // The codes are positions in the editor's lists, counted from 0: 3 is "Fusion Generation
    // Plant" in cboPlant, and 4 in the next line is "Tracked, Fast" in cboMobility.
    v.PowerPlant = 3;
    v.Mobility = 4;
    v.FireControl = 1;
    v.ECM = 1;
    // Weapon code, then mount code: entry 7 of the weapons list is HKP/4 and mount 0 is Turret.
    // Together they use 12 of the 15 capacity, 8 for the gun and 4 for its turret; a fixed mount
    // gives those 4 back.
    v.Weapons[0] = {7, 0};
    // Missile code, then guidance code: 1 is GMS/L and 0 is Basic. It takes 2 capacity, which
    // leaves the design 15 - 12 - 2 = 1 to spare.
    v.Missiles[0] = {1, 0};
    return v;
}

// An HEL/5 on a size-2 vehicle with a chemical fuel engine: a design the limits would not allow.
VehicleRecord overgunned()
{
    VehicleRecord v;
    v.Name = "Overgunned";
    v.Size = "2";
    v.Armor = "1";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    v.PowerPlant = 1;
    v.Mobility = 3;
    // Entry 18 of the weapons list is HEL/5. It stands on the second weapon line, so tests look
    // for it in cboWeapons2. On a chemical engine an energy weapon may be of class size - 2 at
    // most, here 0, so the first event that applies the limits turns it into None.
    v.Weapons[1] = {18, 0};
    return v;
}

// A size-2 design whose codes name no entry: no power plant chosen (255), and out-of-range mobility,
// special armour, fire control, weapon and guidance bytes.
VehicleRecord strayCodes()
{
    VehicleRecord v;
    v.Name = "Stray";
    v.Size = "2";
    v.Armor = "1";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    // The lists count from 0, so the power plants end at 3, the mobility types at 14, the weapons
    // at 26 and the guidance levels at 2. The values set here lie beyond those ends and leave the
    // control with no choice rather than a wrong one.
    v.PowerPlant = 255;
    v.Mobility = 20;
    v.SpecialArmor = 9;
    v.FireControl = 7;
    v.Weapons[2] = {30, 0};
    v.Missiles[4] = {0, 5};
    // A valid capability among the stray codes. Its 100 points show that the rest of the record is
    // still loaded and counted.
    v.Minelayer = true;
    return v;
}

// A size-1 hull on the editor's defaults.
VehicleRecord bareHull()
{
    VehicleRecord v;
    v.Name = "Hull";
    v.Size = "1";
    v.Armor = "1";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    return v;
}

// A VTOL aircraft of size 5 stored with armour 5, more than a VTOL may carry.
VehicleRecord heavyVTOL()
{
    // Size 5 with armour 5 gives 25 size points and 25 x 2 = 50 basic points. With 30 for the
    // fusion plant and 250 for the VTOL it comes to 330 in all, the base of the 405 expected once
    // MedEvac adds 75.
    VehicleRecord v;
    v.Name = "Heavy VTOL";
    v.Size = "5";
    v.Armor = "5";
    v.APSW = "1";
    v.DFOPods = "0";
    v.Stealth = "0";
    v.PowerPlant = 3;
    v.Mobility = 10;
    return v;
}

// A size-5 fusion gunboat with armour 3, as much as a boat of that size may carry.
VehicleRecord gunboat()
{
    // Takes plant, size and the other numbers from the VTOL and changes only name, armour and
    // mobility; a change to heavyVTOL() therefore reaches the gunboat too. Mobility 13 is "Boat,
    // Conventional", whose armour limit in these tests is the size less 2.
    VehicleRecord v = heavyVTOL();
    v.Name = "Gunboat";
    v.Armor = "3";
    v.Mobility = 13;
    return v;
}

// A towed size-3 hull carrying one load of cargo, small or large.
VehicleRecord hauler(bool large)
{
    VehicleRecord v = bareHull();
    v.Name = large ? "Hauler L" : "Hauler S";
    v.Size = "3";
    // Exactly one of the two cargo flags is set, so a swap of the two check boxes on loading would
    // show. The small load costs 4 of the 15 capacity and the large one 8, which gives the 11 and
    // 7 expected later.
    v.CargoSmall = !large;
    v.CargoLarge = large;
    return v;
}

// How many of this process's open files are `path`.
int openHandlesOn(const std::string& path)
{
    // weakly_canonical also accepts a path that does not exist, so the count can be taken on a
    // file not yet written. It resolves symbolic links in the folder, which is needed because the
    // entries under /proc/self/fd point at resolved paths.
    const auto target = std::filesystem::weakly_canonical(path);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The error code form keeps an entry that cannot be read from throwing; such an entry is
        // passed over and not counted. This relies on Linux, where /proc/self/fd holds one link
        // for each open descriptor of the process.
        std::error_code error;
        const auto link = std::filesystem::read_symlink(entry.path(), error);
        if (!error && link == target)
            ++count;
    }
    return count;
}

// Finds a caption through the buddy link, not by position or text, so a test that uses it also
// proves the label is tied to its control. Returns null when no label names the control as its
// buddy.
QLabel* labelOf(QWidget* window, QWidget* control)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

QStringList entriesOf(const QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// The members are declared in an order that matters: path is built from dir, onFiles refers to
// files, and window comes last so that it is destroyed before them. The names state, messages,
// printer and context are not declared here and come from the base fixture.
class EdittankTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::string path = dir.file("ARMY.TK2");
    FailingFileSystem files; // for an editor whose file operations a test makes fail; outlives the window
    zenthar::shell::ToolContext onFiles {state, messages, printer, files, &zenthar::shell::timeOfDayNow}; // the context over `files`
    std::unique_ptr<TfrmEditTank> window;

    // Only sets the name of the file. Nothing exists at that path until a test calls
    // writeVehicles, which one test uses to open the editor on a missing file.
    EdittankTest() { state.VehicleFileName = path; }

    void writeVehicles(const std::vector<VehicleRecord>& vehicles) const { writeVehicleRecords(path, vehicles); }

    std::string fileBytes() const { return contentsOf(path); }

    std::string fileState() const { return std::filesystem::exists(path) ? fileBytes() : std::string("(no file)"); }

    // Reads the names through a VehicleFile of its own, so it reports what is on disk and not what
    // the editor's list shows. Tests compare the two to catch a list that was not brought up to
    // date, or a write that did not happen.
    std::vector<std::string> storedNames() const
    {
        VehicleFile file;
        file.open(path);
        return file.listNames();
    }

    // Positions count from 1, so stored(1) is the first design. The file is one record longer than
    // its designs: two designs make a file of three record sizes.
    VehicleRecord stored(std::uint32_t position) const
    {
        VehicleFile file;
        file.open(path);
        return file.read(position);
    }

    // Replaces the window of an earlier call. The old window is destroyed by the assignment, after
    // the new one has been made, so control pointers taken before open() must not be used after
    // it.
    void open() { window = openWindow<TfrmEditTank>(); }

    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    QComboBox* combo(const char* name) { return childNamed<QComboBox>(window.get(), name); }
    QCheckBox* check(const char* name) { return childNamed<QCheckBox>(window.get(), name); }
    QPushButton* button(const char* name) { return childNamed<QPushButton>(window.get(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QString choice(const char* name) { return combo(name)->currentText(); }

    // What a box or a list shows; a check box "ticked" or "clear".
    QString shown(const char* name)
    {
        // Tries a list first, then a check box, and takes the rest as a line edit. This lets one
        // table of name and text pairs cover controls of different kinds.
        const QString objectName = QString::fromLatin1(name);
        if (auto* list = window->findChild<QComboBox*>(objectName))
            return list->currentText();
        if (auto* tick = window->findChild<QCheckBox*>(objectName))
            return QString::fromLatin1(tick->isChecked() ? "ticked" : "clear");
        return text(name);
    }

    QRadioButton* radio(const char* group, const char* caption)
    {
        // Looks inside the named group only, because captions such as "None", "Basic" and
        // "Superior" also occur elsewhere in the window. A caption that is not found is recorded
        // as a test failure.
        for (QRadioButton* button : childNamed<QGroupBox>(window.get(), group)->findChildren<QRadioButton*>()) {
            if (button->text() == QString::fromLatin1(caption))
                return button;
        }
        ADD_FAILURE() << "no radio button " << caption << " in " << group;
        return nullptr;
    }

    // The caption of the chosen radio button of a group, or "(none)".
    QString chosen(const char* group)
    {
        for (QRadioButton* button : childNamed<QGroupBox>(window.get(), group)->findChildren<QRadioButton*>()) {
            if (button->isChecked())
                return button->text();
        }
        return QStringLiteral("(none)");
    }

    QStringList nameList() { return entriesOf(combo("cboSystem")); }

    // The order is fixed and the expected arrays depend on it: size points, basic points, total
    // points, speed, unused capacity, target signature, effective signature, attacking die,
    // defending die. Values are the texts as shown, so points appear with their fraction cut off,
    // 133.6 as "133".
    Figures figures()
    {
        return {text("tbVSP"), text("tbBVP"), text("tbTVP"), text("tbSpeed"), text("tbCapacity"),
            text("tbTgtSignature"), text("tbEffSignature"), text("tbAtkDie"), text("tbDefDie")};
    }

    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void toggle(const char* name)
    {
        QCheckBox* box = check(name);
        // Clicks 6 pixels from the left edge at half height, on the tick square. The default click
        // goes to the centre of the widget, and in a box stretched wider than its caption Qt does
        // not take a click there as a hit.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    void choose(const char* group, const char* caption)
    {
        QRadioButton* button = radio(group, caption);
        // Aims at the round mark at the left for the same reason as toggle does: the centre of a
        // wide radio button may lie outside the area that reacts.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Clicks into a number box and types over its text; the box is not left yet.
    void typeInto(const char* name, const QString& keys) { zenthar::testing::typeInto(box(name), keys); }

    // Moves the focus on to a control that has no action of its own.
    void leave() { button("pbDone")->setFocus(Qt::TabFocusReason); }

    // Typing alone changes no figures; the limits and the evaluation run when the box loses the
    // focus. Use typeInto instead where a test needs the box still focused.
    void enter(const char* name, const QString& keys)
    {
        typeInto(name, keys);
        leave();
    }

    // Picks the entry `entry` of a list with the mouse, through its popup. The limits may change the choice
    // at once.
    void pick(const char* name, const QString& entry)
    {
        QComboBox* list = combo(name);
        // findText matches the whole text, case included, and gives the first match, so with two
        // designs of the same name the earlier one is picked. The assertion ends this helper at
        // once when the entry is missing, before the mouse is used.
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        pickWithMouse(list, index);
    }
};

TEST_F(EdittankTest, ControlsCarryTheirCaptionsDefaultsAndEntries)
{
    // A file with no designs leaves the editor on its defaults; with a design in it the first one
    // would be loaded and the initial values below would not be seen.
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
        // Fetching the label by its buddy checks the link as well as the text. The link is what
        // lets the caption stand for its box.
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
    // Checks the entries in order as well as by text, because a stored code is the entry's
    // position. An entry inserted or moved would change the meaning of existing files.
    for (const List& l : lists) {
        QComboBox* list = combo(l.name);
        EXPECT_FALSE(list->isEditable()) << l.name;
        EXPECT_EQ(entriesOf(list), l.entries) << l.name;
        EXPECT_EQ(list->currentIndex(), 0) << l.name;
        QLabel* label = labelOf(window.get(), list);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.label);
    }
    const QStringList weapons {"None", "RFAC/1", "RFAC/2", "HVC/3", "HVC/4", "HVC/5", "HKP/3", "HKP/4", "HKP/5",
        "MDC/1", "MDC/2", "MDC/3", "MDC/4", "MDC/5", "HEL/1", "HEL/2", "HEL/3", "HEL/4", "HEL/5", "DFFG/1", "DFFG/2",
        "DFFG/3", "DFFG/4", "DFFG/5", "SLAM/3", "SLAM/4", "SLAM/5"};
    // The five weapon lines and five missile lines share the same entries and differ only in the
    // digit at the end of the object name.
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        const std::pair<std::string, QStringList> slotLists[]
            = {{"cboWeapons" + n, weapons}, {"cboMount" + n, {"Turret", "Fixed"}},
                {"cboMissile" + n, {"None", "GMS/L", "GMS/H"}}, {"cboGuidance" + n, {"Basic", "Enhanced", "Superior"}}};
        for (const auto& [name, entries] : slotLists) {
            QComboBox* list = combo(name.c_str());
            EXPECT_EQ(entriesOf(list), entries) << name;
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

    const std::pair<const char*, const char*> buttons[]
        = {{"pbAdd", "&Add"}, {"pbSave", "&Save"}, {"pbDelete", "&Delete"}, {"pbPrint", "&Print"}, {"pbDone", "Do&ne"}};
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
        // Without the Tab focus bit the figure is skipped when the user tabs through the window,
        // yet its focus policy may still let it take a mouse click.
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

    // Gathers the underlined labels instead of naming them, so an extra or missing column heading
    // would show. They are sorted because the order in which child widgets are found is no part of
    // the check.
    QStringList headings;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->font().underline())
            headings << label->text();
    }
    headings.sort();
    EXPECT_EQ(headings, (QStringList {"Guidance", "Mount", "System", "Weapon"}));

    // The boxes as designed, their titles bold, blue but for Information.
    auto frame = [this](const char* name, const char* caption, bool blue) {
        // Checks one group box and returns its rectangle in window coordinates. The mapping is
        // needed because a nested widget's own position is relative to its parent, and such
        // positions could not be compared across boxes.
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
    // bottom() and right() of a QRect are the last pixels inside it, so a strict "less than" means
    // that the two boxes do not overlap. The comparisons fix which box lies above or beside
    // another, not exact distances.
    EXPECT_LT(hull.bottom(), directFire.top());
    EXPECT_LT(directFire.bottom(), indirectFire.top());
    EXPECT_LT(missiles.bottom(), defense.top());
    EXPECT_LT(capabilities.bottom(), information.top());
    EXPECT_LT(hull.right(), missiles.left());
    EXPECT_LT(directFire.right(), defense.left());
    EXPECT_LT(missiles.right(), capabilities.left());
    EXPECT_LT(defense.right(), information.left());
    for (auto [name, caption] : buttons) {
        // Add is the one button not held to the place below the Information box and to the right
        // of the indirect fire box.
        if (std::string(name) == "pbAdd")
            continue;
        const QRect place(button(name)->mapTo(window.get(), QPoint(0, 0)), button(name)->size());
        EXPECT_GT(place.top(), information.bottom()) << name;
        EXPECT_GT(place.left(), indirectFire.right()) << name;
    }
    // The labels inside a box keep the window's colour; only the titles are blue.
    EXPECT_NE(labelOf(window.get(), box("tbSize"))->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(combo("cboPlant")->font().bold());
    EXPECT_FALSE(box("tbSize")->font().bold());

    // No caption is cut short.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        // The size hint is the room a widget asks for to show its whole text, so a width below it
        // would mean a clipped caption. Group boxes are held to their minimum hint instead, and an
        // editable list, the name box, is left out.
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
    // The raider stands first, so it must be the design loaded on opening. Both names are listed
    // even though one design is read into the controls.
    writeVehicles({raider(), warhound()});
    open();
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(path));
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

    // The second part replaces the file with one that holds no designs: the name list is empty, no
    // name is shown, and the figures are those of the default hull, evaluated and not left blank.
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
    window = std::make_unique<TfrmEditTank>(onFiles);
    window->show();
    EXPECT_EQ(messages.messages(), (Messages {errorBox("I/O error 5.")}));
    EXPECT_EQ(nameList(), (QStringList {"Raider", "Warhound"}));
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    EXPECT_EQ(text("tbSize"), "1");
    EXPECT_EQ(figures(), kDefaultFigures);
    // Cleared so that the next check sees just the answer to Save. The failed read left no current
    // design, so Save must refuse even though both names are in the list.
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
    // What is left of the typed text after the "1" already in the box: "a", "-" and "x+ " add
    // nothing, "2a" adds the 2 and gives 12, ".3" adds the 3 and gives 13.
    const char* expected[] = {"1", "1", "1", "12", "13"};
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        QLineEdit* edit = box(typed[i].first);
        edit->setText(QStringLiteral("1"));
        edit->setFocus();
        // end(false) moves the cursor behind the text without selecting it. With the text
        // selected, the keys would replace the "1" instead of following it.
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
    for (const auto& paste : pastes) {
        // The paste goes through the clipboard and Shift+Insert, a different way in than single
        // keys. A pasted text is taken or refused as a whole: "x7" after "1" leaves "1", not "17".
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
    QTest::keyClick(armour, Qt::Key_Backspace);
    QTest::keyClick(armour, Qt::Key_Backspace);
    QTest::keyClicks(armour, QStringLiteral("2"));
    EXPECT_EQ(armour->text(), "2");

    open();
    for (const char* name : {"cboMobility", "cboWeapons1", "cboGuidance3", "cboECM"}) {
        QComboBox* list = combo(name);
        list->setFocus();
        // A plain combo box jumps to an entry that begins with the typed keys, and "s" alone would
        // reach SLAM/3 in the weapons or Superior in the ECM and guidance lists. The index staying
        // at 0 shows that this search is switched off.
        QTest::keyClicks(list, QStringLiteral("st"));
        EXPECT_EQ(list->currentIndex(), 0) << name;
    }
    // The arrow keys still choose, and a choice is an event of its own.
    QComboBox* weapons = combo("cboWeapons1");
    weapons->setFocus();
    // Down moves from None to RFAC/1, and the total is checked straight after without leaving the
    // list. The choice itself must have run the evaluation.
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
    const auto walk = [this](const char* name, Qt::Key key) {
        // Presses the key as many times as the list has entries, which is enough to reach the end
        // even if no entry is skipped. A text is added only when the choice changed, so presses at
        // the end add nothing, while a fall back to None in the middle would show as an extra
        // entry.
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
    const auto allowedWeapons = [this] {
        // Works out the allowed entries from the texts, apart from the editor's own rule. An MDC
        // or HEL stays in when the number behind the slash is 2 or less, so MDC/2 is kept and
        // MDC/3 dropped; other weapons are kept whatever their class.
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
    // The walk must step over MDC/3 to MDC/5 and HEL/3 to HEL/5. If a refused entry merely reset
    // the list to None, the arrow key could not get past MDC/3, and DFFG and SLAM would be out of
    // reach by keyboard.
    EXPECT_EQ(down, allowedWeapons());
    EXPECT_TRUE(down.contains(QStringLiteral("DFFG/5")));
    EXPECT_TRUE(down.contains(QStringLiteral("SLAM/5")));
    EXPECT_EQ(combo("cboWeapons1")->currentText(), down.back()) << "the last entry stays chosen";
    // Back up the list the same way, every step evaluated as a pick.
    QStringList up = walk("cboWeapons1", Qt::Key_Up);
    // The upward walk collects the entries from last to first, so it is turned round before it is
    // compared with the list in its normal order.
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, allowedWeapons());
    QTest::keyClick(combo("cboWeapons1"), Qt::Key_End);
    EXPECT_EQ(combo("cboWeapons1")->currentText(), down.back());

    EXPECT_EQ(walk("cboMobility", Qt::Key_Down),
        QStringList({"Towed", "Wheeled, Low Mobility", "Wheeled, High Mobility", "Tracked, Slow", "Tracked, Fast"}));
    // The limits still apply to a choice by mouse.
    pick("cboMobility", "Grav");
    EXPECT_EQ(combo("cboMobility")->currentText(), "Towed");
}

TEST_F(EdittankTest, OnADarkPaletteTheTitlesNameAndFiguresStayReadable)
{
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    // The palette belongs to the whole application, so it is set before the window is opened and
    // has to be put back at the end. Left in place, it would reach tests that run later in the
    // same process.
    QApplication::setPalette(dark);
    writeVehicles({});
    open();
    const auto textOn = [](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background) {
        return contrastRatio(widget->palette().color(text), widget->palette().color(background));
    };
    // Measures the contrast of the text against the background it is drawn on: the title against
    // the window colour, the name and the figures against the base colour of their boxes.
    EXPECT_GE(textOn(childNamed<QWidget>(window.get(), "gbHull"), QPalette::WindowText, QPalette::Window), 4.5);
    EXPECT_GE(textOn(combo("cboSystem"), QPalette::Text, QPalette::Base), 4.5);
    EXPECT_GE(textOn(box("tbTVP"), QPalette::Text, QPalette::Base), 4.5);
    // Still blue and red, only lighter.
    EXPECT_GT(childNamed<QWidget>(window.get(), "gbHull")->palette().color(QPalette::WindowText).blue(), 200);
    EXPECT_GT(box("tbTVP")->palette().color(QPalette::Text).red(), 200);
    // The window goes before the palette changes back, so that the check on the light palette is
    // made on a window built under it and not on one that was repainted.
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
    const std::pair<const char*, const char*> names[] = {{"cboWeapons1", "Weapon line 1, weapon"},
        {"cboMount5", "Weapon line 5, mount"}, {"cboMissile2", "Missile line 2, system"},
        {"cboGuidance4", "Missile line 4, guidance"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(childNamed<QWidget>(window.get(), control)->accessibleName(), name) << control;
}

TEST_F(EdittankTest, ReturnAndEscapeLeaveTheWindowOpen)
{
    writeVehicles({});
    open();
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

TEST_F(EdittankTest, NumberBoxesTakeAsManyDigitsAsTheRulesServe)
{
    // A text longer than the box takes, as a file written elsewhere may hold, is shown whole; edited, it
    // may only shrink.
    VehicleRecord stored = bareHull();
    stored.DFOPods = "16384";
    writeVehicles({stored});
    open();
    QLineEdit* pods = box("tbDFO");
    EXPECT_EQ(pods->text(), "16384");
    pods->setFocus();
    pods->end(false);
    QTest::keyClick(pods, Qt::Key_Backspace);
    // The backspace leaves four digits, still more than the box takes for typed text, so the 9 is
    // refused. An overlong value can be shortened but not replaced digit by digit at the same
    // length.
    QTest::keyClicks(pods, QStringLiteral("9"));
    EXPECT_EQ(pods->text(), "1638");

    // Sizes to 99, armour to 99, APSWs to 100, DFO pods to 123, stealth to 99.
    const std::pair<const char*, const char*> limits[]
        = {{"tbSize", "12"}, {"tbArmor", "12"}, {"tbAPSW", "123"}, {"tbDFO", "123"}, {"tbStealth", "12"}};
    // The same six digits are first typed and then pasted over the selected text. Both ways must
    // stop at the same length, two digits for size, armour and stealth and three for APSWs and
    // pods.
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    for (const auto& [name, kept] : limits) {
        typeInto(name, QStringLiteral("123456"));
        EXPECT_EQ(text(name), kept) << name;
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(text(name), kept) << name << " pasted";
    }
    // Leaving the last box runs its action. The five boxes then hold large but whole numbers, and
    // none of them may have caused a message.
    leave();
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, ADesignWhoseFiguresWrappedIsRefusedAfterTheSaveCheck)
{
    VehicleRecord pods = bareHull();
    pods.Name = "Pods";
    pods.DFOPods = "16384";
    VehicleRecord big = bareHull();
    big.Name = "Big";
    big.Size = "13108";
    VehicleRecord over = bareHull();
    over.Name = "Over";
    over.Size = "6554";
    writeVehicles({pods, big, over});
    const std::string before = fileBytes();
    const struct
    {
        const char* design;
        const char* capacity; // as the 16-bit figure holds it
        const char* message;
    } cases[] = {
        {"Pods", "5", "Values this large cannot be saved."}, // 5 - 4 x 16384 = -65531
        {"Big", "4", "Values this large cannot be saved."}, // 5 x 13108 = 65540
        {"Over", "-32766", "Vehicle is carrying too much equipment."}, // 5 x 6554 = 32770: the check comes first
    };
    // The wrapped capacity decides which message comes. Pods and Big show 5 and 4, which look like
    // spare room, so they pass the equipment check and are stopped by the later one; Over shows
    // -32766, which is below zero and stops at the equipment check.
    for (const auto& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", QString::fromLatin1(c.design));
        EXPECT_EQ(text("tbCapacity"), c.capacity) << c.design;
        click("pbSave");
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.message)})) << c.design;
        EXPECT_EQ(fileBytes(), before) << c.design;
    }
    // The window of the last case, Over, is still open. Its size points are the same 5 x 6554 =
    // 32770, held in 16 bits as 32770 - 65536 = -32766.
    EXPECT_EQ(text("tbVSP"), "-32766");

    // Begun by Add, it is refused as well and Add stays disabled.
    messages.clear();
    // Opening loads the first design in the file, which is Pods, so no pick is needed before Add
    // copies it.
    open();
    EXPECT_EQ(text("tbTVP"), "491526"); // the pods' 6 + 16384 x 30, shown as the rules compute it
    click("pbAdd");
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("Values this large cannot be saved.")}));
    EXPECT_FALSE(button("pbAdd")->isEnabled());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(EdittankTest, ChoosingADesignShowsItAsStoredAndEvaluatesIt)
{
    // The warhound is first and so already loaded; picking the raider from second place shows that
    // a choice replaces the values on the screen.
    writeVehicles({warhound(), raider(), overgunned()});
    open();
    pick("cboSystem", "Raider");
    EXPECT_EQ(choice("cboSystem"), "Raider");
    // A sample of controls with codes away from 0, so that two fields mixed up on loading would
    // show. The empty slots after the filled ones guard against values left over from the
    // warhound.
    const std::pair<const char*, const char*> values[] = {{"tbSize", "4"}, {"tbArmor", "3"}, {"tbAPSW", "2"},
        {"tbDFO", "1"}, {"tbStealth", "1"}, {"cboPlant", "Hydro Magnetic Turbine"}, {"cboMobility", "GEV, Slow"},
        {"cboArty", "Light"}, {"cboRadar", "None"}, {"cboADS", "None"}, {"cboPDS", "Basic"}, {"cboECM", "Enhanced"},
        {"cboWeapons1", "MDC/3"}, {"cboMount1", "Fixed"}, {"cboWeapons2", "RFAC/2"}, {"cboMount2", "Turret"},
        {"cboWeapons3", "None"}, {"cboMissile1", "GMS/H"}, {"cboGuidance1", "Enhanced"}, {"cboMissile2", "None"}};
    for (auto [name, value] : values)
        EXPECT_EQ(shown(name), value) << name;
    EXPECT_EQ(chosen("gbArmor"), "Ablative");
    EXPECT_EQ(chosen("gbFireControl"), "Superior");
    for (const char* name : {"cbAPFC", "cbAmphibious", "cbBackups"})
        EXPECT_TRUE(check(name)->isChecked()) << name;
    for (const char* name : {"cbLAD", "cbCommand", "cbMedevac"})
        EXPECT_FALSE(check(name)->isChecked()) << name;
    // 489.90 points shown as 489.
    EXPECT_EQ(figures(), (Figures {"20", "38", "489", "12\"", "-10", "4", "3", "D12", "D8"}));

    // A design that breaks a limit shows as stored, until an event applies the limits.
    pick("cboSystem", "Overgunned");
    EXPECT_EQ(choice("cboWeapons2"), "HEL/5");
    EXPECT_EQ(choice("cboPlant"), "Chemical Fuel Engine");
    EXPECT_EQ(chosen("gbArmor"), "None");
    EXPECT_FALSE(check("cbAPFC")->isChecked());
    EXPECT_EQ(text("tbTVP"), "86"); // 12 for the hull, 2.4 for the plant and the tracks each, 60 and 10 for the laser
    pick("cboWeapons4", "None");
    EXPECT_EQ(choice("cboWeapons2"), "None");
    // The hull's 12 and 2.4 each for plant and tracks make 16.8, shown as 16. The laser's 60
    // points and the 10 for its fire control are gone with it.
    EXPECT_EQ(text("tbTVP"), "16");

    // The changed Overgunned is let go when the player is asked.
    messages.answers = {Answer::No};
    pick("cboSystem", "Warhound");
    EXPECT_EQ(figures(), (Figures {"15", "21", "133", "12\"", "1", "3", "3", "D10", "D8"}));
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {{MessageKind::Question, "Save changes to Overgunned?"}}));
}

TEST_F(EdittankTest, CodesThatNameNoEntryLeaveTheirListsUnchosenAndCountAsTheFirstEntry)
{
    writeVehicles({strayCodes()});
    open();
    pick("cboSystem", "Stray");
    // An index of -1 is Qt's value for "nothing chosen". The lists show blank while the figures
    // count the first entry in their place.
    for (const char* name : {"cboPlant", "cboMobility", "cboWeapons3", "cboGuidance5"})
        EXPECT_EQ(combo(name)->currentIndex(), -1) << name;
    EXPECT_EQ(chosen("gbArmor"), "(none)");
    EXPECT_EQ(chosen("gbFireControl"), "(none)");
    EXPECT_TRUE(check("cbMinelayer")->isChecked());
    // No plant, towed, no special armour, basic fire control: 12 for the hull and 100 for the minelayer.
    EXPECT_EQ(figures(), (Figures {"10", "12", "112", "0\"", "10", "1", "1", "D8", "D12"}));
    EXPECT_TRUE(messages.messages().empty());

    // Without a power plant nothing but towing is allowed.
    pick("cboMobility", "Grav");
    EXPECT_EQ(choice("cboMobility"), "Towed");
    EXPECT_EQ(combo("cboPlant")->currentIndex(), -1);

    // Saved as shown: the unchosen plant as 255, the other unchosen lists as theirs.
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    // Read back from the file to show how an unchosen control is stored. The special armour came
    // in as 9 and the third weapon as 30; both go out as 255, because the control keeps no trace
    // of the stray number. Mobility is 0 since the limit had chosen Towed.
    const VehicleRecord saved = stored(1);
    EXPECT_EQ(saved.PowerPlant, 255);
    EXPECT_EQ(saved.Mobility, 0);
    EXPECT_EQ(saved.SpecialArmor, 255);
    EXPECT_EQ(saved.Weapons[2].Weapon, 255);
}

TEST_F(EdittankTest, EachEventAppliesItsLimits)
{
    // The action is a function so that a case can mix typing, leaving and picking in its own
    // order, which decides what limit applies when. The expected pairs are read through shown(),
    // so they may name boxes, lists or check boxes.
    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<const char*, const char*>> expected;
    };
    const Case cases[] = {
        {"a fast GEV on a chemical engine at size 3",
            [this] {
                // The same engine and mobility are tried at sizes 3 and 2. A chemical engine
                // drives the fast GEV at size 2 but not at size 3, so the pair marks both sides of
                // the boundary.
                enter("tbSize", "3");
                pick("cboPlant", "Chemical Fuel Engine");
                pick("cboMobility", "GEV, Fast");
            },
            {{"cboMobility", "Towed"}}},
        {"a fast GEV on a chemical engine at size 2",
            [this] {
                enter("tbSize", "2");
                pick("cboPlant", "Chemical Fuel Engine");
                pick("cboMobility", "GEV, Fast");
            },
            {{"cboMobility", "GEV, Fast"}, {"tbTVP", "21"}}},
        {"grav without a power plant", [this] { pick("cboMobility", "Grav"); }, {{"cboMobility", "Towed"}}},
        {"energy weapons on a size-4 chemical engine",
            [this] {
                // Class 2 is the highest energy weapon at size 4, so MDC/2 and HEL/2 stay and
                // MDC/3 falls back to None. HVC/5 is no energy weapon and stays in spite of its
                // class.
                enter("tbSize", "4");
                pick("cboPlant", "Chemical Fuel Engine");
                pick("cboWeapons1", "MDC/2");
                pick("cboWeapons2", "HEL/2");
                pick("cboWeapons3", "MDC/3");
                pick("cboWeapons4", "HVC/5");
            },
            {{"cboWeapons1", "MDC/2"}, {"cboWeapons2", "HEL/2"}, {"cboWeapons3", "None"}, {"cboWeapons4", "HVC/5"}}},
        {"a size-5 fusion VTOL with armour 4",
            [this] {
                // The mobility is picked last so that its limits meet values already in place:
                // armour 4 drops to 2, the HKP/4 is removed, and the RFAC/2 stays but loses its
                // turret. The RFAC/1 keeps its turret.
                enter("tbSize", "5");
                enter("tbArmor", "4");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboWeapons1", "HKP/4");
                pick("cboWeapons2", "RFAC/2");
                pick("cboWeapons3", "RFAC/1");
                pick("cboMobility", "Aircraft, VTOL, Combat");
            },
            {{"tbArmor", "2"}, {"cboWeapons1", "None"}, {"cboWeapons2", "RFAC/2"}, {"cboMount2", "Fixed"},
                {"cboWeapons3", "RFAC/1"}, {"cboMount3", "Turret"}}},
        {"a size-3 aerospace craft with armour 5",
            [this] {
                enter("tbSize", "3");
                enter("tbArmor", "5");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboMobility", "Aircraft, Aerospace");
            },
            {{"tbArmor", "2"}}},
        {"a size-3 hydrofoil",
            [this] {
                // A boat's armour limit is the size less 2, so 3 - 2 = 1 replaces the 3. The HVC/3
                // is removed while the RFAC/2 stays.
                enter("tbSize", "3");
                enter("tbArmor", "3");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboWeapons1", "HVC/3");
                pick("cboWeapons2", "RFAC/2");
                pick("cboMobility", "Boat, Hydrofoil");
            },
            {{"tbArmor", "1"}, {"cboWeapons1", "None"}, {"cboWeapons2", "RFAC/2"}}},
        {"a size-1 boat",
            [this] {
                // Size and armour are left at the default 1. The limit 1 - 2 = -1 is written into
                // the box as it is, which is where the "-1" comes from that the number boxes have
                // to let the user edit away.
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboMobility", "Boat, Conventional");
            },
            {{"tbArmor", "-1"}}},
        {"the armour box left on a VTOL",
            [this] {
                // Here the aircraft is chosen first and the armour typed afterwards, so it is
                // leaving the armour box, not the choice of mobility, that brings 5 down to 2.
                enter("tbSize", "4");
                pick("cboPlant", "Fusion Generation Plant");
                pick("cboMobility", "Aircraft, VTOL, Transport");
                enter("tbArmor", "5");
            },
            {{"tbArmor", "2"}}},
        {"the size raised under a hydro magnetic GEV",
            [this] {
                enter("tbSize", "4");
                pick("cboPlant", "Hydro Magnetic Turbine");
                pick("cboMobility", "GEV, Slow");
                // At size 4 class 4 is above the limit of 2, so the weapon is cleared at once.
                // Raising the size to 5 afterwards does not bring it back: a limit replaces the
                // choice and keeps no memory of it.
                pick("cboWeapons1", "MDC/4");
                EXPECT_EQ(choice("cboWeapons1"), "None");
                enter("tbSize", "5");
            },
            {{"cboMobility", "GEV, Slow"}, {"cboWeapons1", "None"}, {"tbVSP", "25"}}},
    };
    writeVehicles({});
    for (const Case& c : cases) {
        open();
        c.act();
        for (auto [name, value] : c.expected)
            EXPECT_EQ(shown(name), value) << c.what << ": " << name;
    }
    // The limits correct the controls silently. A message here would mean that one of the cases
    // ran into an error instead of a limit.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, EachControlEvaluatesWhenUsed)
{
    // Warhound: 15 size points, 21 basic, 133 in all, 1 capacity to spare.
    const Figures warhoundFigures {"15", "21", "133", "12\"", "1", "3", "3", "D10", "D8"};
    // Overgunned: 12 basic points, 2.4 each for the chemical engine and the tracks, 60 for the HEL/5 and
    // 10 for its fire control; 10 capacity less 10 for the laser and 5 for its turret.
    const Figures overgunnedFigures {"10", "12", "86", "8\"", "-5", "2", "2", "D8", "D10"};
    // A case names a stored design, one action and the figures after it. The controls and the
    // number of messages have defaults, so a case without them expects no message at all.
    struct Case
    {
        const char* what;
        const char* design;
        std::function<void()> act;
        Figures expected;
        std::vector<std::pair<const char*, const char*>> controls {};
        std::size_t reports = 0;
    };
    const Case cases[] = {
        {"a fixed mount frees the turret", "Warhound",
            [this] {
                // Picked with the arrow key: the popup of a two-entry list lies over the list itself.
                combo("cboMount1")->setFocus(Qt::TabFocusReason);
                QTest::keyClick(combo("cboMount1"), Qt::Key_Down);
            },
            {"15", "21", "133", "12\"", "5", "3", "3", "D10", "D8"}, {{"cboMount1", "Fixed"}}},
        {"superior guidance: 40 for the GMS/L", "Warhound", [this] { pick("cboGuidance1", "Superior"); },
            {"15", "21", "153", "12\"", "1", "3", "3", "D10", "D8"}},
        {"light artillery: 50 points, 6 capacity", "Warhound", [this] { pick("cboArty", "Light"); },
            {"15", "21", "183", "12\"", "-5", "3", "3", "D10", "D8"}},
        {"basic radar: 150 points, 14 capacity", "Warhound", [this] { pick("cboRadar", "Basic"); },
            {"15", "21", "283", "12\"", "-13", "3", "3", "D10", "D8"}},
        {"basic area defence: 200 points, 10 capacity", "Warhound", [this] { pick("cboADS", "Basic"); },
            {"15", "21", "333", "12\"", "-9", "3", "3", "D10", "D8"}},
        {"basic point defence: 45 points, 2 capacity", "Warhound", [this] { pick("cboPDS", "Basic"); },
            {"15", "21", "178", "12\"", "-1", "3", "3", "D10", "D8"}},
        {"superior ECM: 45 points instead of 15", "Warhound", [this] { pick("cboECM", "Superior"); },
            {"15", "21", "163", "12\"", "1", "3", "3", "D10", "D8"}},
        {"superior fire control: 6 a class of the HKP/4", "Warhound", [this] { choose("gbFireControl", "Superior"); },
            {"15", "21", "141", "12\"", "1", "3", "3", "D12", "D8"}},
        {"a DFO pod: 30 points, 4 capacity", "Warhound", [this] { enter("tbDFO", "1"); },
            {"15", "21", "163", "12\"", "-3", "3", "3", "D10", "D8"}},
        {"stealth 2: 3 x 2 x 20 points", "Warhound", [this] { enter("tbStealth", "2"); },
            {"15", "21", "253", "12\"", "1", "3", "1", "D10", "D12"}},
        {"the current design chosen again drops the edits the player lets go", "Warhound",
            [this] {
                // The size is changed and evaluated first, 20 size points, so that there is
                // something to lose. Picking the same design again must ask, and with No it loads
                // the stored size 3 again; the question is the one message counted.
                enter("tbSize", "4");
                EXPECT_EQ(text("tbVSP"), "20");
                messages.answers = {Answer::No};
                pick("cboSystem", "Warhound");
            },
            warhoundFigures, {{"tbSize", "3"}}, 1},
        // 28 basic points, 16.8 for the plant, 2.8 for the hull.
        {"a gunboat made smaller loses armour", "Gunboat", [this] { enter("tbSize", "4"); },
            {"20", "28", "47", "0\"", "20", "4", "4", "D8", "D6"}, {{"tbArmor", "2"}}},
        {"a tick applies the weapon limits", "Overgunned", [this] { toggle("cbMinelayer"); },
            {"10", "12", "116", "8\"", "10", "2", "2", "D8", "D10"}, {{"cboWeapons2", "None"}}},
        {"limits applied before a conversion error stay", "Overgunned", [this] { enter("tbAPSW", ""); },
            overgunnedFigures, {{"cboWeapons2", "None"}}, 1},
        // The armour limit fails on the emptied box; the tick adds 75 to the totals over the 50 basic points
        // of armour 5, not the 25 of an empty armour.
        {"a tick evaluates from the total points on", "Heavy VTOL",
            [this] {
                // Leaving the emptied armour box fails at the aircraft's limit, which is the one
                // message counted. The tick then works out only the totals, 330 + 75 = 405, from
                // the basic points already shown.
                enter("tbArmor", "");
                toggle("cbMedevac");
            },
            {"25", "50", "405", "30\"", "25", "5", "5", "D8", "D4"}, {}, 1},
        {"a small cargo load", "Hauler S", [] {}, {"15", "18", "18", "0\"", "11", "2", "2", "D8", "D10"},
            {{"cbSmCgo", "ticked"}, {"cbLgCgo", "clear"}}},
        {"a large cargo load", "Hauler L", [] {}, {"15", "18", "18", "0\"", "7", "2", "2", "D8", "D10"},
            {{"cbSmCgo", "clear"}, {"cbLgCgo", "ticked"}}},
    };
    // The cases share one file. The warhound is loaded on opening, and as it is unchanged then,
    // picking it or another design asks no question.
    writeVehicles({warhound(), overgunned(), heavyVTOL(), gunboat(), hauler(false), hauler(true)});
    for (const Case& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", QString::fromLatin1(c.design));
        c.act();
        EXPECT_EQ(figures(), c.expected) << c.what;
        for (auto [name, value] : c.controls)
            EXPECT_EQ(shown(name), value) << c.what << ": " << name;
        // Only the number of messages is checked here; their texts are covered by the tests of
        // conversion errors and of unsaved changes.
        EXPECT_EQ(messages.messages().size(), c.reports) << c.what;
    }
}

TEST_F(EdittankTest, AnEmptiedNumberIsAConversionErrorThatKeepsTheFiguresItDidNotReach)
{
    writeVehicles({});
    open();
    enter("tbSize", "3");
    const Figures three {"15", "18", "18", "0\"", "15", "2", "2", "D8", "D10"};
    EXPECT_EQ(figures(), three);
    // The conversion fails before any figure is worked out, so the nine texts of size 3 must all
    // remain, not turn into zeros or blanks.
    enter("tbSize", "");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("'' is not a valid integer value.")}));
    EXPECT_EQ(figures(), three);

    // Special armour works the basic points out again from the size points last evaluated; the totals
    // stop at the size again.
    choose("gbArmor", "Ablative");
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(text("tbBVP"), "19"); // 19.5
    EXPECT_EQ(text("tbTVP"), "18");

    // An aircraft's armour box emptied fails its limit; a weapon chosen then adds up the totals from the
    // basic points last shown, those of armour 2.
    messages.clear();
    open();
    enter("tbSize", "3");
    enter("tbArmor", "2");
    pick("cboPlant", "Fusion Generation Plant");
    pick("cboMobility", "Aircraft, VTOL, Combat");
    EXPECT_EQ(text("tbTVP"), "138"); // 21 for the hull, 12.6 for the plant, 105 for the VTOL
    // On an aircraft the armour limit has to read the number, so an empty box is an error. On a
    // towed hull the same empty box counts as armour 0 without a message.
    enter("tbArmor", "");
    EXPECT_EQ(messages.messages(), (Messages {errorBox("'' is not a valid integer value.")}));
    // The weapon's evaluation starts at the totals and does not read the armour box, so no second
    // message appears: 138.6 + 5 + 2 = 145.6, shown as 145.
    pick("cboWeapons1", "RFAC/1");
    EXPECT_EQ(text("tbBVP"), "21");
    EXPECT_EQ(text("tbTVP"), "145"); // and 5 for the gun, 2 for its fire control
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(EdittankTest, ADesignThatCannotBeEvaluatedLeavesTheFiguresItDidNotReach)
{
    // Two copies of a good design, each with a single number missing, so that the figures that
    // change show how far the evaluation came before it stopped.
    VehicleRecord noAPSW = warhound();
    noAPSW.Name = "No APSW";
    noAPSW.APSW = "";
    VehicleRecord noSize = warhound();
    noSize.Name = "No size";
    noSize.Size = "";
    writeVehicles({raider(), noAPSW, noSize});
    const Figures raiderFigures {"20", "38", "489", "12\"", "-10", "4", "3", "D12", "D8"};
    // The size and basic points come before the totals, which need the APSWs.
    const std::pair<const char*, Figures> cases[]
        = {{"No APSW", {"15", "21", "489", "12\"", "-10", "4", "3", "D12", "D8"}}, {"No size", raiderFigures}};
    for (const auto& [design, expected] : cases) {
        messages.clear();
        open();
        // The raider's figures differ from the warhound's in all nine places, so a figure that
        // still shows the raider's value was surely not reached.
        pick("cboSystem", "Raider");
        ASSERT_EQ(figures(), raiderFigures);
        pick("cboSystem", QString::fromLatin1(design));
        // Without APSWs the size and basic points are already the new 15 and 21 while the rest
        // stay as they were; without a size nothing changes at all.
        EXPECT_EQ(messages.messages(), (Messages {errorBox("'' is not a valid integer value.")})) << design;
        EXPECT_EQ(figures(), expected) << design;
    }
}

TEST_F(EdittankTest, TheSpecialArmourGroupIsLeftOnlyWhenTheFocusGoesOutOfIt)
{
    writeVehicles({heavyVTOL()});
    open();
    pick("cboSystem", "Heavy VTOL");
    EXPECT_EQ(text("tbArmor"), "5");
    // Choosing the special armour works out the basic points but does not yet apply the aircraft's
    // armour limit, so the stored armour 5 stays.
    choose("gbArmor", "Ablative");
    EXPECT_EQ(text("tbArmor"), "5");
    EXPECT_EQ(text("tbBVP"), "62"); // 25 + 25 + 12.5
    // An arrow key moves both the choice and the focus to the next radio button. The first button
    // loses the focus, but it stays within the group, and that must not count as leaving it.
    QTest::keyClick(radio("gbArmor", "Ablative"), Qt::Key_Down);
    EXPECT_EQ(chosen("gbArmor"), "Reactive");
    EXPECT_EQ(text("tbArmor"), "5");

    // Another window in front is no leave.
    {
        // Activating another window takes the focus away without the user leaving the group. The
        // extra window lives in its own scope, so it is gone before the editor is brought to the
        // front again.
        QWidget front;
        front.show();
        front.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(text("tbArmor"), "5");

    // Tab takes the focus out of the group, and now the limit applies: armour 5 becomes 2, and the
    // basic points follow.
    QTest::keyClick(radio("gbArmor", "Reactive"), Qt::Key_Tab);
    EXPECT_EQ(text("tbArmor"), "2");
    EXPECT_EQ(text("tbBVP"), "40"); // 25 + 10 + 5
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, AddAndSaveAppendsTheDesignAndSavingAgainOverwritesIt)
{
    writeVehicles({warhound()});
    open();
    pick("cboSystem", "Warhound");
    // Add copies the design on the screen and clears the name, but writes nothing. The button
    // stays disabled until the new design has been saved.
    click("pbAdd");
    EXPECT_FALSE(button("pbAdd")->isEnabled());
    EXPECT_TRUE(combo("cboSystem")->hasFocus());
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    EXPECT_EQ(nameList(), (QStringList {"Warhound"})); // nothing is in the file yet
    EXPECT_EQ(text("tbSize"), "3"); // a copy of the design shown
    // A name of 25 characters, one of them the name of a stored design: the box keeps the 20 a record stores.
    QTest::keyClicks(combo("cboSystem"), QStringLiteral("Warhound Mark II Extended"));
    // One field is changed after Add, so the stored copy differs from the warhound in its name and
    // its ECM. The comparison of whole records below would catch a change to another field or to
    // the original.
    pick("cboECM", "Enhanced");
    click("pbSave");

    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_TRUE(button("pbAdd")->isEnabled());
    // Two designs and one further record make three record sizes. The same size after the second
    // Save shows that the design was overwritten and not appended again.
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
    // Keeps the bytes of the file that the editor has open. After the rename they must still be
    // found under the new name, which shows that nothing was written through the open handle.
    std::string held = fileBytes(); // what the editor holds open
    for (const char* action : {"pbSave", "pbDelete"}) {
        // A backup restored in its place while the editor holds it.
        fs::rename(path, moved);
        writeVehicles({raider()});
        const std::string replacement = fileBytes();
        messages.clear();
        click(action);
        // The action is refused, and neither the moved file nor the replacement changes. The
        // editor then lists the names of the replacement, but the design on the screen with its
        // unsaved stealth stays, so the user's work is not lost.
        EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")})) << action;
        EXPECT_EQ(fileBytes(), replacement) << action;
        EXPECT_EQ(contentsOf(moved), held) << action;
        EXPECT_EQ(text("tbStealth"), "1") << action;
        EXPECT_EQ(choice("cboSystem"), "Warhound") << action;
        EXPECT_EQ(nameList(), QStringList {"Raider"}) << action;
        fs::remove(moved);
        // After the refusal the editor holds the replacement, so in the second round that file is
        // the one moved away and compared.
        held = replacement; // taken up in its place
    }
    // The file at the name now is the editor's: the next Save overwrites its first design.
    messages.clear();
    // The current design keeps its position, 1, across the change of file. Saving therefore writes
    // the warhound over the raider, the first design of the file now at the name.
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), std::vector<std::string> {"Warhound"});
    EXPECT_EQ(stored(1).Stealth, "1");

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
    // A backup put back: the next Save finds it and writes there.
    writeVehicles({raider()});
    messages.clear();
    click("pbSave");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), std::vector<std::string> {"Warhound"});
}

TEST_F(EdittankTest, TheNameBoxTakesOnlyANameTheRecordStores)
{
    writeVehicles({warhound()});
    open();
    pick("cboSystem", "Warhound");
    expectNameBoxTakesOnlyStorableNames(combo("cboSystem"));
    // The euro sign can be stored and is kept, while the omega and the Chinese character are
    // dropped as they are typed. The box therefore shows before saving what the record will hold.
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
    // Typing into the editable list must rename the current design and not choose the entry with
    // that text. If it chose one, the size would change from 3 to the raider's 4.
    QTest::keyClicks(names, QStringLiteral("Raider"));
    enter("tbStealth", "1");
    EXPECT_EQ(text("tbSize"), "3");
    click("pbSave");
    ASSERT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Raider", "Raider"}));
    EXPECT_EQ(nameList(), (QStringList {"Raider", "Raider"}));
    EXPECT_EQ(choice("cboSystem"), "Raider");
    // Both records are now called Raider, so names cannot tell them apart. Size 3 at position 1
    // and an unchanged second record prove that Save goes by position.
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
                // A size-1 hull may not carry both. The message names weapons alone, so the two
                // still fit into its capacity of 5; with the command capability in the last case
                // the capacity is exceeded too and the joint message appears.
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
    // Again a new window, as the refused edits of the last case must not mix with the copy that
    // Add begins.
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
    // One APSW is included in the default figures: removing it takes 4 points off the 6 and gives
    // 1 capacity back, 5 to 6. The box keeps the 0 until Save, which turns it into 1 in the box
    // and in the record.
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
        // An empty list of steps stands for the fresh window and so decides the file as well: no
        // designs at all, since with designs present the first would be loaded and be current.
        if (c.before.empty())
            writeVehicles({});
        else
            writeVehicles({warhound(), raider()});
        open();
        if (!c.before.empty())
            pick("cboSystem", "Warhound");
        for (const char* name : c.before)
            click(name);
        // Taken after the preparing steps, because a delete among them has already changed the
        // file. The comparison covers just the last click.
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
    // Begins a copy first, so that Add is disabled from here on. Choosing and deleting another
    // design does not enable it; only the Save further down does.
    click("pbAdd");
    pick("cboSystem", "Raider");
    click("pbDelete");
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record deleted.")}));
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Warhound", "Overgunned"}));
    EXPECT_EQ(nameList(), (QStringList {"Warhound", "Overgunned"}));
    EXPECT_TRUE(choice("cboSystem").isEmpty());
    // The values of the deleted raider stay in the controls with an empty name and no current
    // design, so they can serve for a new design but cannot be saved back.
    EXPECT_EQ(text("tbSize"), "4");
    EXPECT_EQ(choice("cboWeapons1"), "MDC/3");
    EXPECT_EQ(text("tbTVP"), "489");
    EXPECT_FALSE(button("pbAdd")->isEnabled());

    // Another design chosen can be deleted in turn, and saving re-enables Add.
    pick("cboSystem", "Warhound");
    click("pbSave");
    EXPECT_TRUE(button("pbAdd")->isEnabled());
    // Save has kept the warhound as the current design, so Delete needs no new pick.
    click("pbDelete");
    EXPECT_EQ(storedNames(), (std::vector<std::string> {"Overgunned"}));
}

TEST_F(EdittankTest, AFileThatCannotBeOpenedIsReportedOnceAndRefusesSaveAndDelete)
{
    // No vehicles were written, so there is no file at the path. The failure is reported when the
    // window is shown.
    open();
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
    EXPECT_TRUE(nameList().isEmpty());
    // Nothing is evaluated: the Information box keeps its initial texts.
    EXPECT_EQ(figures(), (Figures {"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // Add needs no file and gives no message. The three errors expected below come from opening,
    // Save and Delete, in this order.
    click("pbAdd");
    click("pbSave");
    click("pbDelete");
    EXPECT_EQ(messages.messages(),
        (Messages {errorBox("File not found."), errorBox("File not found."), errorBox("File not found.")}));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Shown again, the window tries the file again.
    writeVehicles({warhound()});
    messages.clear();
    // The file is opened when the window is shown, not when it is built, so hiding and showing the
    // same window is enough to try again.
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
    // Built directly on the context over the failing file system instead of through open(). The
    // window is activated by hand because the clicks and focus changes below need an active
    // window.
    window = std::make_unique<TfrmEditTank>(onFiles);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(messages.messages().empty());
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
    // Save, Delete and the Save after Add are each refused with the same text. Add in between is
    // silent, as it does not touch the file.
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
    // A step is paired with the button whose work includes it. Delete is tried at its read, its
    // write and its rename, so a failure early, midway or at the end must leave the original file
    // whole.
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
        // Made anew for each case, so a failure set up in one round cannot reach the next.
        FailingFileSystem failing;
        ToolContext onFailing {state, messages, printer, failing, &timeOfDayNow};
        window = std::make_unique<TfrmEditTank>(onFailing);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        pick("cboSystem", "Warhound");
        messages.clear();

        // Opening and choosing have already used up some steps, so the failure is set on the next
        // one of its kind: with 2 reads counted so far, the third fails. This way the click fails
        // and not the loading before it.
        failing.failAt(c.step, failing.count(c.step) + 1, FileError(c.cause, 5));
        click(c.button);
        EXPECT_EQ(messages.messages(), (Messages {errorBox(c.message)}));
        EXPECT_EQ(fileBytes(), before);
        // The window uses the file system declared in this round of the loop, so it has to be
        // destroyed before that object goes out of scope.
        window.reset();
        messages.clear();
    }
}

TEST_F(EdittankTest, TheFileIsOpenWhileTheWindowIsShown)
{
    writeVehicles({warhound(), raider()});
    window = std::make_unique<TfrmEditTank>(context);
    // Building the window alone must not open the file; a window that is made but not yet shown
    // holds nothing.
    EXPECT_EQ(openHandlesOn(path), 0);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(openHandlesOn(path), 1);
    pick("cboSystem", "Raider");
    click("pbDelete");
    // Delete ends with a rename, after which a handle opened earlier would belong to the replaced
    // file. A count of exactly 1 on the path shows that the editor holds the new file and has not
    // kept a second handle on it.
    EXPECT_EQ(openHandlesOn(path), 1);

    click("pbDone");
    // Done hides the window, and closing the file empties the name list too. The window object
    // lives on and can be shown again, which opens the file once more.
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

TEST_F(EdittankTest, AnAccessKeySaveRunsTheLeaveActionOfTheFocusedBoxFirst)
{
    writeVehicles({warhound()});
    open();
    pick("cboSystem", "Warhound");
    typeInto("tbSize", "4");
    // The typed 4 is not evaluated yet, so the size points are still those of size 3. This is what
    // makes the 20 below proof that the leave action ran.
    EXPECT_EQ(text("tbVSP"), "15");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    // The access key's click arrives a moment after the key press, so the test has to wait for a
    // message before it can compare.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(text("tbVSP"), "20");
    EXPECT_EQ(stored(1).Size, "4");
}

TEST_F(EdittankTest, AClickWhoseLeaveActionFailsDoesNothingMore)
{
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord mule = bareHull();
    mule.Name = "Mule";
    writeVehicles({mule});
    const std::string before = fileBytes();
    // A click sets off two things, the leave action of the box and the button's own work. Exactly
    // one message means that the second did not start once the first had failed.
    const Messages once {errorBox("'' is not a valid integer value.")};
    struct Case
    {
        const char* box;
        const char* button;
        Qt::Key accessKey; // or a mouse click
    };
    // Pairs both boxes with both buttons, and each button is reached once by mouse and once by
    // access key. The two ways differ in when the focus moves, so neither covers the other.
    const Case cases[] = {{"tbAPSW", "pbSave", Qt::Key_unknown}, {"tbSize", "pbSave", Qt::Key_S},
        {"tbSize", "pbPrint", Qt::Key_unknown}, {"tbAPSW", "pbPrint", Qt::Key_P}};
    for (const Case& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", "Mule");
        // Typing no keys over the selected text empties the box. The focus stays in it, so the
        // error comes from the click that follows and not from here.
        typeInto(c.box, {});
        if (c.accessKey == Qt::Key_unknown) {
            click(c.button);
        } else {
            QTest::keyClick(window.get(), c.accessKey, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages().empty(); }));
            // The access key presses the button down for a moment and clicks it as it comes up: whichever
            // of focus and click brought the message, nothing more may follow once the button is up.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !button(c.button)->isDown(); }));
        }
        EXPECT_EQ(messages.messages(), once) << c.box << " " << c.button;
        EXPECT_EQ(fileBytes(), before) << c.button;
        EXPECT_EQ(printer.pagesPrinted(), 0) << c.button;
    }

    // A key pressed on the button afterwards is a click of its own.
    messages.clear();
    open();
    pick("cboSystem", "Mule");
    typeInto("tbAPSW", {});
    // Moving the focus to the button alone already runs the leave action and gives the first
    // message. The space key is then a separate click, which tries the conversion again and gives
    // the second.
    button("pbSave")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.messages(), once);
    QTest::keyClick(button("pbSave"), Qt::Key_Space);
    EXPECT_EQ(messages.messages(), (Messages {once[0], once[0]}));
    EXPECT_EQ(fileBytes(), before);
}

// An editor whose print records what it would print.
class PrintRecordingEditor : public TfrmEditTank
{
public:
    using TfrmEditTank::TfrmEditTank;

    int prints = 0;
    QString name;
    VehicleDesign design;
    TVehicleStats figures;

protected:
    // Takes the place of the real printing, so no printer or weapons file is needed. The values
    // are copied at the moment of the call, which lets a test check what the editor would have
    // printed even if the controls change later.
    void printCard() override
    {
        ++prints;
        name = vehicleName();
        design = shownDesign();
        figures = shownFigures();
    }
};

TEST_F(EdittankTest, PrintHandsOverTheDesignShownAfterTheLeaveAction)
{
    writeVehicles({warhound()});
    auto editor = openWindow<PrintRecordingEditor>();
    // The first print is made on the design loaded at opening, with no box edited. It sets the
    // count to 1, so the second print can be recognised by a count of 2.
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("pbPrint")), Qt::LeftButton);
    EXPECT_EQ(editor->prints, 1);
    EXPECT_EQ(editor->name, "Warhound");

    auto* size = editor->findChild<QLineEdit*>(QStringLiteral("tbSize"));
    // The steps are written out because this editor is a local object, while the fixture's helpers
    // look for controls in the fixture's own window.
    QTest::mouseClick(size, Qt::LeftButton);
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("2"));
    QTest::keyClick(editor.get(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->prints == 2; }));
    EXPECT_EQ(editor->design.Size, "2");
    EXPECT_EQ(editor->figures.SizePoints, 10);
    // The Warhound at size 2: hull 10 + 2 x 20 % = 14; plant 8.4, tracks 5.6, HKP/4 40, GMS/L 20, ECM 15,
    // fire control 4 x 4 = 16.
    EXPECT_EQ(editor->figures.TotalPoints.exact(), "119.00");
    EXPECT_TRUE(messages.messages().empty());
}

// The real "&Print": the card of the design shown goes through the printer, its ranges from the ground
// weapons file of the current folder.
TEST_F(EdittankTest, PrintPrintsTheDataCardOfTheDesignShown)
{
    // The weapons file is looked for in the current folder. Moving into the temporary folder makes
    // sure that none is found by chance.
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord unarmed = warhound();
    unarmed.Name = "Mule";
    // Weapon 0 and missile 0 are None. Both have to go, since this design stands for one that
    // prints without the weapons file.
    unarmed.Weapons[0] = {0, 0};
    unarmed.Missiles[0] = {0, 0};
    writeVehicles({unarmed, warhound()});
    open();

    // No weapon: the weapons file is never needed.
    pick("cboSystem", QStringLiteral("Mule"));
    click("pbPrint");
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_TRUE(messages.messages().empty());

    // Armed, with no weapons file in the folder: the file's message, and nothing printed.
    pick("cboSystem", QStringLiteral("Warhound"));
    click("pbPrint");
    // The count still stands at 1 from the unarmed design, so the armed one sent no page. The
    // error came before the printer was used.
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
}

// A printer that reads the card when its page is printed, then prints it into a PDF.
class CardReadingPrinter : public PagePrinter
{
public:
    explicit CardReadingPrinter(const QString& pdf)
        : m_pdf(pdf)
    { }

    std::vector<const char*> fields {"tbName", "tbSize", "tbPoints", "tbWeapon1"}; // the fields read
    std::vector<std::pair<const char*, QString>> card; // field and text
    int pages() const { return m_pdf.pagesPrinted(); }

    PrintOutcome printImage(QWidget* parent, const QImage& image) override
    {
        // Keeps the fields of the latest page only, so a test compares one card and not a mix of
        // several.
        card.clear();
        for (const char* field : fields) {
            // The labels are looked up in the widget handed over as the parent, which carries the
            // card's fields while its page is printed. A field that is missing enters the list as
            // "(no field)", so the comparison fails with a readable text.
            auto* label = parent->findChild<QLabel*>(QString::fromLatin1(field));
            card.emplace_back(field, label ? label->text() : QStringLiteral("(no field)"));
        }
        return m_pdf.printImage(parent, image);
    }

private:
    PdfPagePrinter m_pdf;
};

TEST_F(EdittankTest, PrintPrintsTheValuesInTheControlsSavedOrNot)
{
    CurrentDirectory inDataFolder(dir.path());
    {
        // The inner block closes the stream at its end, so the file is complete on disk before the
        // editor reads it.
        std::ofstream weapons(dir.file("TK_WPNS.DAT"), std::ios::binary | std::ios::trunc);
        // Runs from 0 up to and including kGroundWeaponEntries and so writes one record more than
        // the constant. All are alike, so the card gets usable ranges whatever entry the weapon
        // leads to.
        for (std::uint32_t i = 0; i <= kGroundWeaponEntries; ++i) {
            const GroundWeaponRecordBytes bytes = encodeGroundWeaponEntry({"24\"", "36\"", "", "ALL", "RED", ""});
            weapons.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    writeVehicles({warhound()});
    const std::string before = fileBytes();
    CardReadingPrinter cardPrinter(QString::fromStdString(dir.file("card.pdf")));
    ToolContext printing {state, messages, cardPrinter, zenthar::records::nativeFileSystem(), &zenthar::shell::timeOfDayNow};
    window = std::make_unique<TfrmEditTank>(printing);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    pick("cboSystem", "Warhound");
    QComboBox* names = combo("cboSystem");
    names->setFocus();
    names->lineEdit()->selectAll();
    // The new name is typed and not saved. The card must show it although the file still says
    // Warhound.
    QTest::keyClicks(names, QStringLiteral("Warhound II"));
    // Size 4: 28 basic points, 16.8 for the plant, 11.2 for the tracks, 40 for the HKP/4, 20 for the
    // missile, 15 for the ECM, 16 for the fire control.
    typeInto("tbSize", QStringLiteral("4"));
    // The size box still has the focus. The click first runs its leave action, so the card shows
    // 147 points and not the 133 of size 3.
    click("pbPrint");
    EXPECT_EQ(cardPrinter.pages(), 1);
    const std::vector<std::pair<const char*, QString>> expected {
        {"tbName", "Warhound II"}, {"tbSize", "4"}, {"tbPoints", "147"}, {"tbWeapon1", "HKP/4"}};
    EXPECT_EQ(cardPrinter.card, expected);
    EXPECT_EQ(text("tbTVP"), "147");
    // Printing works from the controls and must not save them on the way: the file keeps its old
    // name and size.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, AnEmptiedArmourBoxPrintsAsNoArmourAsTheFiguresCountIt)
{
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord mule = bareHull();
    mule.Name = "Mule";
    mule.Size = "3";
    writeVehicles({mule});
    CardReadingPrinter cardPrinter(QString::fromStdString(dir.file("card.pdf")));
    cardPrinter.fields = {"tbName", "tbArmor", "tbPoints"};
    ToolContext printing {state, messages, cardPrinter, zenthar::records::nativeFileSystem(), &zenthar::shell::timeOfDayNow};
    window = std::make_unique<TfrmEditTank>(printing);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // The hull is towed and has no armour limit to fail, so the empty box gives no message and
    // counts as 0. The total drops from 18 to 15, since armour 1 had added a fifth of the 15 size
    // points.
    enter("tbArmor", "");
    EXPECT_EQ(text("tbTVP"), "15"); // size 3 without armour: its 15 size points
    click("pbPrint");
    EXPECT_EQ(cardPrinter.pages(), 1);
    // The card must agree with the figures: the empty box is printed as 0 on the front and the
    // sides, not as a blank.
    const std::vector<std::pair<const char*, QString>> expected {
        {"tbName", "Mule"}, {"tbArmor", "Front:  0     Side:  0"}, {"tbPoints", "15"}};
    EXPECT_EQ(cardPrinter.card, expected);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
