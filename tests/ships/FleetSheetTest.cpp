#include "ships/ShipRecord.h"
#include "ships/windows/EdtFrcZR.h"
#include "support/PaintRecorder.h"
#include "support/PdfPages.h"
#include "support/ShipFiles.h"
#include "support/TempDir.h"
#include "support/ToolWindowTest.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"
#include "ui/PrintSheet.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numeric>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <vector>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::ships;
using namespace zenthar::testing;

namespace {

// Three classes of FLEET.ZR2, each an FTL drive with fire and damage control at the bracket minimum, and
// what their damage boxes come to under the construction rules (Damage is Capacity, the mass of all
// systems and weapons):
//   Lancer, a warship: 2 A Batteries (mass 3 each) on 3 arcs, 1 screen (3), thrust 4, 2 boxes of extra
//     armour: 6 + 3 = 9 boxes, and 11 with the optional rule's armour;
//   Picket, a warship: 3 C Batteries (1 each), 2 PDAF (1 each), thrust 6: 3 + 2 = 5 boxes;
//   Bastion, a carrier: a Multi-Role group (Fast) and an Interceptor group (6 each), 2 B Batteries (2 each),
//     2 screens, 3 PDAF, 1 ADAF (3), thrust 3: 12 + 4 + 6 + 3 + 3 = 28 boxes.
ShipRecord lancer()
{
    ShipRecord ship;
    ship.Name = "Lancer";
    ship.FTL = true;
    ship.FireControl = 1;
    ship.DamageControl = 1;
    ship.Thrust = 4;
    ship.Screens = 1;
    ship.Armor = 2;
    ship.Weapons[0] = {.Weapon = 2, .Arcs = 3, .Amount = 2};
    ship.Cost = 123;
    return ship;
}

ShipRecord picket()
{
    ShipRecord ship;
    ship.Name = "Picket";
    ship.FTL = true;
    ship.FireControl = 1;
    ship.DamageControl = 1;
    ship.Thrust = 6;
    ship.PDAF = 2;
    ship.Weapons[0] = {.Weapon = 4, .Arcs = 3, .Amount = 3};
    ship.Cost = 66;
    return ship;
}

ShipRecord bastion()
{
    ShipRecord ship;
    ship.Name = "Bastion";
    ship.ShipType = 1;
    ship.FTL = true;
    ship.FireControl = 3;
    ship.DamageControl = 3;
    ship.Thrust = 3;
    ship.Screens = 2;
    ship.PDAF = 3;
    ship.ADAF = 1;
    ship.Fighters[0] = {.FighterType = 1, .Heavy = false, .Fast = true, .LongRange = false};
    ship.Fighters[1] = {.FighterType = 2, .Heavy = false, .Fast = false, .LongRange = false};
    ship.Weapons[0] = {.Weapon = 3, .Arcs = 3, .Amount = 2};
    ship.Cost = 475;
    return ship;
}

// The dark desktop of a player who prints at night.
QPalette darkPalette()
{
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    return dark;
}

class FleetSheetTest : public ToolWindowTest
{
protected:
    TempDir dir;
    std::deque<ToolContext> contexts; // of the windows printLancers() opened, kept while the windows last
    std::unique_ptr<TfrmEdtZR> window;

    FleetSheetTest() { state.ShipFileName = writeShipFile(dir, {lancer(), picket(), bastion()}); }

    void open(ToolContext& on) { window = openWindow<TfrmEdtZR>(on); }

    void line(int row, int index, const char* count)
    {
        const std::string number = std::to_string(row);
        pickWithMouse(childNamed<QComboBox>(window.get(), ("cboShip" + number).c_str()), index);
        auto* amount = childNamed<QLineEdit>(window.get(), ("tbAmt" + number).c_str());
        amount->setFocus(Qt::MouseFocusReason);
        typeOverText(amount, QString::fromLatin1(count));
    }
    void type(const char* box, const QString& text)
    {
        auto* edit = childNamed<QLineEdit>(window.get(), box);
        edit->setFocus(Qt::MouseFocusReason);
        typeOverText(edit, text);
    }
    void print() { QTest::mouseClick(childNamed<QPushButton>(window.get(), "pbPrint"), Qt::LeftButton); }

    // The "Armada" of a fresh window printed on `printing`: Lancers on lines 1 and 5, a class on two lines.
    void printLancers(PagePrinter& printing, const char* first, const char* fifth)
    {
        open(contexts.emplace_back(
            ToolContext {state, messages, printing, zenthar::records::nativeFileSystem(), &timeOfDayNow}));
        line(1, 1, first);
        line(5, 1, fifth);
        type("tbTitle", QStringLiteral("Armada"));
        print();
    }

