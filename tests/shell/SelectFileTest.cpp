/*
 * Tests the three file selection windows, which list one kind of file from a directory and store
 * the full name of the highlighted file in the application state. A row of the Window struct
 * describes each of them, so that one test body can run over several. The fixture builds a
 * temporary tree with HERE as the current directory and DATA as the one a test selects through
 * state.DataDirectory. The Human and Terrak windows move the current directory of the whole
 * process and list again at each activation, while the Xan'Tor window lists the current directory
 * once, so the order of opening and activating windows matters here.
 */
#include "shell/DataFiles.h"
#include "shell/windows/SelTKfil.h"
#include "shell/windows/Selxtfil.h"
#include "shell/windows/SelZRfil.h"
#include "support/DialogKeyChecks.h"
#include "support/FailingFileSystem.h"
#include "support/ListClicks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::testing;

namespace fs = std::filesystem;

namespace {

// One row per selection window.
struct Window
{
    // Labels failure messages; it is not the caption of the window.
    const char* title;
    std::unique_ptr<FileSelectionWindow> (*make)(ToolContext&);
    const char* list;
    // Says which file name OK fills in. In state.*kind->target the arrow binds first, so it reads
    // as state.*(kind->target).
    std::string AppState::*target;
};

// A constructor's address cannot be taken, so each instance of this template serves as the plain
// function that Window::make points to.
template <typename T>
std::unique_ptr<FileSelectionWindow> make(ToolContext& context)
{
    return std::make_unique<T>(context);
}

// Human and Xan'Tor both store into ShipFileName, so a choice in one replaces a choice made in the
// other. Terrak has a name of its own.
const Window kHuman {"Human", &make<TfrmSelectZRFile>, "lbSelectZRFile", &AppState::ShipFileName};
const Window kXantor {"Xan'Tor", &make<TfrmSelectXTFile>, "lbSelectXTFile", &AppState::ShipFileName};
const Window kTerrak {"Terrak", &make<TfrmSelectTKFile>, "lbSelectTKFile", &AppState::VehicleFileName};

void touch(const fs::path& path)
{
    // Opening the stream creates an empty file, or empties an existing one, and the destructor
    // closes it. The windows under test only list names, so content is not needed.
    std::ofstream out(path, std::ios::binary);
}

// Returns the path so that the directory can be created within a member initializer, before the
// constructor's body runs.
fs::path madeDirectory(const fs::path& path)
{
    fs::create_directory(path);
    return path;
}

class SelectFileTest : public ToolWindowTest
{
protected:
    // HERE is the directory the program runs in; DATA the one the user may choose.
    TempDir dir;
    // Uses dir, so it must stay declared below it. HERE has to exist before it can be entered,
    // which is why it is created here and not in the constructor.
    CurrentDirectory inHere {madeDirectory(dir.path() / "HERE")};
    QWidget otherWindow;

    SelectFileTest()
    {
        // The names mix upper and lower case extensions and are not created in alphabetical order;
        // NOTES.TXT belongs to none of the windows.
        for (const char* name : {"b.zr2", "A.ZR2", "C.ZR1", "e.tk2", "D.TK2", "NOTES.TXT"})
            touch(dir.path() / "HERE" / name);
        // A directory whose name ends like a ship file: the Human window must leave it out, as the
        // expected lists below show.
        fs::create_directory(dir.path() / "HERE" / "SUB.ZR2");
        fs::create_directory(dir.path() / "DATA");
        for (const char* name : {"G.ZR2", "H.ZR1", "I.TK2"})
            touch(dir.path() / "DATA" / name);
    }

