// A monkey at the keyboard and the mouse: a seeded random stream of clicks, double-clicks, keys (digits,
// letters, Tab, Return, Escape, access keys) and menu commands over the main window and every tool window
// it opens, on copies of the sample files, with the program's own message boxes, which it dismisses as a
// user would, and a printer that writes PDF files into the copies' folder. After each seed every record
// file of the folder must still list, and nothing may have crashed.
//
//   monkey_test [--seeds N] [--first-seed S] [--events E]    default 4 seeds from 1, 5000 events each
//   monkey_test --first-seed S --seeds 1 --events E           replays one seed
#include "app/ToolWindows.h"
#include "forces/GroundForce.h"
#include "records/FileNames.h"
#include "records/FileSystem.h"
#include "shell/windows/Screenzr.h"
#include "ships/FleetDocument.h"
#include "support/TempDir.h"
#include "tool/Usage.h"
#include "ui/Clock.h"
#include "ui/Fonts.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Typing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zenthar;

namespace {

struct Tally
{
    long events = 0;
    long boxes = 0; // message boxes dismissed
    long sessions = 0; // the program started afresh after the monkey chose Exit
    long escapes = 0; // walks out of the folder of copies, undone
    std::map<std::string, long> windows; // the events spent on each kind of tool window
    std::map<std::string, long> texts; // the messages the boxes showed
};

// Whether `path` lies in `folder` (both made absolute and normal first).
bool inside(const fs::path& folder, const std::string& path)
{
    std::error_code ec;
    const fs::path absolute = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    const std::string a = absolute.string();
    const std::string f = folder.string();
    return a == f || (a.starts_with(f) && a[f.size()] == '/');
}

// Drives one session of the program: from its start until the monkey has spent its events or chosen Exit.
class Monkey : public QObject
{
public:
    Monkey(shell::TZRScreen& screen, std::mt19937& random, const fs::path& folder, long budget, Tally& tally)
        : m_screen(screen)
        , m_random(random)
        , m_folder(folder)
        , m_budget(budget)
        , m_tally(tally)
    { }

    void start()
    {
        QTimer::singleShot(0, this, [this] { step(); });
    }
    bool spent() const { return m_tally.events >= m_budget; }

private:
    int below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    // One event. The next one is due at once, before this one acts: an action that opens a message box
    // runs the box's own event loop, and the box is answered from inside it.
    void step()
    {
        if (m_stopped)
            return;
        QTimer::singleShot(0, this, [this] { step(); });
        ++m_depth;
        act();
        --m_depth;
    }

    void act()
    {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dismiss(modal);
            return;
        }
        if (m_depth > 1)
            return; // a box has just closed and its caller is about to go on
        if (spent()) {
            m_stopped = true;
            // Leaves the event loop without closing the windows: quit() would close them first, and a
            // changed design would then ask "Save changes to ...?" of a monkey that has stopped answering.
            QCoreApplication::exit(0);
            return;
        }
        keepToTheFolder();
        selectAgain();
        if (QWidget* tool = m_screen.toolWindow())
            ++m_tally.windows[tool->metaObject()->className() + std::string(tool->isVisible() ? "" : " (hidden)")];
        ++m_tally.events;
        // With no tool window shown there is little to do but to choose the next one from the menu.
        const QWidget* tool = m_screen.toolWindow();
        if ((!tool || !tool->isVisible()) && below(10) < 4) {
            menuCommand();
            return;
        }
        const int choice = below(100);
        // Few menu commands: each one replaces the tool window, which should live long enough to be used.
        if (choice < 45)
            click(false);
        else if (choice < 52)
            click(true);
        else if (choice < 95)
            key();
        else if (choice < 98)
            menuCommand();
        else
            activateAnother();
    }

    // A user answers a box with its button, Return, Escape or Space, and now and then types at it first.
    void dismiss(QWidget* modal)
    {
        ++m_tally.events;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box != m_answering) { // counted once, however many keys it takes
            m_answering = box;
            ++m_tally.texts[box->text().toStdString()];
        }
        switch (below(5)) {
        case 0:
            if (box && !box->buttons().isEmpty()) {
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 1:
            QTest::keyClick(modal, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(modal, Qt::Key_Escape);
            break;
        case 3:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Space);
            break;
        default:
            QTest::keyClick(modal, static_cast<char>('a' + below(26)));
            return;
        }
        ++m_tally.boxes;
    }

