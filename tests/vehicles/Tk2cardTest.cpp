#include "vehicles/windows/Tk2card.h"

#include "support/PdfPages.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

namespace {

constexpr int kHKP4 = 7, kHEL3 = 16, kGMSL = 1;

// A ground weapons file of game-like entries: what the card shows of them is easy to recognise.
// `laserMedium`: the laser's medium range, none in the game's own table.
void writeWeaponsFile(const std::string& path, const std::string& laserMedium = "")
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::uint32_t i = 0; i <= kGroundWeaponEntries; ++i) {
        GroundWeaponEntry entry;
        if (i == kHKP4)
            entry = {"24\"", "36\"", "48\"", "ALL", "RED+YEL", "RED"};
        else if (i == kHEL3)
            entry = {"60\"", laserMedium, "", "RED", "", ""};
        else if (i == groundWeaponEntryOfMissile(kGMSL))
            entry = {"36\"", "", "", "RED+YEL", "", ""};
        const GroundWeaponRecordBytes bytes = encodeGroundWeaponEntry(entry);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

// A tracked tank with a turret gun, a laser, a light missile and a few capabilities.
VehicleDesign tank()
{
    VehicleDesign design;
    design.Size = "3";
    design.Armor = "2";
    design.SpecialArmor = 2;
    design.Mobility = 4; // "Tracked, Fast"
    design.FireControl = 1;
    design.ECM = 1;
    design.Weapons[0] = {kHKP4, 0};
    design.Weapons[2] = {kHEL3, 1};
    design.Missiles[1] = {kGMSL, 2};
    design.Command = design.Amphibious = design.APFC = true;
    return design;
}

TVehicleStats shownFor(const VehicleDesign& design)
{
    return EvaluateVehicle(design);
}

QString textOf(QWidget* card, const char* name)
{
    QLabel* box = childNamed<QLabel>(card, name);
    return box ? box->text() : QStringLiteral("(no box)");
}

QColor backgroundOf(QWidget* card, const char* name)
{
    QWidget* widget = childNamed<QWidget>(card, name);
    return widget ? widget->palette().color(QPalette::Window) : QColor();
}

// Where a control of the card lies, in the card's pixels.
QRect placeOf(QWidget* card, const char* name)
{
    QWidget* widget = childNamed<QWidget>(card, name);
    return widget ? QRect(widget->mapTo(card, QPoint(0, 0)), widget->size()) : QRect();
}

// Whether `a` lies wholly left of `b`, and wholly above it.
bool leftOf(const QRect& a, const QRect& b)
{
    return a.x() + a.width() <= b.x();
}
bool above(const QRect& a, const QRect& b)
{
    return a.y() + a.height() <= b.y();
}

// Whether a label shows its whole text inside the card, in the font it is drawn in.
void expectWhole(QWidget* card, QLabel* label)
{
    auto* text = dynamic_cast<CardText*>(label);
    const QRect room = text ? text->textRoom()
                            : label->contentsRect().adjusted(label->indent() > 0 ? label->indent() : 0, 0, 0, 0);
    const QFontMetricsF metrics(text ? text->shownFont() : label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width())
        << label->objectName().toStdString() << " clips \"" << label->text().toStdString() << '"';
    EXPECT_LE(metrics.height(), room.height()) << label->objectName().toStdString();
    EXPECT_TRUE(card->rect().contains(QRect(label->mapTo(card, QPoint(0, 0)), label->size())))
        << label->objectName().toStdString();
}

// Deletes the windows that closed themselves away.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<TfrmTKCard*> cardsInExistence()
{
    std::vector<TfrmTKCard*> cards;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* card = qobject_cast<TfrmTKCard*>(widget))
            cards.push_back(card);
    }
    return cards;
}

// The bounding box of the pixels darker than mid-grey.
QRect darkExtent(const QImage& image)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

// How far the frame reaches from the card's top left corner, from the extent of the card's dark pixels: the
// frame's lines start 8 pixels in from the corner (at x 8 and y 8) and end at x 441 and y 321, so that the
// frame spans 441 x 321 pixels of the card.
QSize frameSpan(const QRect& darkExtent)
{
    return darkExtent.size() + QSize(8, 8);
}