    std::unique_ptr<FileSelectionWindow> open(const Window& kind) { return open(kind, context); }
    // Takes the context as a parameter so that a test can put a failing file system under the
    // window.
    std::unique_ptr<FileSelectionWindow> open(const Window& kind, ToolContext& on)
    {
        auto window = kind.make(on);
        window->show();
        window->activateWindow();
        // Human and Terrak fill their list when they become active, so reading the list before the
        // activation has arrived could find it empty.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // Gives the activation to another window and back, as a user switching windows does.
    void reactivate(QWidget* window)
    {
        otherWindow.show();
        otherWindow.activateWindow();
        // Waiting for the other window first makes sure that the window under test really loses
        // the activation and gets a new one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static QStringList names(QWidget* window, const Window& kind)
    {
        QStringList out;
        auto* list = childNamed<QListWidget>(window, kind.list);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QListWidgetItem* item(QWidget* window, const Window& kind, const char* name)
    {
        const QList<QListWidgetItem*> found
            = childNamed<QListWidget>(window, kind.list)->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        // When nothing is found, value(0) returns a null pointer instead of reading past the end,
        // and the failure names the missing file.
        EXPECT_EQ(found.size(), 1) << name;
        return found.value(0);
    }
    static void clickItem(QWidget* window, const Window& kind, const char* name, bool twice = false)
    {
        auto* list = childNamed<QListWidget>(window, kind.list);
        // This member function hides the free function of the same name, which therefore has to be
        // called with its full qualification.
        if (twice)
            doubleClickItem(list, item(window, kind, name));
        else
            zenthar::testing::clickItem(list, item(window, kind, name));
    }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(childNamed<QPushButton>(window, button), Qt::LeftButton);
    }
    std::string path(const fs::path& relative) const { return (dir.path() / relative).string(); }
};

} // namespace

TEST_F(SelectFileTest, BeforeAnyDirectoryIsChosenEachListsItsFilesOfTheCurrentDirectory)
{
    // Expected in sorted order: b.zr2 was created before A.ZR2 but comes after it. The extension
    // matches in either case, and .ZR1 files appear for Xan'Tor alone.
    const std::pair<const Window*, QStringList> cases[] = {
        {&kHuman, {"A.ZR2", "b.zr2"}},
        {&kXantor, {"C.ZR1"}},
        {&kTerrak, {"D.TK2", "e.tk2"}},
    };
    for (const auto& [kind, expected] : cases) {
        auto window = open(*kind);
        EXPECT_EQ(window->windowTitle(), "Select File");
        EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbOK")->text(), "&OK");
        EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbCancel")->text(), "&Cancel");
        EXPECT_EQ(names(window.get(), *kind), expected) << kind->title;
        // A window opens with nothing highlighted, so OK cannot take a file the user never picked.
        EXPECT_TRUE(childNamed<QListWidget>(window.get(), kind->list)->selectedItems().isEmpty());
        EXPECT_EQ(window->directory(), path("HERE"));
        EXPECT_EQ(fs::current_path(), dir.path() / "HERE");
    }
}

TEST_F(SelectFileTest, OnceADirectoryIsChosenHumanAndTerrakGoThereAndXantorStaysInTheCurrentOne)
{
    state.DataDirectory = path("DATA");
    const std::tuple<const Window*, QStringList, const char*> cases[] = {
        {&kHuman, {"G.ZR2"}, "DATA"}, {&kTerrak, {"I.TK2"}, "DATA"},
        {&kXantor, {"C.ZR1"}, "HERE"}, // the current directory's .ZR1 files, never DATA's nor any .ZR2
    };
    for (const auto& [kind, expected, where] : cases) {
        // Starts each case in HERE. The Human and Terrak windows have moved the process to DATA,
        // and without the way back the Xan'Tor window would list H.ZR1 instead of C.ZR1.
        CurrentDirectory back(dir.path() / "HERE");
        auto window = open(*kind);
        EXPECT_EQ(names(window.get(), *kind), expected) << kind->title;
        EXPECT_EQ(window->directory(), path(where)) << kind->title;
        EXPECT_EQ(fs::current_path(), dir.path() / where) << kind->title;
    }
}

TEST_F(SelectFileTest, OkStoresTheFullNameOfTheHighlightedFileAndRefusesWithoutOne)
{
    state.DataDirectory = path("DATA");
    const std::tuple<const Window*, const char*, const char*> cases[] = {
        {&kHuman, "G.ZR2", "DATA"},
        {&kTerrak, "I.TK2", "DATA"},
        {&kXantor, "C.ZR1", "HERE"},
    };
    for (const auto& [kind, file, where] : cases) {
        CurrentDirectory back(dir.path() / "HERE");
        // Both names are reset so that a file stored by the previous window cannot satisfy the
        // checks of this one.
        state.ShipFileName = state.VehicleFileName = "*";

        // Double-clicking chooses nothing; "&Cancel" changes nothing.
        auto window = open(*kind);
        clickItem(window.get(), *kind, file, true);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(state.*kind->target, "*");
        click(window.get(), "pbCancel");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(state.*kind->target, "*") << kind->title;

        // A new window is opened after the cancelled one, so the highlight has to be set again
        // before OK.
        window = open(*kind);
        clickItem(window.get(), *kind, file);
        click(window.get(), "pbOK");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(state.*kind->target, fileInDirectory(path(where), file)) << kind->title;

        // Nothing highlighted: nothing is stored and the window stays for a choice.
        EXPECT_TRUE(messages.messages().empty());
        // The file chosen a moment ago is not highlighted in a new window, so OK refuses here
        // although the state already holds a name.
        window = open(*kind);
        click(window.get(), "pbOK");
        EXPECT_EQ(messages.messages(),
            (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, "No file selected."}}));
        EXPECT_TRUE(window->isVisible()) << kind->title;
        // The refusal keeps the earlier choice instead of resetting it to "*".
        EXPECT_EQ(state.*kind->target, fileInDirectory(path(where), file)) << kind->title;
        // The next pass expects an empty sink before its own refusal.
        messages.clear();
    }
}