    // Four Lancers, two Pickets and a Bastion: 4 x 123 + 2 x 66 + 475 = 1,099 of 1,500 points.
    void drawUpPatrol()
    {
        line(1, 1, "4");
        line(2, 2, "2");
        line(3, 3, "1");
        type("tbTitle", QStringLiteral("Patrol"));
        type("tbLimit", QStringLiteral("1500"));
    }
};

// How many damage boxes stand on each line of boxes painted: a track of up to 35 boxes takes one line.
std::vector<int> boxesByLine(const PaintRecorder& device)
{
    std::map<double, int> lines;
    for (const PaintRecorder::Rect& r : device.rects) {
        if (r.pen.isValid() && r.rect.size() == QSizeF(DamageTrack::kSide, DamageTrack::kSide))
            ++lines[r.rect.top()];
    }
    std::vector<int> counts;
    for (const auto& [top, count] : lines)
        counts.push_back(count);
    return counts;
}

} // namespace

// Through the painting seam, from a dark desktop: a damage track for every ship, each of as many boxes as
// its class has points of Damage under the roster's optional rules (the extra armour counts), and every
// colour the sheet's own.
TEST_F(FleetSheetTest, EveryShipGetsATrackOfOneBoxPerPointOfDamageInTheSheetsColours)
{
    state.Options.OptExtraArmor = true; // the roster is drawn up under the rules in force
    PaintingPrinter painting;
    ToolContext onPaper {state, messages, painting, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    open(onPaper);
    drawUpPatrol();
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    print();
    QApplication::setPalette(before);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
    ASSERT_EQ(painting.printouts, 1);
    EXPECT_EQ(painting.lastTitle, "Patrol");

    // 4 Lancers of 11 boxes, 2 Pickets of 5 and a Bastion of 28: 44 + 10 + 28 = 82, one track to a ship.
    const PaintRecorder& device = painting.device;
    EXPECT_EQ(device.outlinedSquares({DamageTrack::kSide, DamageTrack::kSide}), 82);
    EXPECT_EQ(boxesByLine(device), (std::vector<int> {11, 11, 11, 11, 5, 5, 28}));
    for (int ship = 1; ship <= 4; ++ship) {
        EXPECT_TRUE(std::any_of(device.texts.begin(), device.texts.end(), [&](const PaintRecorder::Text& t) {
            return t.text == QStringLiteral("Lancer %1").arg(ship);
        })) << ship;
    }

    // Black text, black boxes on white, the grey of the column heads and of the rules between the rows:
    // nothing of the desktop's colours, no picture.
    EXPECT_EQ(device.images, 0);
    ASSERT_FALSE(device.texts.empty());
    for (const PaintRecorder::Text& text : device.texts)
        EXPECT_EQ(text.pen, QColor(Qt::black)) << text.text.toStdString();
    const QSet<QRgb> designed {
        QColor(Qt::black).rgb(), QColor(Qt::white).rgb(), QColor(225, 225, 225).rgb(), QColor(150, 150, 150).rgb()};
    for (const PaintRecorder::Rect& r : device.rects) {
        if (r.brush.isValid()) {
            EXPECT_TRUE(designed.contains(r.brush.rgb())) << r.brush.name().toStdString();
        }
        if (r.pen.isValid()) {
            EXPECT_EQ(r.pen, QColor(Qt::black));
        }
        if (r.rect.size() == QSizeF(DamageTrack::kSide, DamageTrack::kSide)) {
            EXPECT_EQ(r.brush, QColor(Qt::white));
        }
    }
}

// Printed to PDF, as the player without a printer gets it: the head, every line with the figures it is
// played with, the tracks and the total are text, and no page is a picture. The file offered is named after
// the roster, or "Fleet roster" when it has no title.
TEST_F(FleetSheetTest, ThePdfOfferedIsTextNamedAfterTheRoster)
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
    drawUpPatrol();
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
    ASSERT_EQ(offered, std::vector<QString> {"Patrol.pdf"});
    ASSERT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Patrol");
    EXPECT_EQ(pdfImageCount(pdf), 0);
    EXPECT_EQ(pdfPageSize(pdf).width() < pdfPageSize(pdf).height(), true) << "upright";

    // Without the optional rule the Lancer's armour counts nothing.
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : {"Patrol", "Human fleet from FLEET.ZR2: 1,099 of 1,500 points, 401 points left",
             "Optional rules: none.", "Ships", "Class", "Mass", "Damage", "Thrust", "Screens", "Armor", "FTL",
             "Weapons and fighters", "Each", "Line", "Lancer", "Escort", "Picket", "Bastion", "Capital Ship",
             "2 x A Battery, 3 arcs", "3 x C Battery, 3 arcs", "2 x B Battery, 3 arcs", "Fighters: Multi-Role (Fast)",
             "Fighters: Interceptor", "Lancer 1", "Lancer 4", "Picket 2", "Bastion 1", "492", "132", "475",
             "Total: 1,099 of 1,500 points, 401 points left", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lancer 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bastion 2")));
    // The Lancer's figures: mass 2 x 9 = 18, 9 boxes, thrust 4, a screen, no armour, its drive.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b18\\b.*\\b9\\b"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Yes")));

    // Untitled, the sheet and its file are the fleet roster's.
    type("tbTitle", QString());
    offered.clear();
    messages.answers = {Answer::Yes}; // to replace the first sheet's file
    print();
    ASSERT_EQ(offered, std::vector<QString> {"Fleet roster.pdf"});
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Fleet roster");
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Fleet roster")));
}

// A fleet too long for a page runs on, its column heads and the page's number on each page. A ship of a
// class on two lines is numbered on through the fleet; a line of more ships than a sheet tracks says so.
TEST_F(FleetSheetTest, ALongFleetRunsOntoNumberedPagesAndTracksAHundredShipsALine)
{
    PaintingPrinter painting;
    printLancers(painting, "2", "150");
    // 2 + 100 Lancers of 9 boxes.
    EXPECT_EQ(painting.device.outlinedSquares({DamageTrack::kSide, DamageTrack::kSide}), 102 * 9);
    ASSERT_GE(painting.pages, 2);

    const QString pdf = QString::fromStdString(dir.file("Armada.pdf"));
    PdfPagePrinter printing(pdf);
    printLancers(printing, "2", "150");
    const int pages = pdfPageCount(pdf);
    ASSERT_EQ(pages, painting.pages);
    EXPECT_EQ(pdfImageCount(pdf), 0);
    QString all;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(QStringLiteral("Armada")));
        EXPECT_TRUE(text.contains(QStringLiteral("Human fleet from FLEET.ZR2: 18,696 points")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
        // The heads over the rows of every page the table runs onto.
        if (text.contains(QStringLiteral("Lancer "))) {
            EXPECT_TRUE(text.contains(QStringLiteral("Weapons and fighters")));
        }
        all += text;
    }
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Lancer \\d+"))), 102);
    EXPECT_TRUE(all.contains(QStringLiteral("Lancer 102")));
    EXPECT_TRUE(all.simplified().contains(QStringLiteral("Damage tracks for the first 100 of 150 ships.")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total: 18,696 points")));
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
}

// Ships 101 to 150 of a line have no tracks but are in the fleet all the same: the class's next line
// goes on from ship 151.
TEST_F(FleetSheetTest, ShipsBeyondTheTrackedOnesStillCountInTheNumbersOfTheirClass)
{
    PaintingPrinter painting;
    printLancers(painting, "150", "7");
    std::vector<int> numbers;
    const QRegularExpression track(QStringLiteral("^Lancer (\\d+)$"));
    for (const PaintRecorder::Text& t : painting.device.texts) {
        if (const QRegularExpressionMatch found = track.match(t.text); found.hasMatch())
            numbers.push_back(found.captured(1).toInt());
    }
    // Tracks for ships 1 to 100 of line 1, then 151 to 157 for line 5.
    ASSERT_EQ(numbers.size(), 107u);
    std::vector<int> first(100);
    std::iota(first.begin(), first.end(), 1);
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 100), first);
    EXPECT_EQ(
        std::vector<int>(numbers.begin() + 100, numbers.end()), (std::vector<int> {151, 152, 153, 154, 155, 156, 157}));
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(" / ").toStdString();
}

TEST_F(FleetSheetTest, AnAmountThatIsNoNumberIsReportedAndNothingPrinted)
{
    PaintingPrinter painting;
    ToolContext onPaper {state, messages, painting, zenthar::records::nativeFileSystem(), &timeOfDayNow};
    open(onPaper);
    drawUpPatrol();
    auto* amount = childNamed<QLineEdit>(window.get(), "tbAmt2");
    amount->setFocus(Qt::MouseFocusReason);
    typeOverText(amount, QString());
    messages.clear();
    // Pressed by its access key: leaving the box for the button would report the box first.
    childNamed<QPushButton>(window.get(), "pbPrint")->click();
    EXPECT_EQ(messages.texts(), QStringList {"'' is not a valid integer value."});
    EXPECT_EQ(painting.printouts, 0);
}

// Print stands under the roster's other buttons, after them in the tab order, and its access key is the
// window's own.
TEST_F(FleetSheetTest, PrintStandsUnderTheRostersButtonsWithAnAccessKeyOfItsOwn)
{
    open(context);
    auto* print = childNamed<QPushButton>(window.get(), "pbPrint");
    EXPECT_EQ(print->text(), "&Print");
    EXPECT_GT(print->y(), childNamed<QPushButton>(window.get(), "pbSaveText")->y());
    EXPECT_EQ(print->x(), childNamed<QPushButton>(window.get(), "pbSaveText")->x());
    QSet<QChar> keys;
    for (QObject* child : window->findChildren<QObject*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(child))
            caption = label->buddy() ? label->text() : QString();
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= caption.size())
            continue;
        const QChar key = caption.at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
        keys.insert(key);
    }
    EXPECT_TRUE(keys.contains(QLatin1Char('p')));
}
