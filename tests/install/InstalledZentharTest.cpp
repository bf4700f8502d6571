// Checks an installed Zenthar: run by scripts/install-check.sh, not by CTest, with ZENTHAR_INSTALLED_PREFIX
// naming the prefix it was installed into (cmake --install build --prefix PREFIX). The installed programs
// answer --help and --version without a display and start from an empty folder; a player's first session,
// from a folder that holds only a copy of the sample ARMY.TK2, rolls dice and prints a vehicle card with
// the game data that the installed program finds beside its bin folder; and nothing is written anywhere
// but the PDF.
#include "app/ToolWindows.h"
#include "records/GameData.h"
#include "shell/ProgramData.h"
#include "shell/windows/Screenzr.h"
#include "support/ListClicks.h"
#include "support/PdfPages.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using zenthar::app::createToolWindow;
using namespace zenthar::testing;

namespace fs = std::filesystem;

namespace {

fs::path installedPrefix()
{
    return fs::path(qEnvironmentVariable("ZENTHAR_INSTALLED_PREFIX").toStdString());
}

class InstalledZenthar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(installedPrefix().empty()) << "ZENTHAR_INSTALLED_PREFIX names no prefix";
        ASSERT_TRUE(fs::is_regular_file(bin / "zenthar")) << bin;
    }

    fs::path bin = installedPrefix() / "bin";
    fs::path data = installedPrefix() / "share" / "zenthar";
};

struct ProcessRun
{
    int status = -1;
    QString out;
};

// Runs an installed program with `args` from `folder`, with no display of any kind and no Qt platform
// chosen: as over ssh, or in a package build.
ProcessRun runWithoutDisplay(const fs::path& program, const QStringList& args, const fs::path& folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QString::fromStdString(program.string()), args);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput())};
}

// Every file under `root`, with its size and modification time: what a run may not change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& root)
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        files[name] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return files;
}

TEST_F(InstalledZenthar, HelpAndVersionAnswerWithoutADisplay)
{
    TempDir empty;
    const ProcessRun version = runWithoutDisplay(bin / "zenthar", {QStringLiteral("--version")}, empty.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("zenthar 4.40\n"));
    const ProcessRun help = runWithoutDisplay(bin / "zenthar", {QStringLiteral("--help")}, empty.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: zenthar"))) << help.out.toStdString();
    const ProcessRun tool = runWithoutDisplay(bin / "zrtool", {QStringLiteral("--version")}, empty.path());
    EXPECT_EQ(tool.status, 0);
    EXPECT_EQ(tool.out, QStringLiteral("zrtool 4.40\n"));
    EXPECT_TRUE(fs::is_empty(empty.path()));
}

TEST_F(InstalledZenthar, StartsItsMainWindowFromAnEmptyFolderAndWritesNothing)
{
    TempDir empty;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(empty.path().string()));
    process.start(QString::fromStdString((bin / "zenthar").string()), {});
    ASSERT_TRUE(process.waitForStarted());
    // Still running after two seconds: the window is up and waits for the user.
    EXPECT_FALSE(process.waitForFinished(2000)) << process.readAllStandardError().toStdString();
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished();
    EXPECT_TRUE(fs::is_empty(empty.path()));
}

// Records what the card showed while it printed, then prints it to a PDF file.
class CardProbe : public PagePrinter
{
public:
    explicit CardProbe(const QString& pdf)
        : m_pdf(pdf)
    { }
    PrintOutcome print(QWidget* parent, PrintDocument& document) override
    {
        const auto* weapon = childNamed<QLabel>(parent, "tbWeapon1");
        const auto* range = childNamed<QLabel>(parent, "tbRange11");
        weapon1 = weapon ? weapon->text() : QString();
        range11 = range ? range->text() : QString();
        return m_pdf.print(parent, document);
    }
    QString weapon1;
    QString range11;

private:
    PdfPagePrinter m_pdf;
};

