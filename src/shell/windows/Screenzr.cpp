#include "shell/windows/Screenzr.h"

#include "records/DocumentFile.h"
#include "records/FileNames.h"
#include "shell/windows/StarshipPicture.h"
#include "ui/MessageSink.h"
#include "ui/ToolRoles.h"
#include "ui/UnsavedWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace zenthar::shell {

namespace {

struct PrintColorItem
{
    const char* name;
    const char* caption;
    std::uint32_t color; // 0x00BBGGRR
};

// Red sits in the low byte and blue in the high one, the reverse of the usual RRGGBB: 0x00FF0000
// is blue here. Code that hands a value to QColor has to swap the two.
constexpr PrintColorItem kPrintColors[] = {
    {"Red1", "&Red", 0x000000FF},
    {"Blue1", "&Blue", 0x00FF0000},
    {"Green1", "&Green", 0x00008000},
    {"BlacK1", "Blac&k", 0x00000000},
    {"Maroon1", "&Maroon", 0x00000080},
    {"Olive1", "&Olive", 0x00008080},
    {"Navy1", "&Navy", 0x00800000},
    {"Purple1", "&Purple", 0x00800080},
    {"Teal1", "&Teal", 0x00808000},
    {"Gray1", "G&ray", 0x00808080},
    {"Silver1", "&Silver", 0x00C0C0C0},
    {"Lime1", "&Lime", 0x0000FF00},
    {"Yellow1", "&Yellow", 0x0000FFFF},
    {"Fuchsia1", "&Fuchsia", 0x00FF00FF},
    {"Aqua1", "&Aqua", 0x00FFFF00},
    {"White1", "&White", 0x00FFFFFF},
};

// Centres the frame, title bar included where it is known, in the part of the screen left free by
// task bars. A frame of 400 x 380 on a free area of 1920 x 1040 at the origin lands at 760, 330.
// Without any screen the window stays where it is.
void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

TZRScreen::TZRScreen(ui::MessageSink& messages, ui::PagePrinter& printer, records::FileSystem& fileSystem,
    ui::Clock clock, ui::CreateToolWindow createToolWindow, QWidget* parent)
    : TZRScreen(messages, printer, fileSystem, ui::desktopFileDialogs(), std::move(clock), createToolWindow, parent)
{ }

TZRScreen::TZRScreen(ui::MessageSink& messages, ui::PagePrinter& printer, records::FileSystem& fileSystem,
    ui::FileDialogs& fileDialogs, ui::Clock clock, ui::CreateToolWindow createToolWindow, QWidget* parent)
    : QMainWindow(parent)
    , m_context {m_state, messages, printer, fileSystem, std::move(clock), fileDialogs}
    , m_createToolWindow(createToolWindow)
{
    setObjectName(QStringLiteral("ZRScreen"));
    setWindowTitle(QStringLiteral("Zenthar -- Version 4.40"));
    setWindowIcon(programIcon());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 8, 0, 0);
    auto* picture = new StarshipPicture(central);
    picture->setObjectName(QStringLiteral("imgShip"));
    picture->setFixedSize(picture->sizeHint());
    layout->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(central);

    // A tool window that opens another tool does it as the menu does, after its own event has ended: the
    // window that asks is then no longer in the middle of a handler when it is replaced. Where a box has come
    // up meanwhile (another click got in first and asks something), some handler is still under way, in
    // this window or another: the request is dropped rather than replace a window under it.
    m_context.openTool = [this](Tool tool, Needs needs) {
        QMetaObject::invokeMethod(
            this,
            [this, tool, needs] {
                // A box answered may still be handling events in its own loop, no longer modal: that is under
                // a handler too.
                if (!QApplication::activeModalWidget() && !m_context.messages.boxOpen())
                    openTool(tool, needs);
            },
            Qt::QueuedConnection);
    };

    buildMenu();
    resize(396, 351);
}

// The tool window is created without this window as its parent, so Qt would not delete it along
// with the children. It has to go in the destructor's body, while the state and context it was
// given still exist.
TZRScreen::~TZRScreen()
{
    destroyToolWindow();
}