// A printer that looks at the card and the editor when the page is printed, then prints it into a PDF, or
// gives the outcome it is told to give (a printer without paper fails; a user may cancel; a window manager
// may minimise a window meanwhile).
class ProbePrinter : public PagePrinter
{
public:
    explicit ProbePrinter(QString pdf)
        : m_pdf(std::move(pdf))
    { }

    std::optional<PrintOutcome> outcome; // instead of printing
    QWidget* editor = nullptr;
    std::function<void()> meanwhile; // what happens to the windows while the page prints

    // What the page was printed from.
    int pages = 0;
    bool cardVisible = false;
    bool editorMinimised = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QString title;
    QString weapon1, die11, die12, die13, die22, die31, die32;

    PrintOutcome print(QWidget* parent, PrintDocument& document) override
    {
        ++pages;
        cardVisible = parent->isVisible();
        editorMinimised = editor && editor->isMinimized();
        cursor = parent->cursor().shape();
        title = document.title();
        weapon1 = textOf(parent, "tbWeapon1");
        die11 = textOf(parent, "tbDie11");
        die12 = textOf(parent, "tbDie12");
        die13 = textOf(parent, "tbDie13");
        die22 = textOf(parent, "tbDie22");
        die31 = textOf(parent, "tbDie31");
        die32 = textOf(parent, "tbDie32");
        if (meanwhile)
            meanwhile();
        if (outcome)
            return *outcome;
        return m_pdf.print(parent, document);
    }

private:
    PdfPagePrinter m_pdf;
};

class Tk2cardTest : public ::testing::Test
{
protected:
    TempDir dir;
    std::string weaponsFile = dir.file("TK_WPNS.DAT");
    QString pdf = QString::fromStdString(dir.file("card.pdf"));
    AppState state;
    RecordingMessageSink messages;
    ProbePrinter printer {pdf};
    ToolContext context {state, messages, printer, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    std::unique_ptr<QWidget> editor = std::make_unique<QWidget>(); // the vehicle editor's stand-in

    void SetUp() override
    {
        editor->resize(300, 200);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        printer.editor = editor.get();
    }

    void TearDown() override
    {
        editor.reset(); // takes a card left on the screen with it
        flushDeletes();
        EXPECT_TRUE(cardsInExistence().empty());
    }
};

// Text as pdftotext gives it, every run of white space one space.
QString words(const QString& text)
{
    return text.simplified();
}

TEST_F(Tk2cardTest, PrintsTheCardOnOnePageAsTextAndLinesAtItsDesignedSize)
{
    writeWeaponsFile(weaponsFile);
    state.PrintColor = 0x000000FF; // red

    const VehicleDesign design = tank();
    EXPECT_EQ(printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design), weaponsFile), nullptr);

    // While it printed: the card filled and in front, the hourglass over it; the editor is left alone.
    EXPECT_EQ(printer.pages, 1);
    EXPECT_TRUE(printer.cardVisible);
    EXPECT_FALSE(printer.editorMinimised);
    EXPECT_EQ(printer.cursor, Qt::WaitCursor);
    EXPECT_EQ(printer.title, "Warhound") << "the PDF's title and name";
    EXPECT_EQ(printer.weapon1, "HKP/4");
    EXPECT_EQ(printer.die11, "D10");
    EXPECT_EQ(printer.die13, "D6");
    EXPECT_EQ(printer.die22, "") << "the laser has no medium range";
    EXPECT_EQ(printer.die31, "D10") << "the missile's superior guidance";
    EXPECT_EQ(printer.die32, "");
    // Afterwards: the card is gone and the editor as it was.
    flushDeletes();
    EXPECT_TRUE(cardsInExistence().empty());
    EXPECT_FALSE(editor->isMinimized());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(messages.messages().empty());

    // One page, no image on it: the name and every figure of the card are text.
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfImageCount(pdf), 0);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), "Warhound");
    const QString text = words(pdfText(pdf));
    VehicleCard card;
    fillVehicleCard(card, "Warhound", design, shownFor(design), weaponsFile);
    std::vector<std::string> shownTexts {"TERRAK II", card.Name, card.Mobility, card.Size, card.APSW, card.FireCon,
        card.BasicSignature, card.Stealth, card.Move, card.TargetDie, card.Points, card.ECM, card.ECMDie, card.PDS,
        card.PDSDie, card.Armor};
    for (const CardWeaponRow& row : card.Weapons) {
        shownTexts.insert(shownTexts.end(), {row.Weapon, row.Mount});
        for (const CardBand& band : row.Bands)
            shownTexts.insert(shownTexts.end(), {band.Range, band.Die, band.Chits});
    }
    for (const char* caption : {"Artillery Observer", "Repair and Recovery", "Amphibious", "Long Range", "APSWs"})
        shownTexts.emplace_back(caption);
    // pdftotext reads a wide gap as the start of another column: the armour's front and side come apart.
    for (const std::string& shown : shownTexts) {
        for (const QString& part : QString::fromStdString(shown).split(QRegularExpression(QStringLiteral(" {3,}")))) {
            if (!part.isEmpty()) {
                EXPECT_TRUE(text.contains(words(part))) << part.toStdString();
            }
        }
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Front: 2R")));
    EXPECT_TRUE(text.contains(QStringLiteral("Side: 1R")));

    // On paper the frame spans 441 x 321 pixels at 96 per inch (116.7 x 84.9 mm), as the card was designed,
    // within 1%, at the top left of the printable area, 10 mm in from the paper's corner.
    const QImage page = pdfFirstPage(pdf);
    ASSERT_FALSE(page.isNull());
    const QRect onPaper = darkExtent(page);
    EXPECT_NEAR(frameSpan(onPaper).width(), 441, 4.41);
    EXPECT_NEAR(frameSpan(onPaper).height(), 321, 3.21);
    const QPoint corner = onPaper.topLeft() - QPoint(8, 8);
    EXPECT_NEAR(corner.x(), 37.8, 1.5);
    EXPECT_NEAR(corner.y(), 37.8, 1.5);

    // The band is printed red and the head of the weapon table black, where the card has them.
    const QColor band = page.pixelColor(corner + QPoint(16 + 2, 16 + 2));
    EXPECT_GT(band.red(), 200);
    EXPECT_LT(band.green(), 60);
    EXPECT_LT(band.blue(), 60);
    const QColor head = page.pixelColor(corner + QPoint(16 + 2, 152 + 2));
    EXPECT_LT(qGray(head.rgb()), 60);
}