    std::vector<QWidget*> windows() const
    {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                shown.push_back(w);
        }
        return shown;
    }

    QWidget* someWindow()
    {
        QWidget* active = QApplication::activePopupWidget();
        if (!active)
            active = QApplication::activeWindow();
        const std::vector<QWidget*> shown = windows();
        if (active && (shown.empty() || below(10) < 7))
            return active;
        return shown.empty() ? &m_screen : shown[static_cast<std::size_t>(below(static_cast<int>(shown.size())))];
    }

    // Mostly on a control (a button, a box, a list), as a user aims; now and then anywhere in the window.
    void click(bool twice)
    {
        QWidget* window = someWindow();
        std::vector<QWidget*> anywhere {window};
        std::vector<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->isVisible() || child->width() <= 0 || child->height() <= 0)
                continue;
            anywhere.push_back(child);
            const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child)
                || qobject_cast<QLineEdit*>(child) || qobject_cast<QTabBar*>(child)
                || qobject_cast<QAbstractItemView*>(child->parentWidget());
            if (control)
                controls.push_back(child);
        }
        const std::vector<QWidget*>& targets = controls.empty() || below(4) == 0 ? anywhere : controls;
        QWidget* target = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
        const QPoint at(below(target->width()), below(target->height()));
        if (twice)
            QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

    void key()
    {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        if (!target)
            target = someWindow();
        static const Qt::Key named[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
            Qt::Key_Up, Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Minus};
        const int choice = below(100);
        if (choice < 30)
            QTest::keyClick(target, static_cast<char>('0' + below(10)));
        else if (choice < 55)
            QTest::keyClick(target, static_cast<char>('a' + below(26)));
        else if (choice < 80)
            QTest::keyClick(target, named[below(static_cast<int>(std::size(named)))]);
        else // an access key: Alt and a letter
            QTest::keyClick(target, static_cast<char>('a' + below(26)), Qt::AltModifier);
    }

    // Any command but Exit (which the keys still reach through the menu), the editors as often as all the
    // rest: they are where the files change.
    void menuCommand()
    {
        std::vector<QAction*> commands;
        std::vector<QAction*> editors;
        for (QAction* action : m_screen.findChildren<QAction*>()) {
            const QString name = action->objectName();
            if (!action->isEnabled() || action->menu() || action->isSeparator() || name == QLatin1String("mnuExit"))
                continue;
            commands.push_back(action);
            if (name.startsWith(QLatin1String("mnuEdit")) || name == QLatin1String("DesignVehicles1"))
                editors.push_back(action);
        }
        const std::vector<QAction*>& from = editors.empty() || below(2) == 0 ? commands : editors;
        if (!from.empty())
            from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]->trigger();
    }

    void activateAnother()
    {
        const std::vector<QWidget*> shown = windows();
        if (!shown.empty())
            shown[static_cast<std::size_t>(below(static_cast<int>(shown.size())))]->activateWindow();
    }

    // The directory window walks wherever the monkey clicks, and the file windows follow it. Files outside
    // the folder of copies are the machine's, not the monkey's: a walk out of the folder is undone before
    // anything could be selected there, and the window that made it is replaced.
    void keepToTheFolder()
    {
        shell::AppState& state = m_screen.state();
        std::error_code ec;
        const bool out = !inside(m_folder, fs::current_path(ec).string())
            || (!state.DataDirectory.empty() && !inside(m_folder, state.DataDirectory));
        auto outside = [this](const std::string& name) { return shell::fileSelected(name) && !inside(m_folder, name); };
        if (!out && !outside(state.ShipFileName) && !outside(state.VehicleFileName) && !outside(state.InfantryFileName))
            return;
        ++m_tally.escapes;
        fs::current_path(m_folder, ec);
        state.DataDirectory = m_folder.string();
        for (std::string* name : {&state.ShipFileName, &state.VehicleFileName, &state.InfantryFileName}) {
            if (outside(*name))
                *name = shell::kNoFile;
        }
        m_screen.openTool(shell::Tool::About, shell::Needs::Nothing);
    }

    // A selection window closed with nothing chosen leaves no file selected, and the editors refuse to open
    // until the user chooses one again; now and then the user does, without the walk through the windows.
    void selectAgain()
    {
        shell::AppState& state = m_screen.state();
        if ((state.ShipFileName.empty() || !shell::fileSelected(state.ShipFileName)) && below(20) == 0) {
            const bool human = below(2) == 0;
            state.ShipFileName = (m_folder / (human ? "FLEET.ZR2" : "XANTOR.ZR1")).string();
            state.Faction = human ? shell::Faction::Human : shell::Faction::Xantor;
        }
        if ((state.VehicleFileName.empty() || !shell::fileSelected(state.VehicleFileName)) && below(20) == 0)
            state.VehicleFileName = (m_folder / "ARMY.TK2").string();
    }

    shell::TZRScreen& m_screen;
    std::mt19937& m_random;
    fs::path m_folder;
    long m_budget;
    Tally& m_tally;
    int m_depth = 0;
    bool m_stopped = false;
    QPointer<QMessageBox> m_answering; // the box being answered (null once it is gone)
};