TEST_F(SelectFileTest, ReturnPressesOkAndEscapeCancel)
{
    state.DataDirectory = path("DATA");
    state.ShipFileName = "*";
    auto window = open(kHuman);
    // A file is highlighted first, so that Escape has a choice to discard; with none, the
    // unchanged name would prove nothing.
    clickItem(window.get(), kHuman, "G.ZR2");
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.ShipFileName, "*");

    window = open(kHuman);
    clickItem(window.get(), kHuman, "G.ZR2");
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.ShipFileName, fileInDirectory(path("DATA"), "G.ZR2"));
}

TEST_F(SelectFileTest, OnlyAHighlightedLookChosenAndKeysHighlightFromTheFirstFile)
{
    // Both windows fill ShipFileName, which lets the check after OK name that member directly.
    const std::pair<const Window*, QStringList> cases[] = {
        {&kXantor, {"C.ZR1"}},
        {&kHuman, {"A.ZR2", "b.zr2"}},
    };
    for (const auto& [kind, files] : cases) {
        SCOPED_TRACE(kind->title);
        auto window = open(*kind);
        auto* list = childNamed<QListWidget>(window.get(), kind->list);
        // Keys sent to the list have to meet the state a user reaches with Tab, where the list has
        // the focus but no file is highlighted.
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        // The list stands on its first line without highlighting it: that line looks like any other.
        ASSERT_EQ(list->currentRow(), 0);
        ASSERT_TRUE(list->selectedItems().isEmpty());
        const QImage standing = list->grab().toImage();
        // NoUpdate moves the current line without touching the selection. With no current line at
        // all the picture must stay the same, or the first file would look chosen while OK refused
        // it.
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        EXPECT_TRUE(standing == list->grab().toImage()) << "the unhighlighted first line is drawn as chosen";
        // Puts the list back on its first line, where the key presses below have to start.
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);

        // Down highlights the first file, then the next one.
        for (const QString& file : files) {
            // The first press highlights the line the list already stands on instead of moving
            // past it. For Human the two presses give A.ZR2 and then b.zr2, and OK stores b.zr2.
            QTest::keyClick(list, Qt::Key_Down);
            ASSERT_EQ(list->selectedItems().size(), 1);
            EXPECT_EQ(list->selectedItems().front()->text(), file);
        }
        // What looks highlighted is what OK takes.
        click(window.get(), "pbOK");
        EXPECT_EQ(state.ShipFileName, fileInDirectory(path("HERE"), files.back().toStdString()));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SelectFileTest, HumanAndTerrakListAfreshEachTimeTheyBecomeActive)
{
    for (const Window* kind : {&kHuman, &kTerrak}) {
        state.DataDirectory = path("DATA");
        auto window = open(*kind);
        const char* first = kind == &kHuman ? "G.ZR2" : "I.TK2";
        const char* added = kind == &kHuman ? "NEW.zr2" : "NEW.tk2";
        clickItem(window.get(), *kind, first);

        // Meanwhile a file appears, the current directory moves away and a new data directory is chosen.
        touch(dir.path() / "DATA" / added);
        // Moves the process away from DATA behind the window's back; the activation has to enter
        // it again.
        fs::current_path(dir.path() / "HERE");
        reactivate(window.get());
        // The new file shows up next to the old one, and its lower case extension counts as well.
        EXPECT_EQ(names(window.get(), *kind), QStringList({first, added})) << kind->title;
        EXPECT_TRUE(item(window.get(), *kind, first)->isSelected()); // the highlight survives
        EXPECT_EQ(fs::current_path(), dir.path() / "DATA");

        state.DataDirectory = path("HERE");
        reactivate(window.get());
        EXPECT_EQ(window->directory(), path("HERE"));
        EXPECT_EQ(fs::current_path(), dir.path() / "HERE");
        // Now the files of HERE are listed: A.ZR2 and b.zr2 for Human, D.TK2 and e.tk2 for Terrak.
        EXPECT_EQ(names(window.get(), *kind).size(), 2) << kind->title;
        fs::remove(dir.path() / "DATA" / added);
    }

    // Xan'Tor lists once, when it opens.
    auto window = open(kXantor);
    // The last pass of the loop left the process in HERE, so the window opened just before has
    // listed C.ZR1 there. A file added now comes too late for it.
    touch(dir.path() / "HERE" / "LATE.ZR1");
    reactivate(window.get());
    EXPECT_EQ(names(window.get(), kXantor), QStringList({"C.ZR1"}));
}