TEST_F(Tk2cardTest, AVehicleWithoutWeaponsPrintsWithoutAWeaponsFile)
{
    VehicleDesign design;
    design.Bridge = true;
    EXPECT_EQ(printVehicleCard(context, editor.get(), "Bridgelayer", design, shownFor(design), weaponsFile), nullptr);
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(printer.weapon1, "");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Tk2cardTest, TheWeaponsFileComesFromTheProgramsDataFolderUnlessThePlayersFolderHasOne)
{
    // The player's folder (the current directory) starts empty; the installed file is the game's own.
    TempDir player;
    CurrentDirectory here(player.path());
    state.ProgramDataFolder = dir.path().string();
    writeWeaponsFile(weaponsFile);
    const VehicleDesign design = tank();

    EXPECT_EQ(printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design)), nullptr);
    EXPECT_EQ(printer.pages, 1);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(printer.die22, "") << "the installed laser has no medium range";

    // A weapons file of the player's own, whose laser reaches medium range, is the one the card reads.
    writeWeaponsFile(player.file("TK_WPNS.DAT"), "80\"");
    EXPECT_EQ(printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design)), nullptr);
    EXPECT_EQ(printer.pages, 2);
    EXPECT_NE(printer.die22, "") << "the medium band of the player's laser rolls its die";
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Tk2cardTest, AMissingWeaponsFileLeavesTheFilledCardOnTheScreenAndPrintsNothing)
{
    const VehicleDesign design = tank();
    QPointer<TfrmTKCard> card
        = printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design), weaponsFile);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(printer.pages, 0);
    EXPECT_EQ(
        messages.messages(), (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, "File not found."}}));
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(editor->isMinimized());
    // What was filled before the first weapon's entry could not be read.
    EXPECT_EQ(textOf(card, "tbName"), "Warhound");
    EXPECT_EQ(textOf(card, "tbArmor"), "Front:  2R     Side:  1R");
    EXPECT_TRUE(childNamed<QCheckBox>(card, "cbCommand")->isChecked());
    EXPECT_EQ(textOf(card, "tbWeapon1"), "HKP/4");
    EXPECT_EQ(textOf(card, "tbRange11"), "");
    EXPECT_EQ(textOf(card, "tbWeapon2"), "");

    // The user closes it, and it is gone.
    card->close();
    flushDeletes();
    EXPECT_EQ(card, nullptr);
    EXPECT_FALSE(editor->isMinimized());
}

