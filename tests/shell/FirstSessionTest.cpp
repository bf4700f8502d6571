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
#include <QComboBox>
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

// A new user, from the menu alone: chooses a folder, creates a ship file there, selects it, and reaches
// the Human ship editor on it.
TEST(FirstSession, ChooseAFolderCreateAShipFileSelectItAndOpenTheHumanEditor)
{
    TempDir dir;
    fs::create_directory(dir.path() / "FLEETS");
    CurrentDirectory start(dir.path());
    RecordingMessageSink messages;
    PdfPagePrinter printer {QStringLiteral("unused.pdf")};
    auto screen = std::make_unique<TZRScreen>(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen->show();

    auto openFromMenu = [&](const char* item) {
        QAction* action = actionNamed(screen.get(), item);
        EXPECT_TRUE(action->isEnabled()) << item;
        action->trigger();
        QWidget* window = screen->toolWindow();
        EXPECT_NE(window, nullptr) << item;
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << item;
        }
        return window;
    };
    auto listItem = [](QWidget* window, const char* list, const char* text) {
        const QList<QListWidgetItem*> found
            = childNamed<QListWidget>(window, list)->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        return found.value(0);
    };

    // "Select Directory": into FLEETS, then OK.
    QWidget* directory = openFromMenu("mnuSelectFile");
    ASSERT_NE(directory, nullptr);
    auto* tree = childNamed<QListWidget>(directory, "lbDirectory");
    doubleClickItem(tree, listItem(directory, "lbDirectory", "FLEETS"));
    QTest::mouseClick(childNamed<QPushButton>(directory, "pbOK"), Qt::LeftButton);
    EXPECT_EQ(screen->state().DataDirectory, (dir.path() / "FLEETS").string());

    // "Create New File": FLEET, Zenthar.
    QWidget* create = openFromMenu("mnuCreateFile");
    ASSERT_NE(create, nullptr);
    QTest::keyClicks(childNamed<QLineEdit>(create, "tbFileName"), "FLEET");
    QTest::mouseClick(childNamed<QRadioButton>(create, "rbZR"), Qt::LeftButton);
    QTest::mouseClick(childNamed<QPushButton>(create, "pbCreate"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"FLEET.ZR2 created."}));
    EXPECT_EQ(fs::file_size(dir.path() / "FLEETS" / "FLEET.ZR2"), 96u);

    // "Select File" > "Zenthar" > "Human": the new file, then OK.
    QWidget* select = openFromMenu("mnuSelectHumanFile");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(screen->state().Faction, Faction::Human);
    auto* files = childNamed<QListWidget>(select, "lbSelectZRFile");
    clickItem(files, listItem(select, "lbSelectZRFile", "FLEET.ZR2"));
    QTest::mouseClick(childNamed<QPushButton>(select, "pbOK"), Qt::LeftButton);
    EXPECT_EQ(screen->state().ShipFileName, (dir.path() / "FLEETS" / "FLEET.ZR2").string());

    // "Edit Ships" > "Human" opens the editor on the new file: its name as the title, no ship yet, a new
    // design in the controls.
    QWidget* editor = openFromMenu("mnuEditHumanShips");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(messages.texts(), QStringList({"FLEET.ZR2 created."})); // no "No file selected."
    EXPECT_EQ(screen->state().CurrentTool, Tool::EditHumanShips);
    EXPECT_EQ(editor->windowTitle(), QString::fromStdString(screen->state().ShipFileName) + "[*]");
    EXPECT_EQ(childNamed<QComboBox>(editor, "cboShip")->count(), 0);
    EXPECT_EQ(childNamed<QLineEdit>(editor, "tbClass")->text(), QStringLiteral("Escort"));
}
