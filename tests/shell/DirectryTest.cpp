/*
 * Drives the directory-choosing window against a temporary folder tree and follows three things
 * that move separately: the process's current directory, the lines and highlight of the list, and
 * state.DataDirectory. Entering a line by double-click or Return changes the current directory at
 * once, while DataDirectory follows only when the focus leaves the list or a button closes the
 * window. The fixture builds a fresh tree for each test, and the tests work the window by mouse,
 * keys and focus changes. The current directory outlives a window, so a second window in the same
 * test opens where the first one went.
 */
#include "shell/windows/Directry.h"

#include "support/DialogKeyChecks.h"
#include "support/FailingFileSystem.h"
#include "support/ListClicks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::testing;

namespace fs = std::filesystem;

namespace {

class DirectryTest : public ToolWindowTest
{
protected:
    TempDir dir;
    // Must stay below dir: members are built in order of declaration and destroyed in reverse, so
    // the path is there when this one needs it and the folder is still there when this one goes.
    CurrentDirectory inTemp {dir.path()};

    DirectryTest()
    {
        fs::create_directories(dir.path() / "DATA" / "SHIPS");
        // The lower-case name tells a case-blind order from a byte-wise one: 'S' is 83 and 'a' is
        // 97, so sorting by bytes would put SHIPS first, while the tests expect armies before
        // SHIPS.
        fs::create_directories(dir.path() / "DATA" / "armies");
        fs::create_directories(dir.path() / "OTHER");
    }

    static QListWidget* listOf(QWidget* window) { return childNamed<QListWidget>(window, "lbDirectory"); }
    static QStringList lines(QWidget* window)
    {
        QStringList out;
        QListWidget* list = listOf(window);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The lines from the temporary directory's own line on (the lines above it depend on the machine).
    QStringList linesFromTemp(QWidget* window) const
    {
        const QStringList all = lines(window);
        const qsizetype at = all.indexOf(QString::fromStdString(dir.path().filename().string()));
        // With the lines "/", "tmp", "abc", "DATA" and a temporary directory named abc, at is 2
        // and the result is "abc", "DATA". If the name is missing, the whole list comes back, so
        // that a failed comparison shows what the window held.
        return at < 0 ? all : all.mid(at);
    }
    static void doubleClick(QWidget* window, const QString& text)
    {
        QListWidget* list = listOf(window);
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        // The text must stand in the list exactly once. A failed ASSERT leaves only this helper,
        // so the calling test goes on without the double-click.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        doubleClickItem(list, items.front());
    }
    static void click(QWidget* window, const char* name)
    {
        QTest::mouseClick(childNamed<QPushButton>(window, name), Qt::LeftButton);
    }
    std::string path(const fs::path& relative) const { return (dir.path() / relative).string(); }
};

} // namespace

TEST_F(DirectryTest, OpensOnTheCurrentDirectoryAndTheCurrentDrive)
{
    auto window = openWindow<TfrmSelectDirectory>();
    EXPECT_EQ(window->windowTitle(), "Select Directory");
    auto* drives = childNamed<QComboBox>(window.get(), "cbDrive");
    EXPECT_EQ(drives->toolTip(), "Double-click on the drive");
    EXPECT_EQ(listOf(window.get())->toolTip(), "Double-click on the directory");
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbOK")->text(), "&OK");
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbCancel")->text(), "&Cancel");

    ASSERT_GE(drives->count(), 1);
    EXPECT_EQ(drives->itemText(0), QDir::toNativeSeparators(QStorageInfo::root().rootPath()));
    // The text of a drive has native separators, but its data keeps Qt's own form of the root
    // path, so this comparison needs no conversion.
    EXPECT_EQ(drives->currentData().toString(), QStorageInfo(QDir::currentPath()).rootPath());

    // The path from the root down to the current directory, then its subdirectories; the current one is
    // highlighted.
    EXPECT_EQ(lines(window.get()).front(), QString::fromStdString(dir.path().root_path().string()));
    EXPECT_EQ(linesFromTemp(window.get()),
        QStringList(
            {QString::fromStdString(dir.path().filename().string()), QStringLiteral("DATA"), QStringLiteral("OTHER")}));
    EXPECT_EQ(listOf(window.get())->currentItem()->text(), QString::fromStdString(dir.path().filename().string()));
    EXPECT_EQ(window->directory(), dir.path().string());
    // Opening the window stores nothing, even though directory() already answers with the current
    // path.
    EXPECT_EQ(state.DataDirectory, "");
}

TEST_F(DirectryTest, ADirectoryChosenAndTheWindowCancelledStillMovesTheDataDirectory)
{
    auto window = openWindow<TfrmSelectDirectory>();
    doubleClick(window.get(), QStringLiteral("DATA"));
    EXPECT_EQ(fs::current_path(), dir.path() / "DATA"); // at once
    EXPECT_EQ(state.DataDirectory, ""); // not before the list loses the focus
    // The path now runs one level deeper and the subdirectories of DATA follow it; OTHER, a
    // sibling of DATA, is no longer listed.
    EXPECT_EQ(linesFromTemp(window.get()),
        QStringList({QString::fromStdString(dir.path().filename().string()), QStringLiteral("DATA"),
            QStringLiteral("armies"), QStringLiteral("SHIPS")}));
    EXPECT_EQ(listOf(window.get())->currentItem()->text(), "DATA");

    // Cancel takes nothing back: the field that was empty a moment ago holds DATA afterwards, and
    // the current directory stays where the double-click put it.
    click(window.get(), "pbCancel");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.DataDirectory, path("DATA"));
    EXPECT_EQ(fs::current_path(), dir.path() / "DATA");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DirectryTest, ReturnOpensADirectoryInTheListAndPressesOkElsewhereAndEscapeCancels)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto window = openWindow<TfrmSelectDirectory>();
        QWidget* list = listOf(window.get());
        list->setFocus(Qt::TabFocusReason);
        // Down goes from the highlighted current directory to the line below it, its first
        // subdirectory. The first round enters DATA this way; the second window opens on DATA and
        // enters armies.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible()) << "Return opens the directory in the list";
        // In the list Return is spent on entering a directory, so the focus has to be elsewhere
        // before the key can close the window.
        childNamed<QWidget>(window.get(), "cbDrive")->setFocus(Qt::TabFocusReason);
        pressIn(window.get(), key);
        EXPECT_FALSE(window->isVisible()) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(DirectryTest, EveryMoveOfTheFocusToAnotherControlStoresTheListsDirectory)
{
    auto window = openWindow<TfrmSelectDirectory>();
    QListWidget* list = listOf(window.get());
    // The list needs the focus first, because it is losing it that stores the directory.
    list->setFocus();
    doubleClick(window.get(), QStringLiteral("DATA"));
    doubleClick(window.get(), QStringLiteral("SHIPS"));
    // Two directories were entered while the focus stayed in the list; the one stored is the last,
    // DATA/SHIPS.
    childNamed<QComboBox>(window.get(), "cbDrive")->setFocus();
    EXPECT_EQ(state.DataDirectory, path("DATA/SHIPS"));

    // Up again through a line of the path; leaving the list unchanged stores it again.
    list->setFocus();
    doubleClick(window.get(), QString::fromStdString(dir.path().filename().string()));
    EXPECT_EQ(fs::current_path(), dir.path());
    // A marker value: the field already held a path from the move before, and only a new store can
    // replace this text.
    state.DataDirectory = "elsewhere";
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(state.DataDirectory, dir.path().string());

    // The keyboard enters the highlighted directory as well.
    list->setFocus();
    // Setting the current item only moves the highlight; the current directory changes with the
    // Return that follows.
    list->setCurrentItem(list->findItems(QStringLiteral("OTHER"), Qt::MatchExactly).front());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(fs::current_path(), dir.path() / "OTHER");
    click(window.get(), "pbOK");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.DataDirectory, path("OTHER"));
}