// Every record file of the folder lists as zrtool lists it; returns what failed.
std::string unlistable(const fs::path& folder, int& listed)
{
    std::string failures;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string path = entry.path().string();
        std::vector<std::string> args;
        if (records::endsWithIgnoringCase(name, ".ZR2") || records::endsWithIgnoringCase(name, ".ZR1"))
            args = {"ships", path};
        else if (records::endsWithIgnoringCase(name, ".TK2"))
            args = {"vehicles", path};
        else if (records::sameIgnoringCase(name, "TK_WPNS.DAT"))
            args = {"weapons", path};
        else if (records::endsWithIgnoringCase(name, ".ZRF") || records::endsWithIgnoringCase(name, ".TKF")) {
            // A roster or force the windows saved reads back as one.
            try {
                if (records::endsWithIgnoringCase(name, ".ZRF"))
                    ships::loadFleetDocument(path);
                else
                    forces::loadGroundForce(path);
            } catch (const Error& error) {
                failures += name + ": " + error.message() + "\n";
            }
            ++listed;
            continue;
        } else
            continue;
        std::ostringstream out;
        std::ostringstream err;
        if (tool::runZrtool(args, out, err) != 0)
            failures += name + ": " + err.str();
        ++listed;
    }
    return failures;
}

bool runSeed(unsigned seed, long events)
{
    std::printf("monkey: seed %u, %ld events\n", seed, events);
    std::fflush(stdout);
    testing::TempDir folder;
    for (const auto& entry : fs::directory_iterator(ZENTHAR_DATA_DIR))
        fs::copy(entry.path(), folder.path() / entry.path().filename());
    const fs::path root = fs::canonical(folder.path());
    const testing::CurrentDirectory here(root);

    std::mt19937 random(seed);
    ui::BoxMessageSink messages; // the real boxes
    ui::PdfPagePrinter printer(QString::fromStdString((root / "PRINTED.PDF").string()));
    Tally tally;
    while (tally.events < events) {
        ++tally.sessions;
        shell::TZRScreen screen(
            messages, printer, records::nativeFileSystem(), &ui::timeOfDayNow, &app::createToolWindow);
        screen.show();
        screen.activateWindow();
        // After the first show, which clears the file names and seeds the generator from the clock.
        screen.state().ShipFileName = (root / "FLEET.ZR2").string();
        screen.state().Faction = shell::Faction::Human;
        screen.state().VehicleFileName = (root / "ARMY.TK2").string();
        screen.state().DataDirectory = root.string();
        screen.state().Random.setSeed(seed);
        Monkey monkey(screen, random, root, events, tally);
        monkey.start();
        QApplication::exec();
        // The screen destroys its tool window as it does at the program's end, where a window that still
        // has the focus in one of its boxes must not run that box's focus-out recompute on boxes already
        // gone. Deleting the tool window here, past the screen, once did exactly that.
    }
    int listed = 0;
    const std::string failures = unlistable(root, listed);
    std::string windows;
    for (const auto& [kind, spent] : tally.windows)
        windows += " " + kind + " " + std::to_string(spent);
    if (std::getenv("MONKEY_MESSAGES")) {
        for (const auto& [text, shown] : tally.texts)
            std::printf("  %ld x %s\n", shown, text.c_str());
    }
    std::printf("monkey: seed %u: %ld events, %ld boxes dismissed, %d pages printed, %ld sessions, %ld walks out of "
                "the folder undone, %d record files list; windows:%s\n",
        seed, tally.events, tally.boxes, printer.pagesPrinted(), tally.sessions, tally.escapes, listed,
        windows.c_str());
    std::printf("monkey: seed %u: %ld saves, %ld deletes, %ld other messages\n", seed, tally.texts["Record saved."],
        tally.texts["Record deleted."], static_cast<long>(tally.texts.size()));
    if (!failures.empty()) {
        std::printf("monkey: seed %u FAILED: a record file no longer lists:\n%s", seed, failures.c_str());
        return false;
    }
    return true;
}

long argument(int argc, char* argv[], const char* name, long fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == name)
            return std::strtol(argv[i + 1], nullptr, 10);
    }
    return fallback;
}

// The offscreen platform's notes on what it cannot do (raise a window, grab the keyboard) say nothing here.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char* argv[])
{
    // The same desktop as the window tests: offscreen, the project's fonts, 96 dpi, Fusion.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", ZENTHAR_TEST_FONTCONFIG);
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    zenthar::ui::keepCommandKeysFromTyping(app);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    zenthar::ui::provideArial();
    zenthar::records::letWritesFailPastTheFileSizeLimit();

    const long seeds = argument(argc, argv, "--seeds", 4);
    const long first = argument(argc, argv, "--first-seed", 1);
    const long events = argument(argc, argv, "--events", 5000);
    for (long seed = first; seed < first + seeds; ++seed) {
        if (!runSeed(static_cast<unsigned>(seed), events)) {
            std::printf("replay: monkey_test --first-seed %ld --seeds 1 --events %ld\n", seed, events);
            return 1;
        }
    }
    std::printf("monkey: %ld seeds of %ld events, %ld events in all, no fault\n", seeds, events, seeds * events);
    return 0;
}
