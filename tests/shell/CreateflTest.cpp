#include "shell/windows/Createfl.h"

#include "support/DialogKeyChecks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::testing;

namespace fs = std::filesystem;

namespace {

using Message = RecordingMessageSink::Message;

// The window creates its files by relative name, so the fixture makes the temporary directory the
// current one. The order of the two members matters: inTemp is built from dir, which must
// therefore be declared before it.
class CreateflTest : public ToolWindowTest
{
protected:
    TempDir dir;
    CurrentDirectory inTemp {dir.path()};

    // Types `name`, picks the radio button `type` and clicks "&Create".
    static void create(QWidget* window, const QString& name, const char* type)
    {
        // Typing adds to what the field holds, so the helper counts on a newly opened window with
        // an empty name.
        QTest::keyClicks(childNamed<QLineEdit>(window, "tbFileName"), name);
        QTest::mouseClick(childNamed<QRadioButton>(window, type), Qt::LeftButton);
        QTest::mouseClick(childNamed<QPushButton>(window, "pbCreate"), Qt::LeftButton);
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(CreateflTest, OpensEmptyWithTerrakChosen)
{
    auto window = openWindow<TfrmCreateFile>();
    EXPECT_EQ(window->windowTitle(), "Create New File");
    auto* label = childNamed<QLabel>(window.get(), "lblFileName");
    EXPECT_EQ(label->text(), "File Name:  ");
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    auto* name = childNamed<QLineEdit>(window.get(), "tbFileName");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(name->toolTip(), "Type in the filename.  Do NOT include an extension.");
    EXPECT_EQ(childNamed<QGroupBox>(window.get(), "gbFileType")->title(), "File Type");

    const std::pair<const char*, const char*> radios[] = {{"rbMV", "Morvath"}, {"rbTK", "Terrak"}, {"rbZR", "Zenthar"}};
    // Starts below zero so that a first button at the very top, with y equal to 0, still passes.
    int previousTop = -1;
    for (const auto& [objectName, caption] : radios) {
        auto* radio = childNamed<QRadioButton>(window.get(), objectName);
        EXPECT_EQ(radio->text(), caption);
        EXPECT_EQ(radio->isChecked(), std::string(objectName) == "rbTK");
        EXPECT_GT(radio->y(), previousTop) << objectName; // top to bottom
        previousTop = radio->y();
    }
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbCreate")->text(), "&Create");
    EXPECT_EQ(childNamed<QPushButton>(window.get(), "pbCancel")->text(), "Ca&ncel");
}

TEST_F(CreateflTest, AnAltKeyThatNoAccessKeyAnswersTypesNothingIntoTheName)
{
    // Alt+Z is no access key of the window: it once typed "z", and the file became HUMANSz.TK2.
    auto window = openWindow<TfrmCreateFile>();
    auto* name = childNamed<QLineEdit>(window.get(), "tbFileName");
    QTest::keyClicks(name, "HUMANS");
    QTest::keyClick(name, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(name->text(), "HUMANS");
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbCreate"), Qt::LeftButton);
    EXPECT_EQ(files(), (std::vector<std::string> {"HUMANS.TK2"}));
}

TEST_F(CreateflTest, APastedTabOrLineBreakIsNoPartOfTheName)
{
    // Pasted from elsewhere, they would name a file that Select File shows as two rows.
    auto window = openWindow<TfrmCreateFile>();
    auto* name = childNamed<QLineEdit>(window.get(), "tbFileName");
    QGuiApplication::clipboard()->setText(QStringLiteral("NE\tW\r\nX\u007F"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "NEWX");
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbCreate"), Qt::LeftButton);
    EXPECT_EQ(files(), (std::vector<std::string> {"NEWX.TK2"}));
}

TEST_F(CreateflTest, CreateWritesTheHeaderRecordConfirmsAndCloses)
{
    struct Case
    {
        const char* typed;
        const char* type;
        const char* created;
        std::uintmax_t size;
    };
    // The files pile up in one directory over the cases. The third case therefore also shows that
    // FLEET.ZR2 from the first one does not stand in the way of FLEET.ZR2.ZR2.
    const Case cases[] = {
        {"FLEET", "rbZR", "FLEET.ZR2", 96}, {"ARMY", "rbTK", "ARMY.TK2", 1345},
        {"FLEET.ZR2", "rbZR", "FLEET.ZR2.ZR2", 96}, // the typed extension gets a second one
        {"", "rbZR", ".ZR2", 96}, // an empty name: the extension alone
    };
    for (const Case& c : cases) {
        // The sink belongs to the fixture and outlives each window; without this the messages of
        // earlier cases would be compared too.
        messages.clear();
        auto window = openWindow<TfrmCreateFile>();
        create(window.get(), QString::fromLatin1(c.typed), c.type);
        // The message names the file with its extension and without its directory.
        EXPECT_EQ(messages.messages(),
            (std::vector<Message> {{MessageKind::Information, QString::fromLatin1(c.created) + " created."}}));
        EXPECT_FALSE(window->isVisible()) << c.created;
        ASSERT_TRUE(fs::exists(dir.path() / c.created)) << c.created;
        EXPECT_EQ(fs::file_size(dir.path() / c.created), c.size);
    }
    // The dot sorts before the letters, so the file with the empty name comes first.
    EXPECT_EQ(files(), (std::vector<std::string> {".ZR2", "ARMY.TK2", "FLEET.ZR2", "FLEET.ZR2.ZR2"}));
    EXPECT_EQ(state.ShipFileName, "*"); // the new file is not selected
}

TEST_F(CreateflTest, RefusalsAndFailuresKeepTheWindowOpenAndSayNothingOfCreation)
{
    {
        // The braces around these lines close the stream, so the 192 bytes are on disk before the
        // window looks for the file.
        std::ofstream existing(dir.path() / "FLEET.ZR2", std::ios::binary);
        existing << std::string(2 * 96, 'S');
    }
    struct Case
    {
        const char* typed;
        const char* type;
        const char* message;
    };
    // Three different reasons to refuse: the file is there already, the type cannot be created,
    // and the directory in the name does not exist.
    const Case cases[] = {
        {"FLEET", "rbZR", "FLEET.ZR2 already exists."},
        {"TROOPS", "rbMV", "Morvath files are not supported."},
        {"NOWHERE/ARMY", "rbTK", "Invalid filename."},
    };
    for (const Case& c : cases) {
        messages.clear();
        auto window = openWindow<TfrmCreateFile>();
        create(window.get(), QString::fromLatin1(c.typed), c.type);
        EXPECT_EQ(messages.messages(), (std::vector<Message> {{MessageKind::Error, QString::fromLatin1(c.message)}}));
        EXPECT_TRUE(window->isVisible()) << c.message;
    }
    // The existing file is alone in the directory, so no refused case left a new or partial file.
    EXPECT_EQ(files(), std::vector<std::string> {"FLEET.ZR2"});
    EXPECT_EQ(fs::file_size(dir.path() / "FLEET.ZR2"), 2u * 96); // its entries are still there
}

TEST_F(CreateflTest, ReturnCreatesAndEscapeCancels)
{
    auto window = openWindow<TfrmCreateFile>();
    QTest::keyClicks(childNamed<QLineEdit>(window.get(), "tbFileName"), "FLEET");
    // The name has been typed already, which shows that Escape discards it and does not create the
    // file.
    pressIn(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(files().empty());

    window = openWindow<TfrmCreateFile>();
    QTest::keyClicks(childNamed<QLineEdit>(window.get(), "tbFileName"), "ARMY");
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    // No type was picked here, so the extension .TK2 comes from the radio button that is chosen
    // when the window opens.
    EXPECT_EQ(messages.messages(), (std::vector<Message> {{MessageKind::Information, "ARMY.TK2 created."}}));

    // With the focus on "Ca&ncel", Return presses that button.
    messages.clear();
    window = openWindow<TfrmCreateFile>();
    QTest::keyClicks(childNamed<QLineEdit>(window.get(), "tbFileName"), "OTHER");
    // Moves the focus from the name field to the button; without it Return would create OTHER as
    // it created ARMY above.
    childNamed<QPushButton>(window.get(), "pbCancel")->setFocus(Qt::TabFocusReason);
    pressIn(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CreateflTest, CancelClosesAndCreatesNothing)
{
    auto window = openWindow<TfrmCreateFile>();
    QTest::keyClicks(childNamed<QLineEdit>(window.get(), "tbFileName"), "FLEET");
    QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbCancel"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(files().empty());
    // Cancelling is silent: neither a confirmation nor an error may appear.
    EXPECT_TRUE(messages.messages().empty());
}