// A failed print left the editor minimised (and, under a window manager, the main window with it): after
// any print, failed, cancelled or done, the card is gone and the editor is as it was, the active window.
TEST_F(Tk2cardTest, AfterAPrintFailedOrNotTheCardIsGoneAndTheEditorIsAsItWas)
{
    writeWeaponsFile(weaponsFile);
    const VehicleDesign design = tank();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));

    const struct
    {
        std::optional<PrintOutcome> outcome;
        bool minimisedMeanwhile; // as a window manager may do while a box of the print is up
    } cases[] = {{PrintOutcome::Failed, false}, {PrintOutcome::Failed, true}, {PrintOutcome::Cancelled, false},
        {std::nullopt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome ? static_cast<int>(*c.outcome) : -1);
        printer.outcome = c.outcome;
        printer.meanwhile = [this, &c] {
            if (c.minimisedMeanwhile)
                editor->showMinimized();
        };
        const int before = printer.pages;
        EXPECT_EQ(printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design), weaponsFile), nullptr);
        EXPECT_EQ(printer.pages, before + 1);
        EXPECT_FALSE(printer.editorMinimised) << "while the page went to the printer";
        flushDeletes();
        EXPECT_TRUE(cardsInExistence().empty());
        EXPECT_FALSE(editor->isMinimized());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    EXPECT_TRUE(messages.messages().empty()) << "a failing printer reports itself";
}

