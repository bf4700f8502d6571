#include "vehicles/windows/Prtcards.h"

#include "app/ToolWindows.h"
#include "shell/windows/Screenzr.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/windows/Edittank.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

namespace {

using Messages = std::vector<RecordingMessageSink::Message>;

// A ground weapons file whose every entry reaches 24", 36" and 48" with ALL, RED and YEL chits.
void writeWeapons(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::uint32_t i = 0; i <= kGroundWeaponEntries; ++i) {
        const GroundWeaponRecordBytes bytes = encodeGroundWeaponEntry({"24\"", "36\"", "48\"", "ALL", "RED", "YEL"});
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// Five designs: the Warhound (133 points), the Raider (489.90), three hulls of their own names.
std::vector<VehicleRecord> army()
{
    return {warhound(), raider(), bareHull("Mule"), bareHull("Ox"), bareHull("Yak")};
}

class PrtcardsTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::string path = dir.file("ARMY.TK2");
    std::unique_ptr<TfrmPrintCards> window;

    PrtcardsTest()
    {
        state.VehicleFileName = path;
        // The game's weapons file, as the program's data folder holds it.
        state.ProgramDataFolder = dir.path().string();
        writeWeapons(dir.file("TK_WPNS.DAT"));
    }

    void open() { window = openWindow<TfrmPrintCards>(); }
    QListWidget* list() { return childNamed<QListWidget>(window.get(), "lbDesigns"); }
    QString pages() { return childNamed<QLabel>(window.get(), "LPages")->text(); }
    QPushButton* button(const char* name) { return childNamed<QPushButton>(window.get(), name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    QStringList listed()
    {
        QStringList lines;
        for (int row = 0; row < list()->count(); ++row)
            lines << list()->item(row)->text() + (list()->item(row)->checkState() == Qt::Checked ? "+" : "-");
        return lines;
    }

    // Ticks or unticks line `row` with the mouse on its tick, as a player does.
    void tick(int row)
    {
        QListWidgetItem* line = list()->item(row);
        const QRect place = list()->visualItemRect(line);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(place.left() + 10, place.center().y()));
    }
};

// The bounding box of the pixels darker than mid-grey (the cut marks are lighter) inside `area`.
QRect darkExtent(const QImage& image, const QRect& area)
{
    QRect extent;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

} // namespace

TEST_F(PrtcardsTest, ListsTheDesignsAsTheFileHoldsThemAllTickedAndCountsThePages)
{
    std::vector<VehicleRecord> designs = army();
    designs.push_back(bareHull(""));
    for (const char* name : {"Mule", "Gnu", "Elk"})
        designs.push_back(bareHull(name));
    writeVehicleRecords(path, designs);
    open();
    EXPECT_EQ(window->windowTitle(), "Print Cards");
    // In file order, the unnamed one and the two Mules as they stand.
    EXPECT_EQ(listed(), QStringList({"Warhound+", "Raider+", "Mule+", "Ox+", "Yak+", "+", "Mule+", "Gnu+", "Elk+"}));
    EXPECT_EQ(pages(), "9 cards on 3 pages.");
    EXPECT_TRUE(button("pbPrint")->isEnabled());

    // Four to a page.
    const struct
    {
        int untick; // the line unticked next
        const char* pages;
    } steps[] = {{8, "8 cards on 2 pages."}, {0, "7 cards on 2 pages."}, {1, "6 cards on 2 pages."},
        {2, "5 cards on 2 pages."}, {3, "4 cards on 1 page."}, {4, "3 cards on 1 page."}, {5, "2 cards on 1 page."},
        {6, "1 card on 1 page."}, {7, "No card is ticked."}};
    for (const auto& step : steps) {
        tick(step.untick);
        EXPECT_EQ(pages(), step.pages) << step.untick;
    }
    EXPECT_FALSE(button("pbPrint")->isEnabled());
    click("pbAll");
    EXPECT_EQ(pages(), "9 cards on 3 pages.");
    click("pbClear");
    EXPECT_EQ(listed().filter(QStringLiteral("+")).size(), 0);
    EXPECT_EQ(pages(), "No card is ticked.");
    EXPECT_TRUE(messages.messages().empty());

    writeVehicleRecords(path, {});
    open();
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(pages(), "The file holds no designs.");
    EXPECT_FALSE(button("pbPrint")->isEnabled());
}

// The ticked designs' cards at their printed size, four to a landscape page of A4 and of Letter.
TEST_F(PrtcardsTest, PrintsTheTickedCardsFourToALandscapePage)
{
    writeVehicleRecords(path, army());
    const struct
    {
        const char* paper;
        QPageSize size;
        QSizeF points; // landscape
    } papers[] = {{"A4", QPageSize(QPageSize::A4), {842, 595}}, {"Letter", QPageSize(QPageSize::Letter), {792, 612}}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.paper);
        const QString pdf = QString::fromStdString(dir.file(std::string(paper.paper) + ".pdf"));
        PdfPagePrinter printing(pdf, paper.size);
        ToolContext onPaper {state, messages, printing, zenthar::records::nativeFileSystem(), &timeOfDayNow};
        window = openWindow<TfrmPrintCards>(onPaper);
        click("pbPrint");
        EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
        ASSERT_EQ(pdfPageCount(pdf), 2);
        EXPECT_EQ(printing.lastTitle(), "ARMY cards");
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "ARMY cards");
        EXPECT_EQ(pdfImageCount(pdf), 0) << "cards of text and lines";
        EXPECT_EQ(pdfPageSize(pdf, 1), paper.points);
        EXPECT_EQ(pdfPageSize(pdf, 2), paper.points);

        // The first four on the first page, the Yak alone on the second; each card's name and points.
        const QString first = pdfText(pdf, 1);
        const QString second = pdfText(pdf, 2);
        for (const char* name : {"Warhound", "Raider", "Mule", "Ox"}) {
            EXPECT_TRUE(first.contains(QString::fromLatin1(name))) << name;
            EXPECT_FALSE(second.contains(QString::fromLatin1(name))) << name;
        }
        EXPECT_TRUE(second.contains(QStringLiteral("Yak")));
        EXPECT_TRUE(first.contains(QStringLiteral("133")));
        EXPECT_TRUE(first.contains(QStringLiteral("489")));
        EXPECT_EQ(first.count(QStringLiteral("TERRAK II")), 4);
        EXPECT_EQ(second.count(QStringLiteral("TERRAK II")), 1);

        // Each quarter of the first page holds one card, whose frame spans 441 x 321 pixels at 96 per inch
        // (116.7 x 84.9 mm) within 1%, 10 mm (37.8 pixels) or more from the paper's edges.
        const QImage page = pdfPage(pdf, 1);
        ASSERT_FALSE(page.isNull());
        const int midX = page.width() / 2, midY = page.height() / 2;
        const QRect quarters[] = {QRect(0, 0, midX, midY), QRect(midX, 0, page.width() - midX, midY),
            QRect(0, midY, midX, page.height() - midY), QRect(midX, midY, page.width() - midX, page.height() - midY)};
        for (const QRect& quarter : quarters) {
            const QRect frame = darkExtent(page, quarter);
            ASSERT_FALSE(frame.isEmpty());
            EXPECT_NEAR(frame.width() + 8, 441, 4.41);
            EXPECT_NEAR(frame.height() + 8, 321, 3.21);
            EXPECT_GE(frame.left() - 8, 37);
            EXPECT_GE(frame.top() - 8, 37);
            EXPECT_LE(frame.right(), page.width() - 37);
            EXPECT_LE(frame.bottom(), page.height() - 37);
        }

        // Unticked, a design is left out: four cards, one page.
        tick(2);
        click("pbPrint");
        EXPECT_EQ(pdfPageCount(pdf), 1);
        EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Mule")));
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Yak")));
        window.reset();
    }
}