TEST_F(SelectFileTest, ADataDirectoryThatCannotBeEnteredIsReportedOnce)
{
    state.DataDirectory = path("GONE");
    auto window = open(kHuman);
    // The second activation tries the same directory again, but the message must not come a second
    // time.
    reactivate(window.get());
    EXPECT_EQ(messages.texts(), QStringList({"Invalid filename."}));
    EXPECT_TRUE(names(window.get(), kHuman).isEmpty());
    // A directory that cannot be entered leaves the process where it was.
    EXPECT_EQ(fs::current_path(), dir.path() / "HERE");
    click(window.get(), "pbOK");
    EXPECT_EQ(messages.texts(), QStringList({"Invalid filename.", "No file selected."}));
    EXPECT_EQ(state.ShipFileName, "*");
}

TEST_F(SelectFileTest, TheXantorWindowNamesAFileByThePathTheUserTook)
{
    // LINK and HERE are the same directory under two names, so the result shows which of the two
    // the window uses.
    fs::create_directory_symlink(dir.path() / "HERE", dir.path() / "LINK");
    changeCurrentDirectory(path("LINK")); // as the directory window enters it
    auto window = open(kXantor);
    // On POSIX systems getcwd() reports the resolved directory, which would be HERE. Expecting
    // LINK means that the path the user entered has to be kept.
    EXPECT_EQ(window->directory(), path("LINK"));
    clickItem(window.get(), kXantor, "C.ZR1");
    click(window.get(), "pbOK");
    EXPECT_EQ(state.ShipFileName, fileInDirectory(path("LINK"), "C.ZR1"));
}

// A folder whose names cannot be read lists nothing and says nothing; only a folder that is gone is
// reported.
TEST_F(SelectFileTest, AFolderThatCannotBeListedListsNothingWithoutABox)
{
    const zenthar::records::FileError denied(zenthar::records::FileErrorCause::AccessDenied);
    state.DataDirectory = path("DATA");
    state.ShipFileName = "*";

    // Xan'Tor lists once, when it opens.
    {
        FailingFileSystem failing;
        // Makes the first listing fail, which for this window is the one done on opening.
        failing.failAt(FileStep::List, 1, denied);
        // Shares the state and the messages with the fixture and differs in its file system, so
        // the usual checks still apply.
        ToolContext onFailing {state, messages, printer, failing, &timeOfDayNow};
        auto window = open(kXantor, onFailing);
        EXPECT_TRUE(names(window.get(), kXantor).isEmpty());
        EXPECT_TRUE(messages.messages().empty());
        click(window.get(), "pbOK");
        EXPECT_EQ(messages.texts(), QStringList({"No file selected."}));
        EXPECT_EQ(state.ShipFileName, "*");
        // The loop below expects no messages from its own windows.
        messages.clear();
    }

    // Human and Terrak list at every activation: a listing that fails empties the list until the next one.
    for (const auto& [kind, file] : {std::pair {&kHuman, "G.ZR2"}, std::pair {&kTerrak, "I.TK2"}}) {
        SCOPED_TRACE(kind->title);
        FailingFileSystem failing;
        ToolContext onFailing {state, messages, printer, failing, &timeOfDayNow};
        auto window = open(*kind, onFailing);
        ASSERT_EQ(names(window.get(), *kind), QStringList({file}));
        // Counts on from the listings already made, so the next one fails: after one listing, it
        // is the second.
        failing.failAt(FileStep::List, failing.count(FileStep::List) + 1, denied);
        reactivate(window.get());
        EXPECT_TRUE(names(window.get(), *kind).isEmpty());
        // The directory itself could still be entered, so the window stays in DATA although it has
        // no names to show.
        EXPECT_EQ(window->directory(), path("DATA"));
        EXPECT_TRUE(messages.messages().empty());
        // The failure was set for a single listing, so this activation reads the names again and
        // the file comes back.
        reactivate(window.get());
        EXPECT_EQ(names(window.get(), *kind), QStringList({file}));
        EXPECT_TRUE(messages.messages().empty());
    }
}