TEST_F(InstalledZenthar, AFirstSessionRollsDiceAndPrintsACardWithTheInstalledGameData)
{
    // The installed program's data folder, as it finds it from its bin folder.
    ASSERT_EQ(fs::path(programDataFolderOf(bin.string())), data.lexically_normal());
    const auto installedBefore = snapshot(data);

    // The player's home folder holds a folder with only their copy of the sample vehicle file.
    TempDir home;
    TempDir out;
    fs::create_directory(home.path() / "Army");
    fs::copy_file(data / "ARMY.TK2", home.path() / "Army" / "ARMY.TK2");
    const auto homeBefore = snapshot(home.path());
    CurrentDirectory start(home.path());

    RecordingMessageSink messages;
    CardProbe printer(QString::fromStdString((out.path() / "card.pdf").string()));
    auto screen = std::make_unique<TZRScreen>(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &createToolWindow);
    screen->state().ProgramDataFolder = programDataFolderOf(bin.string());
    screen->show();
    auto openFromMenu = [&](const char* item) {
        actionNamed(screen.get(), item)->trigger();
        QWidget* window = screen->toolWindow();
        EXPECT_NE(window, nullptr) << item;
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << item;
        }
        return window;
    };
    auto pick = [](QWidget* window, const char* list, const char* text, bool twice) {
        auto* box = childNamed<QListWidget>(window, list);
        const QList<QListWidgetItem*> found = box->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        twice ? doubleClickItem(box, found.front()) : clickItem(box, found.front());
    };

    // Select Directory: Army. Select File, Terrak: ARMY.TK2.
    QWidget* directory = openFromMenu("mnuSelectFile");
    ASSERT_NE(directory, nullptr);
    pick(directory, "lbDirectory", "Army", true);
    QTest::mouseClick(childNamed<QPushButton>(directory, "pbOK"), Qt::LeftButton);
    QWidget* select = openFromMenu("Terrak2");
    ASSERT_NE(select, nullptr);
    pick(select, "lbSelectTKFile", "ARMY.TK2", false);
    QTest::mouseClick(childNamed<QPushButton>(select, "pbOK"), Qt::LeftButton);
    EXPECT_EQ(screen->state().VehicleFileName, (home.path() / "Army" / "ARMY.TK2").string());

    // Roll Dice, three dice: the first shows one of the installed faces.
    QWidget* dice = openFromMenu("mnuRollDice");
    ASSERT_NE(dice, nullptr);
    childNamed<QLineEdit>(dice, "tbNumber")->setText(QStringLiteral("3"));
    QTest::mouseClick(childNamed<QPushButton>(dice, "pbRoll"), Qt::LeftButton);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(QStringLiteral(" / ")).toStdString();
    const QImage shown = childNamed<QLabel>(dice, "imgDice1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    bool installedFace = false;
    for (int value = 1; value <= 20; ++value) {
        const QString name = QStringLiteral("DIE_%1.BMP").arg(value, 2, 10, QLatin1Char('0'));
        const QImage face(QString::fromStdString((data / name.toStdString()).string()));
        // A face larger than its die is shown scaled down to fit, as the roller does.
        const QImage fitted = face.size() == shown.size()
            ? face
            : face.scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        installedFace = installedFace || fitted.convertToFormat(QImage::Format_RGB32) == shown;
    }
    EXPECT_TRUE(installedFace) << "the die shows a face of the installed data folder";

    // Design Vehicles, with the file's first design loaded: Print. The ranges come from the installed
    // ground weapons file; the page goes to the PDF.
    QWidget* editor = openFromMenu("DesignVehicles1");
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(childNamed<QPushButton>(editor, "pbPrint"), Qt::LeftButton);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(printer.weapon1.isEmpty()) << "the first sample design carries a weapon";
    EXPECT_FALSE(printer.range11.isEmpty()) << "its close range, read from the installed TK_WPNS.DAT";
    EXPECT_EQ(pdfPageCount(QString::fromStdString((out.path() / "card.pdf").string())), 1);

    screen.reset();
    EXPECT_EQ(snapshot(home.path()), homeBefore) << "nothing written in the player's folders";
    EXPECT_EQ(snapshot(data), installedBefore) << "nothing written in the program's data folder";
}

} // namespace
