#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "support/ListClicks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::testing;

namespace fs = std::filesystem;

namespace {

class RemovedDirectoryTest : public ::testing::Test
{
protected:
    TempDir dir;
    CurrentDirectory start {dir.path()};
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    std::unique_ptr<TZRScreen> screen;

    RemovedDirectoryTest()
    {
        fs::create_directories(dir.path() / "GAMES" / "DATA");
        screen = std::make_unique<TZRScreen>(
            messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
        screen->show();
    }

    QWidget* openFromMenu(const char* item)
    {
        actionNamed(screen.get(), item)->trigger();
        QWidget* window = screen->toolWindow();
        EXPECT_NE(window, nullptr) << item;
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << item;
        }
        return window;
    }
    static QListWidgetItem* line(QWidget* window, const char* list, const std::string& text)
    {
        const QList<QListWidgetItem*> found
            = childNamed<QListWidget>(window, list)->findItems(QString::fromStdString(text), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        return found.value(0);
    }
    static QStringList lines(QWidget* window, const char* list)
    {
        QStringList out;
        auto* widget = childNamed<QListWidget>(window, list);
        for (int i = 0; i < widget->count(); ++i)
            out << widget->item(i)->text();
        return out;
    }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(childNamed<QPushButton>(window, button), Qt::LeftButton);
    }
    void createShipFile(const char* name)
    {
        QWidget* create = openFromMenu("mnuCreateFile");
        ASSERT_NE(create, nullptr);
        QTest::keyClicks(childNamed<QLineEdit>(create, "tbFileName"), name);
        QTest::mouseClick(childNamed<QRadioButton>(create, "rbZR"), Qt::LeftButton);
        click(create, "pbCreate");
    }
};

} // namespace

// The player works in GAMES/DATA; another program removes DATA meanwhile. Every window then says the
// same, and the directory window leads back to a folder that is there.
TEST_F(RemovedDirectoryTest, EveryWindowSaysTheSameAndTheDirectoryWindowLeadsBack)
{
    QWidget* directory = openFromMenu("mnuSelectFile");
    ASSERT_NE(directory, nullptr);
    doubleClickItem(childNamed<QListWidget>(directory, "lbDirectory"), line(directory, "lbDirectory", "GAMES"));
    doubleClickItem(childNamed<QListWidget>(directory, "lbDirectory"), line(directory, "lbDirectory", "DATA"));
    click(directory, "pbOK");
    ASSERT_EQ(screen->state().DataDirectory, (dir.path() / "GAMES" / "DATA").string());
    ASSERT_TRUE(messages.messages().empty());

    fs::remove(dir.path() / "GAMES" / "DATA"); // the program still stands in it

    // The three file selections and the new-file window: one cause, one message.
    for (const char* item : {"mnuSelectHumanFile", "mnuSelectXantorFile", "Terrak2"}) {
        QWidget* select = openFromMenu(item);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(messages.texts(), QStringList {"Invalid filename."}) << item;
        messages.clear();
    }
    createShipFile("FLEET");
    EXPECT_EQ(messages.texts(), QStringList {"Invalid filename."});
    EXPECT_TRUE(screen->toolWindow()->isVisible()); // the new-file window stays
    messages.clear();

    // The directory window stands on the nearest folder that is left, named, with the way down to it.
    directory = openFromMenu("mnuSelectFile");
    ASSERT_NE(directory, nullptr);
    const QStringList shown = lines(directory, "lbDirectory");
    EXPECT_FALSE(shown.contains(QString())) << "a nameless line";
    EXPECT_FALSE(shown.contains("DATA"));
    const std::string temp = dir.path().filename().string();
    EXPECT_EQ(
        shown.mid(shown.indexOf(QString::fromStdString(temp))), QStringList({QString::fromStdString(temp), "GAMES"}));
    EXPECT_TRUE(line(directory, "lbDirectory", "GAMES")->isSelected());

    // Entering it makes it the data directory and the current directory again: files can be made there.
    doubleClickItem(childNamed<QListWidget>(directory, "lbDirectory"), line(directory, "lbDirectory", "GAMES"));
    click(directory, "pbOK");
    EXPECT_EQ(screen->state().DataDirectory, (dir.path() / "GAMES").string());
    createShipFile("FLEET");
    EXPECT_EQ(messages.texts(), QStringList {"FLEET.ZR2 created."});
    EXPECT_EQ(fs::file_size(dir.path() / "GAMES" / "FLEET.ZR2"), 96u);
}

// The directory the list stands on is removed while the window is open: a double-click reports it, and
// the list moves to the nearest folder that is left.
TEST_F(RemovedDirectoryTest, TheDirectoryListMovesToTheNearestFolderLeft)
{
    fs::create_directory(dir.path() / "GAMES" / "DATA" / "OLD");
    CurrentDirectory inData(dir.path() / "GAMES" / "DATA");
    QWidget* directory = openFromMenu("mnuSelectFile");
    ASSERT_NE(directory, nullptr);
    fs::remove_all(dir.path() / "GAMES" / "DATA");

    doubleClickItem(childNamed<QListWidget>(directory, "lbDirectory"), line(directory, "lbDirectory", "OLD"));
    EXPECT_EQ(messages.texts(), QStringList {"Invalid filename."});
    EXPECT_FALSE(lines(directory, "lbDirectory").contains("OLD"));
    EXPECT_FALSE(lines(directory, "lbDirectory").contains("DATA"));
    EXPECT_TRUE(line(directory, "lbDirectory", "GAMES")->isSelected());

    // Leaving the list for OK stores a folder that is there.
    click(directory, "pbOK");
    EXPECT_EQ(screen->state().DataDirectory, (dir.path() / "GAMES").string());
}