TEST_F(DirectryTest, ChoosingADriveChangesNothingElse)
{
    auto window = openWindow<TfrmSelectDirectory>();
    auto* drives = childNamed<QComboBox>(window.get(), "cbDrive");
    const QStringList before = lines(window.get());
    // On a machine with one drive the index is 0 already, so setting it changes nothing; several
    // drives are needed for real switches.
    for (int i = 0; i < drives->count(); ++i)
        drives->setCurrentIndex(i);
    EXPECT_EQ(lines(window.get()), before);
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(state.DataDirectory, "");
}

TEST_F(DirectryTest, ADirectoryThatCannotBeEnteredIsReportedAndNothingMoves)
{
    auto window = openWindow<TfrmSelectDirectory>();
    // fs::remove deletes a directory only when it is empty, which OTHER is.
    fs::remove(dir.path() / "OTHER"); // gone since the list was filled
    doubleClick(window.get(), QStringLiteral("OTHER"));
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, QStringLiteral("Invalid filename.")}}));
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(window->directory(), dir.path().string());
    // The list is not filled again after the failure. The folder it stands on still exists, so the
    // stale line simply stays.
    EXPECT_TRUE(lines(window.get()).contains("OTHER"));
}

TEST_F(DirectryTest, TheButtonsPressedByTheirMnemonicsStoreTheListsDirectoryToo)
{
    for (const Qt::Key mnemonic : {Qt::Key_O, Qt::Key_C}) { // "&OK", "&Cancel"
        // The round before left the process in DATA and the field filled. Without this reset the
        // second window would open on DATA, and the check of the stored path could pass on the old
        // value.
        fs::current_path(dir.path());
        state.DataDirectory.clear();
        auto window = openWindow<TfrmSelectDirectory>();
        QListWidget* list = listOf(window.get());
        list->setFocus();
        doubleClick(window.get(), QStringLiteral("DATA"));
        ASSERT_TRUE(list->hasFocus()); // the focus stays in the list up to the button's press
        QTest::keyClick(list, mnemonic, Qt::AltModifier);
        // A mnemonic presses the button through an animated click that releases it a moment later,
        // so the window closes only once the event loop has run; an immediate check would come too
        // early.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); })) << mnemonic;
        EXPECT_EQ(state.DataDirectory, path("DATA")) << mnemonic;
        EXPECT_EQ(fs::current_path(), dir.path() / "DATA");
    }

    // Where the focus has left the list already, that move stored the directory and the button adds nothing.
    auto window = openWindow<TfrmSelectDirectory>();
    QListWidget* list = listOf(window.get());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    auto* ok = childNamed<QPushButton>(window.get(), "pbOK");
    ASSERT_TRUE(ok->hasFocus());
    EXPECT_EQ(state.DataDirectory, path("DATA"));
    // Marks the field again, this time to show that it is left alone: the focus is on the button,
    // so pressing it must not write the list's directory a second time.
    state.DataDirectory = "elsewhere";
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.DataDirectory, "elsewhere");
}