TEST_F(PrtcardsTest, AFileChangedSinceItWasListedOrAMissingWeaponsFilePrintsNothing)
{
    CurrentDirectory here(dir.path()); // where the test's printer writes
    writeVehicleRecords(path, army());
    open();
    // Another program replaced the Raider meanwhile.
    std::vector<VehicleRecord> changed = army();
    changed[1] = bareHull("Gnu");
    writeVehicleRecords(path, changed);
    click("pbPrint");
    EXPECT_EQ(messages.messages(), (Messages {{MessageKind::Error, "The file was changed by another program."}}));
    EXPECT_EQ(printer.pagesPrinted(), 0);
    EXPECT_EQ(listed(), QStringList({"Warhound+", "Gnu+", "Mule+", "Ox+", "Yak+"})) << "listed again";

    messages.clear();
    std::filesystem::remove(dir.file("TK_WPNS.DAT"));
    click("pbPrint");
    EXPECT_EQ(messages.messages(), (Messages {{MessageKind::Error, "File not found."}}));
    EXPECT_EQ(printer.pagesPrinted(), 0);

    // Hulls carry no weapon, and need no weapons file.
    messages.clear();
    tick(0);
    click("pbPrint");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(printer.pagesPrinted(), 1);
}

// From the menu and from the vehicle editor's window, the cards window opens as every tool does: it replaces
// the open tool window, and asks first about a changed design.
TEST_F(PrtcardsTest, OpensFromTheMenuAndFromTheEditorAfterTheQuestionAboutAChangedDesign)
{
    writeVehicleRecords(path, army());
    auto screen = std::make_unique<TZRScreen>(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &zenthar::app::createToolWindow);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    screen->state().VehicleFileName = path;
    screen->state().ProgramDataFolder = state.ProgramDataFolder;
    actionNamed(screen.get(), "DesignVehicles1")->trigger();
    QPointer<QWidget> editor = screen->toolWindow();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto* size = childNamed<QLineEdit>(editor.data(), "tbSize");
    typeInto(size, QStringLiteral("4"));

    // The menu: Cancel keeps the editor and its design.
    messages.answers = {Answer::Cancel};
    actionNamed(screen.get(), "PrintCards1")->trigger();
    EXPECT_EQ(messages.messages(), (Messages {{MessageKind::Question, "Save changes to Warhound?"}}));
    EXPECT_EQ(screen->toolWindow(), editor.data());
    EXPECT_EQ(screen->state().CurrentTool, Tool::EditVehicles);
    EXPECT_EQ(size->text(), "4");

    // The editor's button: the same question, and No lets the design go for the cards window.
    messages.clear();
    messages.answers = {Answer::No};
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto* cards = childNamed<QPushButton>(editor.data(), "pbPrintCards");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->text(), "Print &Cards...");
    QTest::mouseClick(cards, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); })) << "the editor is replaced";
    EXPECT_EQ(messages.messages(), (Messages {{MessageKind::Question, "Save changes to Warhound?"}}));
    EXPECT_EQ(screen->state().CurrentTool, Tool::PrintCards);
    ASSERT_NE(screen->toolWindow(), nullptr);
    EXPECT_STREQ(screen->toolWindow()->metaObject()->className(), "zenthar::vehicles::TfrmPrintCards");
    EXPECT_TRUE(screen->toolWindow()->isVisible());
    const auto* list = childNamed<QListWidget>(screen->toolWindow(), "lbDesigns");
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(QStringLiteral("Warhound"), list->item(0)->text());
    // The design was let go: the file still holds the Warhound at size 3.
    VehicleFile file;
    file.open(path);
    EXPECT_EQ(file.read(1).Size, "3");
}

// The editor's request reaches the main window after the click; where another event has brought up a box
// in between (a Save's "Record saved."), some handler is still under way and the request is dropped: the
// editor was deleted under its own message box.
TEST_F(PrtcardsTest, ARequestToOpenTheCardsThatMeetsABoxUpIsDropped)
{
    writeVehicleRecords(path, army());
    auto screen = std::make_unique<TZRScreen>(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &zenthar::app::createToolWindow);
    screen->show();
    screen->state().VehicleFileName = path;
    actionNamed(screen.get(), "DesignVehicles1")->trigger();
    QPointer<QWidget> editor = screen->toolWindow();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));

    QTest::mouseClick(childNamed<QPushButton>(editor.data(), "pbPrintCards"), Qt::LeftButton);
    QDialog box(editor.data());
    bool editorThroughout = true;
    QTimer::singleShot(100, &box, [&] {
        editorThroughout = !editor.isNull();
        box.accept();
    });
    box.exec();
    EXPECT_TRUE(editorThroughout);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->toolWindow(), editor.data());
    EXPECT_EQ(screen->state().CurrentTool, Tool::EditVehicles);
}