QWidget* TZRScreen::toolWindow() const
{
    // Tool values index m_tools directly, from 1 to kToolCount, so the array needs a place more
    // than kToolCount and slot 0 is not used. A value outside that range, or an empty slot, gives
    // null.
    const auto current = static_cast<std::size_t>(m_state.CurrentTool);
    return current >= 1 && current <= kToolCount ? m_tools[current].data() : nullptr;
}

QAction* TZRScreen::addTool(QMenu* menu, const char* name, const QString& caption, Tool tool, Needs needs,
    std::function<void(QWidget*)> prepare)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, tool, needs, prepare] { openTool(tool, needs, prepare); });
    return action;
}

QAction* TZRScreen::addDisabled(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    return action;
}

// The menu and the action that stands for it in its parent menu carry the same object name, so a
// lookup for either type finds it.
QMenu* TZRScreen::addSubmenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* submenu = menu->addMenu(caption);
    submenu->setObjectName(QString::fromLatin1(name));
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    return submenu;
}

QMenu* TZRScreen::addTopMenu(const char* name, const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void TZRScreen::buildMenu()
{
    buildAdminMenu();
    buildZentharMenu();
    buildTerrakMenu();
    QMenu* morvath = addTopMenu("Morvath1", QStringLiteral("&Morvath"));
    morvath->menuAction()->setEnabled(false);
    QMenu* campaign = addTopMenu("Campaign1", QStringLiteral("&Campaign"));
    addTool(campaign, "InitialTerritory1", QStringLiteral("&Initial Territory"), Tool::GenerateTerritory);
    addTool(campaign, "Explore1", QStringLiteral("&Explore"), Tool::Explore);
}

void TZRScreen::buildAdminMenu()
{
    QMenu* admin = addTopMenu("mnuAdmin", QStringLiteral("&Admin"));
    addTool(admin, "mnuAbout", QStringLiteral("&About"), Tool::About);
    admin->addSeparator();
    // The item names of these two are crossed over, and stay so: "mnuSelectFile" picks the directory.
    addTool(admin, "mnuSelectFile", QStringLiteral("Select &Directory"), Tool::SelectDirectory);
    QMenu* selectFile = addSubmenu(admin, "mnuSelectDirectory", QStringLiteral("Select &File"));
    connect(selectFile, &QMenu::aboutToShow, this, &TZRScreen::refreshCheckMarks);
    QMenu* zenthar = addSubmenu(selectFile, "Zenthar2", QStringLiteral("&Zenthar"));
    m_selectHuman = addTool(zenthar, "mnuSelectHumanFile", QStringLiteral("&Human"), Tool::SelectHumanShipFile);
    m_selectXantor = addTool(zenthar, "mnuSelectXantorFile", QStringLiteral("&Xan'Tor"), Tool::SelectXantorShipFile);
    addTool(selectFile, "Terrak2", QStringLiteral("&Terrak"), Tool::SelectVehicleFile);
    addDisabled(selectFile, "Morvath2", QStringLiteral("&Morvath"));
    addTool(admin, "mnuCreateFile", QStringLiteral("&Create New File"), Tool::CreateFile);
    admin->addSeparator();
    QMenu* colors = addSubmenu(admin, "SelectPrintColor1", QStringLiteral("Select &Print Color"));
    for (const PrintColorItem& item : kPrintColors) {
        QAction* action = colors->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        const std::uint32_t color = item.color;
        connect(action, &QAction::triggered, this, [this, color] { m_state.PrintColor = color; });
    }
    admin->addSeparator();
    QAction* exit = admin->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TZRScreen::buildZentharMenu()
{
    QMenu* space = addTopMenu("Zenthar1", QStringLiteral("&Zenthar"));
    addTool(space, "OptionalRules1", QStringLiteral("&Optional Rules"), Tool::OptionalRules);
    space->addSeparator();
    QMenu* editShips = addSubmenu(space, "mnuEditShips", QStringLiteral("Edit &Ships"));
    connect(editShips, &QMenu::aboutToShow, this, &TZRScreen::refreshCheckMarks);
    m_editHuman
        = addTool(editShips, "mnuEditHumanShips", QStringLiteral("&Human"), Tool::EditHumanShips, Needs::ShipFile);
    m_editXantor
        = addTool(editShips, "mnuEditXantorShips", QStringLiteral("&Xan'Tor"), Tool::EditXantorShips, Needs::ShipFile);
    addTool(editShips, "mnuUlmethi", QStringLiteral("Ul'Methi"), Tool::UlmethiTables);
    QMenu* forces = addSubmenu(space, "mnuEditForce", QStringLiteral("Edit &Forces"));
    // One roster window for both factions, told which item opened it: a roster is drawn up for a faction.
    const auto forFaction = [](Faction faction) {
        return [faction](QWidget* window) {
            if (auto* roster = dynamic_cast<ui::FactionTool*>(window))
                roster->useFaction(faction);
        };
    };
    addTool(forces, "mnuFrcHuman", QStringLiteral("&Human"), Tool::FleetRoster, Needs::ShipFile,
        forFaction(Faction::Human));
    addTool(forces, "mnuFrcXantor", QStringLiteral("&Xan'Tor"), Tool::FleetRoster, Needs::ShipFile,
        forFaction(Faction::Xantor));
    space->addSeparator();
    addTool(space, "mnuRollDice", QStringLiteral("Roll &Dice"), Tool::RollDice);
}

void TZRScreen::buildTerrakMenu()
{
    QMenu* terrak = addTopMenu("Terrak1", QStringLiteral("&Terrak"));
    addTool(terrak, "DesignVehicles1", QStringLiteral("Design &Vehicles"), Tool::EditVehicles, Needs::VehicleFile);
    addTool(terrak, "OrganizeForces1", QStringLiteral("Organize &Forces"), Tool::GroundForces, Needs::VehicleFile);
    terrak->addSeparator();
    addDisabled(terrak, "RollDice1", QStringLiteral("Roll &Dice"));
    addTool(terrak, "DrawChits1", QStringLiteral("Draw &Chits"), Tool::DrawChit);
    addTool(terrak, "CombatTables1", QStringLiteral("Combat &Tables"), Tool::CombatTables);
    addDisabled(terrak, "Intervisibility1", QStringLiteral("&Intervisibility"));
    terrak->addSeparator();
    addTool(terrak, "PrintCards1", QStringLiteral("&Print Cards..."), Tool::PrintCards, Needs::VehicleFile);
}

// Sets the marks of both pairs of items from the current faction. Choosing a marked item makes Qt
// toggle its mark off, so the marks must be set afresh at each opening and never be read as the
// state. A faction that is neither Human nor Xantor clears all four.
void TZRScreen::refreshCheckMarks()
{
    // An item is checkable only while it carries the mark, so the others show no empty check box.
    const auto mark = [](QAction* action, bool on) {
        action->setCheckable(on);
        action->setChecked(on);
    };
    mark(m_editHuman, m_state.Faction == Faction::Human);
    mark(m_selectHuman, m_state.Faction == Faction::Human);
    mark(m_editXantor, m_state.Faction == Faction::Xantor);
    mark(m_selectXantor, m_state.Faction == Faction::Xantor);
}

namespace {

// While it lives, no widget hears of the focus coming or going.
class FocusChangesSwallowed : public QObject
{
public:
    // A filter on the application object sees an event before the receiving widget and the
    // widget's own filters do, so this one object is enough. The silence lasts exactly as long as
    // the object, which is why it is used as a local variable.
    FocusChangesSwallowed() { QCoreApplication::instance()->installEventFilter(this); }
    ~FocusChangesSwallowed() override { QCoreApplication::instance()->removeEventFilter(this); }
    FocusChangesSwallowed(const FocusChangesSwallowed&) = delete;
    FocusChangesSwallowed& operator=(const FocusChangesSwallowed&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Asks nothing about unsaved work: a caller that can still turn back calls settleToolWindow first.
// Running it twice does no harm, as when the main window is closed and then destroyed, because the
// first run empties the slot.
void TZRScreen::destroyToolWindow()
{
    const auto current = static_cast<std::size_t>(m_state.CurrentTool);
    if (current >= 1 && current <= kToolCount) {
        // Destroyed outright: deleting a window runs no close handler, and a window holding an open file
        // closes it in its destructor. Nor does it hear the focus leave the box that held it: a box deleted
        // with the focus loses it on the way, and the recompute that a focus-out runs would read boxes of the
        // window that are gone already.
        const FocusChangesSwallowed quiet;
        delete m_tools[current].data();
        m_tools[current] = nullptr;
    }
}

bool TZRScreen::settleToolWindow()
{
    // No tool window, or one that does not implement UnsavedWork, makes the cast null and counts
    // as settled. A false result means the player wants to stay, and the caller must then leave
    // the window as it is.
    auto* work = dynamic_cast<ui::UnsavedWork*>(toolWindow());
    return !work || work->settleUnsavedWork();
}

void TZRScreen::openTool(Tool tool, Needs needs, const std::function<void(QWidget*)>& prepare)
{
    if (!preconditionHolds(m_state, needs)) {
        m_context.messages.error(this, QStringLiteral("No file selected."));
        return;
    }
    if (!settleToolWindow())
        return;
    destroyToolWindow();
    m_state.CurrentTool = tool;
    QWidget* window = nullptr;
    if (!ui::guarded(m_context.messages, this, [&] { window = m_createToolWindow(tool, m_context); }))
        return;
    m_tools[static_cast<std::size_t>(tool)] = window;
    if (prepare)
        prepare(window);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Owned by the application, but to the window manager a dialog of the main window (its transient), as
    // the main window's own dialogs are: it stays above the main window. (X window managers keep dialogs,
    // not plain windows, above the window they belong to.) Set before the tool window is first shown.
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Widget || type == Qt::Window)
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window->winId();
    winId();
    window->windowHandle()->setTransientParent(windowHandle());
    window->ensurePolished();
    centreOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();

    // Choosing the Zenthar file-selection window is what sets the faction, whatever the user then does in it.
    if (tool == Tool::SelectHumanShipFile)
        m_state.Faction = Faction::Human;
    else if (tool == Tool::SelectXantorShipFile)
        m_state.Faction = Faction::Xantor;
}

void TZRScreen::openDocument(const std::string& path)
{
    const std::string file = records::absolutePath(path);
    const auto is = [&](const char* extension) { return records::endsWithIgnoringCase(file, extension); };
    const auto openIn = [&](Tool tool) {
        openTool(tool, Needs::Nothing);
        if (auto* document = dynamic_cast<ui::DocumentTool*>(toolWindow()); document && m_state.CurrentTool == tool)
            document->openDocument(file);
    };
    if (is(".ZRF")) {
        openIn(Tool::FleetRoster);
    } else if (is(".TKF")) {
        openIn(Tool::GroundForces);
    } else if (is(".ZR2") || is(".ZR1")) {
        // Selected as the file selection windows select one: the full path, and the faction of its kind.
        m_state.ShipFileName = file;
        m_state.Faction = is(".ZR1") ? Faction::Xantor : Faction::Human;
        openTool(is(".ZR1") ? Tool::EditXantorShips : Tool::EditHumanShips, Needs::ShipFile);
    } else if (is(".TK2")) {
        m_state.VehicleFileName = file;
        openTool(Tool::EditVehicles, Needs::VehicleFile);
    } else {
        m_context.messages.error(this,
            QStringLiteral("%1 is no file Zenthar opens: it opens fleet rosters (.ZRF), ground forces (.TKF), ship "
                           "files (.ZR2, .ZR1) and vehicle files (.TK2).")
                .arg(QFile::decodeName(records::fileNameOf(file).c_str())));
    }
}

void TZRScreen::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can be shown again after being hidden. Running the rest a second time would forget
    // the files chosen, restart the random numbers and move the window back to the centre.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnScreen(this);
    m_state.ShipFileName = kNoFile;
    m_state.VehicleFileName = kNoFile;
    m_state.InfantryFileName = kNoFile;
    // The time comes from the clock in the context, so whoever supplies a fixed clock also fixes
    // what the seed is made from.
    const ui::TimeOfDay now = m_context.clock();
    m_state.Random.setSeed(tabletop::Random::seedFromTime(now.hours, now.minutes, now.seconds, now.hundredths));
}

void TZRScreen::closeEvent(QCloseEvent* event)
{
    // A player who cancels the question about an unsaved design goes on working.
    if (!settleToolWindow()) {
        // Ignoring the event keeps the main window open, with the tool window and its design still
        // in place.
        event->ignore();
        return;
    }
    // The tool window is a separate top-level window and would not close with this one, so it is
    // destroyed before the program is told to quit.
    destroyToolWindow();
    event->accept();
    QApplication::quit();
}

} // namespace zenthar::shell