TEST_F(Tk2cardTest, TheBandTakesThePrintColourAndTheHeadStaysBlack)
{
    const struct
    {
        std::uint32_t printColor; // 0x00BBGGRR
        QColor band;
    } cases[] = {
        {0x000000FF, QColor(255, 0, 0)}, {0x00800000, QColor(0, 0, 128)}, // navy
        {0x00FFFFFF, QColor(255, 255, 255)}, // the white title and name vanish on it
    };
    for (const auto& c : cases) {
        state.PrintColor = c.printColor;
        TfrmTKCard card(context);
        EXPECT_EQ(backgroundOf(&card, "pnlBand"), QColor(Qt::black)) << "black as designed until shown";
        card.show();
        EXPECT_EQ(backgroundOf(&card, "pnlBand"), c.band);
        EXPECT_EQ(backgroundOf(&card, "lblTitle"), c.band);
        EXPECT_EQ(childNamed<QLabel>(&card, "lblTitle")->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(childNamed<QLabel>(&card, "tbName")->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(backgroundOf(&card, "pnlHead"), QColor(Qt::black));
        EXPECT_EQ(card.cursor().shape(), Qt::WaitCursor);
    }
}

TEST_F(Tk2cardTest, TheWidestFieldsShowWholeAndClosingEmptiesTheRowsAndTicks)
{
    TfrmTKCard card(context);
    EXPECT_EQ(card.windowTitle(), "TK II Data Card");
    VehicleCard fields;
    fields.Name = "Heavy Recovery Grav";
    fields.Mobility = "Aircraft, VTOL, Transport";
    fields.Size = fields.APSW = fields.Stealth = fields.BasicSignature = "99";
    fields.FireCon = fields.ECM = fields.PDS = "Enhanced";
    fields.ECMDie = fields.PDSDie = fields.TargetDie = "D10";
    fields.Move = "24\"";
    fields.Points = "12345";
    fields.Armor = cardArmorText("99", 2);
    fields.ArtilleryObserver = fields.GeneralEngineering = fields.RepairRecovery = fields.MedEvac = true;
    fields.Minelayer = fields.Amphibious = fields.Command = fields.Backups = true;
    fields.LAD = fields.APFC = fields.Bridge = true;
    for (CardWeaponRow& row : fields.Weapons)
        row = {"DFFG/5", "Turret", {{{"12\"", "D12", "ALL x2"}, {"24\"", "D10", "ALL"}, {"36\"", "D8", "ALL x1/2"}}}};
    card.showCard(fields);
    card.show();
    EXPECT_EQ(card.windowTitle(), QStringLiteral("TK II Data Card \u2013 Heavy Recovery Grav")) << "names its design";

    for (QLabel* label : card.findChildren<QLabel*>())
        expectWhole(&card, label);
    const QList<QCheckBox*> ticks = card.findChildren<QCheckBox*>();
    ASSERT_EQ(ticks.size(), 11);
    for (QCheckBox* tick : ticks) {
        EXPECT_GE(tick->width(), tick->sizeHint().width()) << tick->text().toStdString();
        EXPECT_TRUE(tick->isChecked());
    }

    card.close();
    for (const char* name :
        {"tbAPSW", "tbPDS", "tbPDSDie", "tbECMDie", "tbWeapon1", "tbMount3", "tbRange52", "tbDie43", "tbChits21"})
        EXPECT_EQ(textOf(&card, name), "") << name;
    // The statistics not named above keep their texts.
    EXPECT_EQ(textOf(&card, "tbName"), "Heavy Recovery Grav");
    EXPECT_EQ(textOf(&card, "tbECM"), "Enhanced");
    for (QCheckBox* tick : ticks)
        EXPECT_FALSE(tick->isChecked()) << tick->text().toStdString();
    EXPECT_EQ(card.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Tk2cardTest, EveryStatisticShowsInItsOwnBox)
{
    // Each field a text no other field has, so a box showing the wrong field is seen.
    const struct
    {
        const char* box;
        std::string VehicleCard::*field;
        const char* text;
    } cases[] = {
        {"tbName", &VehicleCard::Name, "Warhound"},
        {"tbMobility", &VehicleCard::Mobility, "Tracked, Fast"},
        {"tbSize", &VehicleCard::Size, "3"},
        {"tbAPSW", &VehicleCard::APSW, "2"},
        {"tbFireCon", &VehicleCard::FireCon, "Superior"},
        {"tbBasicSignature", &VehicleCard::BasicSignature, "5"},
        {"tbStealth", &VehicleCard::Stealth, "1"},
        {"tbMove", &VehicleCard::Move, "18\""},
        {"tbTargetDie", &VehicleCard::TargetDie, "D6"},
        {"tbPoints", &VehicleCard::Points, "524"},
        {"tbECM", &VehicleCard::ECM, "Basic"},
        {"tbECMDie", &VehicleCard::ECMDie, "D8"},
        {"tbPDS", &VehicleCard::PDS, "Enhanced"},
        {"tbPDSDie", &VehicleCard::PDSDie, "D10"},
        {"tbArmor", &VehicleCard::Armor, "Front:  2R     Side:  1R"},
    };
    VehicleCard fields;
    for (const auto& c : cases)
        fields.*c.field = c.text;
    TfrmTKCard card(context);
    card.showCard(fields);
    for (const auto& c : cases)
        EXPECT_EQ(textOf(&card, c.box), QString::fromStdString(c.text)) << c.box;
}

TEST_F(Tk2cardTest, EachCapabilityTicksItsOwnBox)
{
    const struct
    {
        const char* box;
        bool VehicleCard::*tick;
    } cases[] = {
        {"cbFO", &VehicleCard::ArtilleryObserver},
        {"cbGenEngr", &VehicleCard::GeneralEngineering},
        {"cbRepair", &VehicleCard::RepairRecovery},
        {"cbMedEvac", &VehicleCard::MedEvac},
        {"cbMinelayer", &VehicleCard::Minelayer},
        {"cbAmphibious", &VehicleCard::Amphibious},
        {"cbCommand", &VehicleCard::Command},
        {"cbBackups", &VehicleCard::Backups},
        {"cbLAD", &VehicleCard::LAD},
        {"cbAPFC", &VehicleCard::APFC},
        {"cbBridge", &VehicleCard::Bridge},
    };
    TfrmTKCard card(context);
    for (const auto& ticked : cases) {
        VehicleCard fields;
        fields.*ticked.tick = true;
        card.showCard(fields);
        for (const auto& c : cases)
            EXPECT_EQ(childNamed<QCheckBox>(&card, c.box)->isChecked(), c.box == ticked.box)
                << ticked.box << " ticked alone, " << c.box;
    }
}

TEST_F(Tk2cardTest, TheCardIsLaidOutInItsRowsAndColumns)
{
    writeWeaponsFile(weaponsFile);
    VehicleCard fields;
    fillVehicleCard(fields, "Warhound", tank(), shownFor(tank()), weaponsFile);
    TfrmTKCard card(context);
    card.showCard(fields);
    card.show();
    const auto at = [&card](const char* name) { return placeOf(&card, name); };

    // The statistics: four columns of label and box, four rows; FireCon and APSWs under Armor and Mobility
    // in the last column.
    const std::vector<std::vector<std::pair<const char*, const char*>>> columns {
        {{"Size", "tbSize"}, {"Signature", "tbBasicSignature"}, {"Stealth", "tbStealth"},
            {"Target Die", "tbTargetDie"}},
        {{"ECM", "tbECM"}, {"ECM Die", "tbECMDie"}, {"PDS", "tbPDS"}, {"PDS Die", "tbPDSDie"}},
        {{"Armor", "tbArmor"}, {"Mobility", "tbMobility"}, {"Move", "tbMove"}, {"Points", "tbPoints"}},
    };
    const auto labelled = [&card](const char* caption) {
        for (QLabel* label : card.findChildren<QLabel*>()) {
            if (label->text() == QLatin1String(caption))
                return QRect(label->mapTo(&card, QPoint(0, 0)), label->size());
        }
        ADD_FAILURE() << "no label " << caption;
        return QRect();
    };
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (std::size_t row = 0; row < 4; ++row) {
            const auto [caption, box] = columns[column][row];
            EXPECT_TRUE(leftOf(labelled(caption), at(box))) << caption;
            EXPECT_EQ(labelled(caption).center().y(), at(box).center().y()) << caption;
            EXPECT_EQ(at(box).center().y(), at(columns[0][row].second).center().y()) << box << " in row " << row;
            if (row > 0) {
                EXPECT_TRUE(above(at(columns[column][row - 1].second), at(box))) << box;
            }
            if (column > 0) {
                EXPECT_TRUE(leftOf(at(columns[column - 1][row].second), labelled(caption))) << caption;
            }
        }
    }
    EXPECT_TRUE(leftOf(at("tbMove"), labelled("FireCon")));
    EXPECT_TRUE(leftOf(at("tbPoints"), labelled("APSWs")));
    EXPECT_TRUE(leftOf(labelled("FireCon"), at("tbFireCon")));
    EXPECT_TRUE(leftOf(labelled("APSWs"), at("tbAPSW")));
    EXPECT_EQ(at("tbFireCon").center().y(), at("tbMove").center().y());
    EXPECT_EQ(at("tbAPSW").center().y(), at("tbPoints").center().y());
    // The last column's boxes end together with armour and mobility, however wide the weapon table is.
    for (const char* box : {"tbMobility", "tbFireCon", "tbAPSW"})
        EXPECT_EQ(at(box).right(), at("tbArmor").right()) << box;

    // Band, statistics, the weapon table's head and rows, capabilities: from top to bottom.
    EXPECT_TRUE(above(at("pnlBand"), at("tbSize")));
    EXPECT_TRUE(leftOf(at("lblTitle"), at("tbName")));
    EXPECT_TRUE(above(at("tbTargetDie"), at("pnlHead")));
    EXPECT_TRUE(above(at("pnlHead"), at("tbWeapon1")));
    for (int row = 1; row < 5; ++row) {
        const std::string k = std::to_string(row), next = std::to_string(row + 1);
        EXPECT_TRUE(above(at(("tbWeapon" + k).c_str()), at(("tbWeapon" + next).c_str()))) << row;
    }
    EXPECT_TRUE(above(at("tbChits53"), at("pnlCapabilities")));
    // A row reads weapon, mount, then range, die and chits at close, medium and long range.
    const char* row2[] = {"tbWeapon2", "tbMount2", "tbRange21", "tbDie21", "tbChits21", "tbRange22", "tbDie22",
        "tbChits22", "tbRange23", "tbDie23", "tbChits23"};
    for (std::size_t i = 1; i < std::size(row2); ++i) {
        EXPECT_TRUE(leftOf(at(row2[i - 1]), at(row2[i]))) << row2[i];
        EXPECT_EQ(at(row2[i]).y(), at(row2[0]).y()) << row2[i];
    }

    // The capability ticks: three rows in four columns, the last column and the third row short of one.
    const char* ticks[3][4] = {
        {"cbFO", "cbMedEvac", "cbCommand", "cbLAD"},
        {"cbGenEngr", "cbMinelayer", "cbBackups", "cbAPFC"},
        {"cbRepair", "cbAmphibious", nullptr, "cbBridge"},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const char* tick = ticks[row][column];
            if (!tick)
                continue;
            EXPECT_TRUE(at("pnlCapabilities").contains(at(tick))) << tick;
            EXPECT_EQ(at(tick).x(), at(ticks[0][column]).x()) << tick;
            EXPECT_EQ(at(tick).y(), at(ticks[row][0]).y()) << tick;
            if (row > 0) {
                EXPECT_TRUE(above(at(ticks[row - 1][column]), at(tick))) << tick;
            }
            if (column > 0) {
                EXPECT_TRUE(leftOf(at(ticks[0][column - 1]), at(tick))) << tick;
            }
        }
    }
}

TEST_F(Tk2cardTest, TheCardWindowShowsItsFrame)
{
    TfrmTKCard card(context);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    const QImage shown = card.grab().toImage();
    // Down each side, x 8 and x 440 from y 8 to y 320, and along the bottom, y 320 from x 8 to x 440.
    for (int y = 8; y <= 320; ++y) {
        EXPECT_LT(qGray(shown.pixel(8, y)), 60) << "left side at y " << y;
        EXPECT_LT(qGray(shown.pixel(440, y)), 60) << "right side at y " << y;
    }
    for (int x = 8; x <= 440; ++x)
        EXPECT_LT(qGray(shown.pixel(x, 320)), 60) << "bottom at x " << x;
    // Outside the frame the card is white.
    EXPECT_GT(qGray(shown.pixel(4, 160)), 200);
    EXPECT_GT(qGray(shown.pixel(444, 160)), 200);
    EXPECT_GT(qGray(shown.pixel(220, 324)), 200);
}

TEST_F(Tk2cardTest, TextsLongerThanTheirBoxesAreDrawnSmallerAndTheCardKeepsItsSize)
{
    TfrmTKCard plain(context);
    plain.showCard(VehicleCard {});
    plain.show();
    EXPECT_EQ(plain.windowTitle(), "TK II Data Card") << "a design without a name";
    const QString w12(12, QLatin1Char('W')), w14(14, QLatin1Char('W')), w20(20, QLatin1Char('W'));
    const struct
    {
        const char* what;
        std::function<void(VehicleCard&)> fill;
        const char* box;
    } cases[] = {
        {"a saved name of 20 wide letters", [&](VehicleCard& f) { f.Name = w20.toStdString(); }, "tbName"},
        {"a name not yet saved, longer than a saved one",
            [](VehicleCard& f) { f.Name = "Warhound Mark II Extended Range Hover"; }, "tbName"},
        {"a close-range chits field full", [&](VehicleCard& f) { f.Weapons[0].Bands[0].Chits = w12.toStdString(); },
            "tbChits11"},
        {"a medium-range chits text of the weapons file",
            [](VehicleCard& f) { f.Weapons[2].Bands[1].Chits = "RED+YELLOW+GREEN"; }, "tbChits32"},
        {"a long-range chits field full", [&](VehicleCard& f) { f.Weapons[4].Bands[2].Chits = w14.toStdString(); },
            "tbChits53"},
        {"a mobility text of a hand-made file", [](VehicleCard& f) { f.Mobility = "Aircraft, VTOL, Transport Heavy"; },
            "tbMobility"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleCard fields;
        c.fill(fields);
        TfrmTKCard card(context);
        card.showCard(fields);
        card.show();
        EXPECT_EQ(card.size(), plain.size()) << "the card keeps its size";
        auto* box = childNamed<CardText>(&card, c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(placeOf(&card, c.box), placeOf(&plain, c.box))
            << "the box keeps its place and size: " << placeOf(&card, c.box).x() << "," << placeOf(&card, c.box).width()
            << " for " << placeOf(&plain, c.box).x() << "," << placeOf(&plain, c.box).width();
        EXPECT_LT(box->shownFont().pixelSize(), box->font().pixelSize()) << "drawn smaller";
        EXPECT_EQ(box->shownFont().family(), box->font().family());
        EXPECT_EQ(box->shownFont().bold(), box->font().bold());
        expectWhole(&card, box);
    }
    // A text that fits keeps the designed size.
    auto* name = childNamed<CardText>(&plain, "tbName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->shownFont().pixelSize(), 13);
}

// On a dark desktop the card's ticks came out solid dark: on screen and on paper the card keeps its colours.
TEST_F(Tk2cardTest, OnADarkPaletteTheCardKeepsItsDesignedColoursOnWhite)
{
    writeWeaponsFile(weaponsFile);
    state.PrintColor = 0x00800000; // navy
    const VehicleDesign design = tank();
    const QImage light = [&] {
        EXPECT_EQ(printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design), weaponsFile), nullptr);
        return pdfFirstPage(pdf).convertToFormat(QImage::Format_RGB32);
    }();

    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    QApplication::setPalette(dark);
    {
        TfrmTKCard card(context);
        card.show();
        EXPECT_EQ(card.palette().color(QPalette::Window), QColor(Qt::white));
        for (const char* box : {"tbArmor", "tbWeapon1", "tbChits53"})
            EXPECT_EQ(childNamed<QWidget>(&card, box)->palette().color(QPalette::WindowText), QColor(Qt::red)) << box;
        for (const char* caption : {"cbFO", "cbBridge"})
            EXPECT_EQ(childNamed<QWidget>(&card, caption)->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design), weaponsFile), nullptr);
    const QImage printedDark = pdfFirstPage(pdf).convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(before);

    // The same page, pixel for pixel, and every capability's box white inside, ticked (Command, Amphibious,
    // APFC) or not: boxes 13 pixels square in the panel at x 16 of the card, in columns at 8, 152, 256 and
    // 352 of it, rows at y 262, 278 and 294 of the card (the last column of the second row empty).
    ASSERT_FALSE(light.isNull());
    EXPECT_TRUE(printedDark == light) << "the page drawn from a dark desktop differs from the light one";
    const QPoint corner = darkExtent(printedDark).topLeft() - QPoint(8, 8);
    for (const int x : {8, 152, 256, 352}) {
        for (const int y : {262, 278, 294}) {
            if (x == 256 && y == 294)
                continue;
            const QColor inside = printedDark.pixelColor(corner + QPoint(16 + x + 3, y + 3));
            EXPECT_GT(qGray(inside.rgb()), 230) << "the tick box at " << x << ", " << y;
        }
    }
    // The band in navy.
    const QColor band = printedDark.pixelColor(corner + QPoint(20, 20));
    EXPECT_LT(band.red(), 40);
    EXPECT_GT(band.blue(), 100);
}

TEST_F(Tk2cardTest, ACardPrintedWithTheLongestNameKeepsItsDesignedFrame)
{
    writeWeaponsFile(weaponsFile);
    const VehicleDesign design = tank();
    // 20 characters, the most a record holds, of the widest capital.
    ASSERT_EQ(printVehicleCard(context, editor.get(), std::string(20, 'W'), design, shownFor(design), weaponsFile),
        nullptr);
    const QImage page = pdfFirstPage(pdf);
    ASSERT_FALSE(page.isNull());
    // The frame spans 441 x 321 pixels at 96 per inch, as designed, to a third of a percent.
    const QSize span = frameSpan(darkExtent(page));
    EXPECT_NEAR(span.width(), 441, 4.0 / 3);
    EXPECT_NEAR(span.height(), 321, 4.0 / 3);
}

} // namespace

#ifndef _WIN32 // FIFOs
TEST_F(Tk2cardTest, AWeaponsFileThatIsAFifoIsRefusedAtOnce)
{
    ASSERT_EQ(mkfifo(weaponsFile.c_str(), 0600), 0);
    const VehicleDesign design = tank();
    QPointer<TfrmTKCard> card
        = printVehicleCard(context, editor.get(), "Warhound", design, shownFor(design), weaponsFile);
    EXPECT_EQ(printer.pages, 0);
    EXPECT_EQ(messages.messages(),
        (std::vector<RecordingMessageSink::Message> {{MessageKind::Error, "File access denied."}}));
}
#endif