TEST_F(DirectryTest, ADirectoryReachedThroughALinkKeepsThePathTheUserTook)
{
    fs::create_directories(dir.path() / "REAL" / "SHIPS");
    fs::create_directory_symlink(dir.path() / "REAL", dir.path() / "LINK");
    const QString top = QString::fromStdString(dir.path().filename().string());
    {
        // The inner block destroys this window before the next one is opened.
        auto window = openWindow<TfrmSelectDirectory>();
        doubleClick(window.get(), QStringLiteral("LINK"));
        EXPECT_EQ(window->directory(), path("LINK"));
        EXPECT_EQ(linesFromTemp(window.get()), QStringList({top, QStringLiteral("LINK"), QStringLiteral("SHIPS")}));
        doubleClick(window.get(), QStringLiteral("SHIPS"));
        EXPECT_EQ(window->directory(), path("LINK/SHIPS"));
        // Compares the folders themselves, not their spelling: LINK/SHIPS and REAL/SHIPS are one
        // directory, and the current path may come back with the link resolved.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.path() / "REAL" / "SHIPS"));
        click(window.get(), "pbOK");
        EXPECT_EQ(state.DataDirectory, path("LINK/SHIPS"));
    }

    // Opened again, the window stands where the user went, not on the real branch.
    auto window = openWindow<TfrmSelectDirectory>();
    // On POSIX systems the current path has its links resolved and would read REAL/SHIPS, so it
    // cannot give this answer alone; the LINK spelling is the one stored in state.DataDirectory.
    EXPECT_EQ(window->directory(), path("LINK/SHIPS"));
    EXPECT_EQ(linesFromTemp(window.get()), QStringList({top, QStringLiteral("LINK"), QStringLiteral("SHIPS")}));
}

TEST_F(DirectryTest, AFolderThatCannotBeListedShowsOnlyTheWayDownToIt)
{
    FailingFileSystem failing;
    // The failure hits the listing made while the window opens; the one made by the later
    // double-click succeeds.
    failing.failAt(FileStep::List, 1, zenthar::records::FileError(zenthar::records::FileErrorCause::AccessDenied));
    // Shares the fixture's state and messages, so the checks below see what this window does; only
    // the file system differs. Both locals are declared before the window and so outlive it.
    ToolContext onFailing {state, messages, printer, failing, &timeOfDayNow};
    auto window = openWindow<TfrmSelectDirectory>(onFailing);
    const QString top = QString::fromStdString(dir.path().filename().string());

    // As for a folder whose names may not be read: its line stands highlighted, nothing below it, no box.
    EXPECT_EQ(linesFromTemp(window.get()), QStringList({top}));
    EXPECT_EQ(listOf(window.get())->currentItem()->text(), top);
    EXPECT_EQ(window->directory(), dir.path().string());
    EXPECT_TRUE(messages.messages().empty());

    // The folder is there all along: entering it again lists what it holds.
    doubleClick(window.get(), top);
    EXPECT_EQ(linesFromTemp(window.get()), QStringList({top, QStringLiteral("DATA"), QStringLiteral("OTHER")}));
    EXPECT_TRUE(messages.messages().empty());
    click(window.get(), "pbOK");
    EXPECT_EQ(state.DataDirectory, dir.path().string());
}
