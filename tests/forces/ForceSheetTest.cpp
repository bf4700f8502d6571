#include "app/ToolWindows.h"
#include "forces/windows/Gndforce.h"
#include "shell/windows/Screenzr.h"
#include "support/PaintRecorder.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleFixtures.h"
#include "vehicles/windows/CardPainter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <vector>

using namespace zenthar::forces;
using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::testing;
using zenthar::vehicles::VehicleRecord;

namespace {

using Messages = std::vector<RecordingMessageSink::Message>;

// A ground weapons file whose every entry reaches 24", 36" and 48" with ALL, RED and YEL chits.
void writeWeapons(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::uint32_t i = 0; i <= zenthar::vehicles::kGroundWeaponEntries; ++i) {
        const auto bytes = zenthar::vehicles::encodeGroundWeaponEntry({"24\"", "36\"", "48\"", "ALL", "RED", "YEL"});
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// The calculator over ARMY.TK2 of a Warhound (133 points) and a Raider (489.90), with the game's weapons
// file in the program's data folder, printing its cards as the program does.
class ForceSheetTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::unique_ptr<TfrmGroundForces> window;

    ForceSheetTest()
    {
        state.VehicleFileName = dir.file("ARMY.TK2");
        writeVehicleRecords(state.VehicleFileName, {warhound(), raider()});
        state.ProgramDataFolder = dir.path().string();
        writeWeapons(dir.file("TK_WPNS.DAT"));
    }

    void open(ToolContext& on)
    {
        on.cardSheet = &zenthar::vehicles::cardSheetOf;
        window = openWindow<TfrmGroundForces>(on);
    }

    template <typename T>
    T* control(const char* stem, int row)
    {
        const std::string name = stem + std::to_string(row);
        return childNamed<T>(window.get(), name.c_str());
    }
    QLineEdit* box(const char* name) { return childNamed<QLineEdit>(window.get(), name); }
    void showPage(int page) { childNamed<QTabWidget>(window.get(), "nbGndForces")->setCurrentIndex(page); }
    void choose(int row, int index)
    {
        showPage(3);
        pickWithMouse(control<QComboBox>("cboVehicle", row), index);
    }
    void type(QLineEdit* edit, const QString& keys)
    {
        for (int page = 0; page < 4; ++page) {
            if (childNamed<QTabWidget>(window.get(), "nbGndForces")->widget(page)->isAncestorOf(edit))
                showPage(page);
        }
        edit->setFocus(Qt::MouseFocusReason);
        typeOverText(edit, keys);
    }
    void leave() { childNamed<QPushButton>(window.get(), "pbDone")->setFocus(Qt::MouseFocusReason); }
    void print() { QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbPrint"), Qt::LeftButton); }
    void withCards(bool ticked) { childNamed<QCheckBox>(window.get(), "cbCards")->setChecked(ticked); }

    // Two Raiders and a Warhound, four line rifles, a medium gun of three HEF rounds and a blue leader:
    // 979.80 + 133 + 80 + 90 + 6 = 1,288.80 points.
    void organize()
    {
        choose(1, 2);
        type(control<QLineEdit>("tbVehAmt", 1), "2");
        choose(12, 1);
        type(control<QLineEdit>("tbVehAmt", 12), "1");
        type(box("tbLA2"), "4");
        type(box("tbMAHG"), "1");
        type(box("tbMAHR"), "3");
        type(box("tbBlue1"), "1");
        leave();
        type(box("tbTitle"), "Company");
        type(box("tbLimit"), "1500");
    }
};

} // namespace

// As the player without a printer gets it: a PDF named after the force, its categories with their lines,
// the vehicles with their counts and points and the totals against the limit all text, no page a picture.
TEST_F(ForceSheetTest, TheSheetIsTextNamedAfterTheForce)
{
    CurrentDirectory here(dir.path());
    const QString pdf = QString::fromStdString(dir.file("sheet.pdf"));
    std::vector<QString> offered;
    DefaultPagePrinter printing(
        messages,
        [&](QWidget*, const QString& suggested) {
            offered.push_back(QFileInfo(suggested).fileName());
            return pdf;
        },
        [] { return std::unique_ptr<QPrinter>(); });
    ToolContext onPdf {state, messages, printing, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    open(onPdf);
    organize();
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
    ASSERT_EQ(offered, std::vector<QString> {"Company.pdf"});
    ASSERT_EQ(pdfPageCount(pdf), 1) << "the sheet alone, unless the cards are asked for";
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Company");
    EXPECT_EQ(pdfImageCount(pdf), 0);
    EXPECT_LT(pdfPageSize(pdf).width(), pdfPageSize(pdf).height()) << "upright";
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : {"Company", "Ground force from ARMY.TK2: 1,288.80 of 1,500 points, 211.20 points left",
             "Vehicles", "1,112.80", "Raider (size 4, GEV, Slow)", "489.90", "979.80",
             "Warhound (size 3, Tracked, Fast)", "133.00", "Infantry", "Rifle, line", "Ammo",
             "Medium Artillery HEF: 1 gun x 3 rounds", "Leaders", "Blue leader, rating 1", "Totals", "Total",
             "1,288.80", "Points limit", "1,500", "Points left", "211.20", "Maximum Points", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TERRAK II")));

    // Untitled, it is the ground force's; over the limit, it says by how much.
    type(box("tbTitle"), QString());
    type(box("tbLimit"), "1200");
    offered.clear();
    messages.answers = {Answer::Yes}; // to replace the first sheet's file
    print();
    ASSERT_EQ(offered, std::vector<QString> {"Ground force.pdf"});
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Ground force");
    const QString over = pdfText(pdf).simplified();
    EXPECT_TRUE(over.contains(QStringLiteral("Ground force from ARMY.TK2: 1,288.80 of 1,200 points, over by 88.80")));
    EXPECT_TRUE(over.contains(QStringLiteral("Over by")));
    EXPECT_FALSE(over.contains(QStringLiteral("Points left")));
}

// With the cards asked for, each design the force fields prints once, four to a page on paper turned
// sideways, after the upright sheet: one job, one PDF.
TEST_F(ForceSheetTest, WithVehicleCardsTheCardsOfItsDesignsFollowTheSheetSideways)
{
    const QString pdf = QString::fromStdString(dir.file("Company.pdf"));
    PdfPagePrinter printing(pdf);
    ToolContext onPdf {state, messages, printing, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    open(onPdf);
    organize();
    choose(5, 2); // more Raiders on another line: still one card
    type(control<QLineEdit>("tbVehAmt", 5), "3");
    choose(7, 1); // a line of no vehicles: no card of its own
    type(control<QLineEdit>("tbVehAmt", 7), "0");
    withCards(true);
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
    ASSERT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(printing.lastTitle(), "Company");
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Company");
    EXPECT_EQ(pdfImageCount(pdf), 0) << "the cards are text and lines too";
    EXPECT_EQ(pdfPageSize(pdf, 1), QSizeF(595, 842));
    EXPECT_EQ(pdfPageSize(pdf, 2), QSizeF(842, 595));
    const QString sheet = pdfText(pdf, 1);
    const QString cards = pdfText(pdf, 2);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("TERRAK II")));
    EXPECT_EQ(cards.count(QStringLiteral("TERRAK II")), 2);
    // The Raider's card first, as its line stands first; each with its name and points.
    EXPECT_LT(cards.indexOf(QStringLiteral("Raider")), cards.indexOf(QStringLiteral("Warhound")));
    EXPECT_TRUE(cards.contains(QStringLiteral("489")));
    EXPECT_TRUE(cards.contains(QStringLiteral("133")));

    // Through the painting seam: the sheet laid out upright, the cards sideways; unticked, the sheet alone.
    PaintingPrinter painting;
    ToolContext onPaper {state, messages, painting, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    open(onPaper);
    organize();
    withCards(true);
    print();
    ASSERT_EQ(painting.areas.size(), 2u);
    EXPECT_LT(painting.areas[0].paper.width(), painting.areas[0].paper.height());
    EXPECT_GT(painting.areas[1].paper.width(), painting.areas[1].paper.height());
    const auto terrak = [&] {
        return std::count_if(painting.device.texts.begin(), painting.device.texts.end(),
            [](const PaintRecorder::Text& t) { return t.text.contains(QStringLiteral("TERRAK II")); });
    };
    EXPECT_EQ(terrak(), 2);
    withCards(false);
    print();
    EXPECT_EQ(painting.areas.size(), 1u);
    EXPECT_EQ(terrak(), 2) << "no more cards";
}

// The cards are read from the vehicle file as it is now: a file another program changed since its designs
// were listed (a design renamed, or changed under its name and position, so that its card would not show
// the points the sheet counts), or a weapons file missing, is reported and nothing is printed.
TEST_F(ForceSheetTest, AChangedVehicleFileOrAMissingWeaponsFilePrintsNothing)
{
    PaintingPrinter painting;
    ToolContext onPaper {state, messages, painting, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    open(onPaper);
    organize();
    withCards(true);
    VehicleRecord thicker = warhound();
    thicker.Armor = "3";
    const struct
    {
        const char* change;
        std::vector<VehicleRecord> designs;
    } changes[] = {
        {"the Raider renamed", {warhound(), bareHull("Gnu")}},
        {"the Warhound's armour 2 -> 3", {thicker, raider()}},
    };
    for (const auto& changed : changes) {
        messages.clear();
        writeVehicleRecords(state.VehicleFileName, changed.designs);
        print();
        EXPECT_EQ(messages.messages(),
            (Messages {{MessageKind::Error,
                "The file was changed by another program. ARMY.TK2 no longer holds its designs as this force "
                "counts them: save the force and open it again to count them as they are now."}}))
            << changed.change;
        EXPECT_EQ(painting.printouts, 0) << changed.change;
    }

    // What carries no meaning is no change: a byte of the Warhound's name field after its 8 characters (the
    // length byte, then up to 20 characters).
    messages.clear();
    writeVehicleRecords(state.VehicleFileName, {warhound(), raider()});
    {
        std::fstream file(state.VehicleFileName, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(zenthar::vehicles::kVehicleRecordSize) + 1 + 15);
        file.put('x');
    }
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(painting.printouts, 1);

    messages.clear();
    painting.printouts = 0;
    writeVehicleRecords(state.VehicleFileName, {warhound(), raider()});
    std::filesystem::remove(dir.file("TK_WPNS.DAT"));
    print();
    EXPECT_EQ(messages.messages(), (Messages {{MessageKind::Error, "File not found."}}));
    EXPECT_EQ(painting.printouts, 0);

    // The sheet alone needs neither; a box that holds no number stops it, as giving the text does.
    messages.clear();
    withCards(false);
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(painting.printouts, 1);
    type(box("tbHASR"), "x");
    messages.clear();
    childNamed<QPushButton>(window.get(), "pbPrint")->click();
    EXPECT_EQ(messages.texts(), QStringList {"'x' is not a valid integer value."});
    EXPECT_EQ(painting.printouts, 1);
}

// Print and its check box stand after the force's other buttons, in the row and in the tab order, with
// access keys of their own; the program's dispatch lets the window print cards.
TEST_F(ForceSheetTest, PrintAndWithVehicleCardsStandBesideTheForcesButtons)
{
    open(context);
    auto* print = childNamed<QPushButton>(window.get(), "pbPrint");
    auto* cards = childNamed<QCheckBox>(window.get(), "cbCards");
    EXPECT_EQ(print->text(), "&Print");
    EXPECT_EQ(cards->text(), "&with vehicle cards");
    EXPECT_FALSE(cards->isChecked());
    EXPECT_TRUE(cards->isEnabled());
    auto* saveText = childNamed<QPushButton>(window.get(), "pbSaveText");
    EXPECT_GT(print->x(), saveText->x());
    EXPECT_GT(cards->x(), print->x());
    EXPECT_NEAR(cards->geometry().center().y(), print->geometry().center().y(), 4);

    saveText->setFocus(Qt::TabFocusReason);
    QTest::keyClick(saveText, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), print);
    QTest::keyClick(print, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cards);

    QSet<QChar> keys;
    for (QObject* child : window->findChildren<QObject*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(child))
            caption = label->buddy() ? label->text() : QString();
        else if (auto* pages = qobject_cast<QTabWidget*>(child)) {
            for (int page = 0; page < pages->count(); ++page)
                caption += pages->tabText(page).mid(pages->tabText(page).indexOf('&'), 2);
        }
        for (qsizetype at = caption.indexOf('&'); at >= 0 && at + 1 < caption.size();
             at = caption.indexOf('&', at + 2)) {
            const QChar key = caption.at(at + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
            keys.insert(key);
        }
    }
    EXPECT_TRUE(keys.contains(QLatin1Char('p')));
    EXPECT_TRUE(keys.contains(QLatin1Char('w')));

    // Without a card printer, as a window made outside the program is, the box is there but off.
    window.reset();
    ToolContext bare {state, messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    window = openWindow<TfrmGroundForces>(bare);
    EXPECT_FALSE(childNamed<QCheckBox>(window.get(), "cbCards")->isEnabled());

    // Opened from the menu, it prints cards.
    window.reset();
    TZRScreen screen(
        messages, printer, zenthar::records::nativeFileSystem(), &timeOfDayNow, &zenthar::app::createToolWindow);
    screen.state().VehicleFileName = state.VehicleFileName;
    actionNamed(&screen, "OrganizeForces1")->trigger();
    ASSERT_NE(screen.toolWindow(), nullptr);
    EXPECT_TRUE(childNamed<QCheckBox>(screen.toolWindow(), "cbCards")->isEnabled());
}
