#include "vehicles/windows/Tk2card.h"

#include "records/Error.h"
#include "records/GameData.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Sizing.h"
#include "ui/Titles.h"
#include "vehicles/windows/CardPainter.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace zenthar::vehicles {

namespace {

// The card's client area as designed; it grows where the fonts of the machine need more room.
constexpr QSize kDesignedSize(449, 329);

QFont arial(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The card's own font: the system font at 13 pixels.
QFont systemFont(bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

void setColours(QWidget* widget, const QColor& text, const QColor& background = {})
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    // A sunken border in the greys of the desktop, so that its lit edges still show on white paper.
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Light, QColor(192, 192, 192));
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

QLabel* caption(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    setColours(label, colour);
    return label;
}

} // namespace

CardText::CardText(QSize designed, QWidget* parent)
    : QLabel(parent)
    , m_designed(designed)
{
    setTextFormat(Qt::PlainText);
    setIndent(0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QRect CardText::textRoom() const
{
    const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int indented = std::max(indent(), 0);
    if (alignment() & Qt::AlignRight)
        return inside.adjusted(0, 0, -indented, 0);
    if (alignment() & Qt::AlignLeft)
        return inside.adjusted(indented, 0, 0, 0);
    return inside;
}

QFont CardText::shownFont() const
{
    const QRect room = textRoom();
    QFont shown = font();
    // Pixel by pixel down from the designed size: the largest size of the same font that fits.
    for (int pixels = shown.pixelSize(); pixels > 1; --pixels) {
        shown.setPixelSize(pixels);
        const QFontMetricsF metrics(shown);
        if (metrics.horizontalAdvance(text()) <= room.width() && metrics.height() <= room.height())
            break;
    }
    return shown;
}

void CardText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shownFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRoom(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

namespace {

// A value box of the card: red text on one line in a sunken border.
QLabel* valueBox(const char* objectName, const QFont& font, QSize designed, QWidget* parent)
{
    auto* box = new CardText(designed, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setFont(font);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(1);
    box->setIndent(2);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColours(box, Qt::red);
    return box;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The eleven capability ticks: caption, box, field, and place in the panel's grid.
struct Capability
{
    const char* caption;
    const char* objectName;
    bool VehicleCard::*tick;
    int column;
    int row;
};

constexpr Capability kCapabilities[] = {
    {"Artillery Observer", "cbFO", &VehicleCard::ArtilleryObserver, 0, 0},
    {"General Engineering", "cbGenEngr", &VehicleCard::GeneralEngineering, 0, 1},
    {"Repair and Recovery", "cbRepair", &VehicleCard::RepairRecovery, 0, 2},
    {"MedEvac", "cbMedEvac", &VehicleCard::MedEvac, 1, 0},
    {"Minelayer", "cbMinelayer", &VehicleCard::Minelayer, 1, 1},
    {"Amphibious", "cbAmphibious", &VehicleCard::Amphibious, 1, 2},
    {"Command", "cbCommand", &VehicleCard::Command, 2, 0},
    {"Backups", "cbBackups", &VehicleCard::Backups, 2, 1},
    {"LAD", "cbLAD", &VehicleCard::LAD, 3, 0},
    {"APFC", "cbAPFC", &VehicleCard::APFC, 3, 1},
    {"Bridge", "cbBridge", &VehicleCard::Bridge, 3, 2},
};
// Where each column of ticks starts in the panel, as designed.
constexpr int kCapabilityColumns[] = {8, 152, 256, 352};

// The weapon table's columns as designed: weapon at x 16, mount at 64, then range, die and chits at 97, 116
// and 140 in the close band and 113 pixels further in each next one. (Drawn 49, 20 and 25 wide, the
// weapon, range and die boxes share their right edge with the next box's left; laid side by side they
// are a pixel narrower, so that the row ends at x 436, inside the frame.)
constexpr int kWeaponWidth = 48;
constexpr int kMountWidth = 33;
constexpr std::array<int, 3> kBandWidths {19, 24, 70};
constexpr int kRowHeight = 17;

} // namespace

TfrmTKCard::TfrmTKCard(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTKCard"));
    setWindowTitle(QStringLiteral("TK II Data Card"));
    setFont(systemFont());
    setColours(this, Qt::black, Qt::white);

    // Each part keeps its designed width from the card's left edge; the widest part sets the frame.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, kDesignedSize.width() - 436, kDesignedSize.height() - 313);
    layout->setSpacing(0);
    layout->addWidget(titleBand(), 0, Qt::AlignLeft);
    layout->addSpacing(7);
    layout->addLayout(statistics());
    layout->addSpacing(2);
    layout->addLayout(weaponTable());
    layout->addSpacing(7);
    layout->addWidget(capabilities(), 0, Qt::AlignLeft);
    layout->addStretch(1);

    fitToTexts();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmTKCard::fitToTexts()
{
    // A card not yet shown passes no grown text on to its layouts: every layout takes its measure afresh.
    for (QWidget* part : findChildren<QWidget*>())
        part->updateGeometry();
    for (QLayout* part : findChildren<QLayout*>())
        part->invalidate();
    layout()->activate();
    setFixedSize(ui::atLeastDesigned(this, kDesignedSize));
    layout()->activate();
}

QWidget* TfrmTKCard::titleBand()
{
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("pnlBand"));
    m_band->setMinimumSize(417, 33);
    auto* layout = new QHBoxLayout(m_band);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);

    m_title = caption(QStringLiteral("TERRAK II"), arial(16, true, true), Qt::white, m_band);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    // The name starts at 168 pixels into the band, or right after the title where that is wider.
    m_title->setMinimumWidth(160);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_title);

    // A name is printed as typed: up to 20 characters once saved, longer while it is not. It has the rest
    // of the band; a name longer than that is drawn smaller.
    m_tbName = new CardText(QSize(105, 16), m_band);
    m_tbName->setText(QStringLiteral("Name"));
    m_tbName->setFont(systemFont(true));
    setColours(m_tbName, Qt::white);
    m_tbName->setObjectName(QStringLiteral("tbName"));
    m_tbName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_tbName, 1);

    setBandColour(Qt::black);
    return m_band;
}

void TfrmTKCard::statisticBoxes()
{
    const QFont boxFont = arial(11, true);
    const auto box = [&](const char* name, int width, int height = 22) {
        return valueBox(name, boxFont, QSize(width, height), this);
    };

    m_tbSize = box("tbSize", 25);
    m_tbBasicSignature = box("tbBasicSignature", 25);
    m_tbStealth = box("tbStealth", 25);
    m_tbTargetDie = box("tbTargetDie", 33);
    m_tbECM = box("tbECM", 57);
    m_tbECMDie = box("tbECMDie", 33, 21);
    m_tbPDS = box("tbPDS", 57);
    m_tbPDSDie = box("tbPDSDie", 33, 21);
    m_tbArmor = box("tbArmor", 145);
    m_tbMobility = box("tbMobility", 145);
    m_tbMove = box("tbMove", 33);
    m_tbPoints = box("tbPoints", 33);
    m_tbFireCon = box("tbFireCon", 57);
    m_tbAPSW = box("tbAPSW", 25);
}

QLayout* TfrmTKCard::statistics()
{
    statisticBoxes();
    const QFont labelFont = arial(11, true);
    const auto label = [&](const char* text) { return caption(QString::fromLatin1(text), labelFont, Qt::black, this); };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    // A label at the left of its column and its box at the right, so that the boxes of a column end
    // together.
    const auto pair = [&](int row, int column, const char* text, QLabel* value) {
        auto* cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(label(text));
        cell->addStretch(1);
        cell->addWidget(value);
        grid->addLayout(cell, row, column);
    };
    pair(0, 0, "Size", m_tbSize);
    pair(1, 0, "Signature", m_tbBasicSignature);
    pair(2, 0, "Stealth", m_tbStealth);
    pair(3, 0, "Target Die", m_tbTargetDie);
    pair(0, 2, "ECM", m_tbECM);
    pair(1, 2, "ECM Die", m_tbECMDie);
    pair(2, 2, "PDS", m_tbPDS);
    pair(3, 2, "PDS Die", m_tbPDSDie);
    // The third column's boxes start together after their labels; armour and mobility run to the card's edge.
    const char* thirdLabels[] = {"Armor", "Mobility", "Move", "Points"};
    for (int row = 0; row < 4; ++row)
        grid->addWidget(label(thirdLabels[row]), row, 4);
    grid->addWidget(m_tbArmor, 0, 5, 1, 2);
    grid->addWidget(m_tbMobility, 1, 5, 1, 2);
    grid->addWidget(m_tbMove, 2, 5, Qt::AlignLeft);
    grid->addWidget(m_tbPoints, 3, 5, Qt::AlignLeft);
    pair(2, 6, "FireCon", m_tbFireCon);
    pair(3, 6, "APSWs", m_tbAPSW);

    // Column widths as designed: 16..113, a gap to 128, 128..217, a gap to 232, labels to 288, boxes to
    // 328, the last column to 433. Room the weapon table takes beyond that stays right of the statistics.
    const int widths[] = {97, 15, 89, 15, 56, 40, 105};
    for (int column = 0; column < 7; ++column)
        grid->setColumnMinimumWidth(column, widths[column]);
    grid->setColumnStretch(7, 1);
    return grid;
}

QLayout* TfrmTKCard::weaponTable()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    constexpr int kColumns = 2 + 3 * static_cast<int>(kRangeBands);

    // The head: white captions on a black panel, which stays black whatever the print colour.
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("pnlHead"));
    setColours(head, Qt::white, Qt::black);
    head->setMinimumHeight(kRowHeight);
    grid->addWidget(head, 0, 0, 1, kColumns);
    const QFont headFont = arial(11);
    const auto headCaption = [&](const char* text, int column, int span) {
        QLabel* label = caption(QString::fromLatin1(text), headFont, Qt::white, this);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column, 1, span);
    };
    headCaption("Weapon", 0, 1);
    headCaption("Mount", 1, 1);
    headCaption("Close Range", 2, 3);
    headCaption("Medium Range", 5, 3);
    headCaption("Long Range", 8, 3);

    const QFont rowFont = arial(11);
    const char* bandNames[] = {"tbRange", "tbDie", "tbChits"};
    for (std::size_t r = 0; r < kCardWeaponRows; ++r) {
        const int line = static_cast<int>(r) + 1;
        const std::string k = std::to_string(line);
        Row& row = m_rows[r];
        row.weapon = valueBox(("tbWeapon" + k).c_str(), rowFont, QSize(kWeaponWidth, kRowHeight), this);
        row.mount = valueBox(("tbMount" + k).c_str(), rowFont, QSize(kMountWidth, kRowHeight), this);
        grid->addWidget(row.weapon, line, 0);
        grid->addWidget(row.mount, line, 1);
        for (std::size_t band = 0; band < kRangeBands; ++band) {
            for (std::size_t part = 0; part < 3; ++part) {
                // Named by row, then band: "tbRange12" is row 1 at medium range.
                const std::string name = bandNames[part] + k + std::to_string(band + 1);
                QLabel* box = valueBox(name.c_str(), rowFont, QSize(kBandWidths[part], kRowHeight), this);
                row.bands[band][part] = box;
                grid->addWidget(box, line, 2 + static_cast<int>(3 * band + part));
            }
        }
    }
    grid->setColumnStretch(kColumns, 1);
    return grid;
}

QWidget* TfrmTKCard::capabilities()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlCapabilities"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    setColours(panel, Qt::black, Qt::white);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(kCapabilityColumns[0] - panel->frameWidth(), 1, 0, 1);
    grid->setSpacing(0);
    const QFont font = arial(11, true);
    for (std::size_t i = 0; i < std::size(kCapabilities); ++i) {
        const Capability& capability = kCapabilities[i];
        auto* box = new QCheckBox(QString::fromLatin1(capability.caption), panel);
        box->setObjectName(QString::fromLatin1(capability.objectName));
        box->setFont(font);
        setColours(box, Qt::black);
        // The card shows ticks; nobody sets them on it.
        box->setFocusPolicy(Qt::NoFocus);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        // As high as designed where the caption fits: the style's room around a box is no text's.
        box->setFixedHeight(std::max(kRowHeight, box->fontMetrics().height() + 1));
        grid->addWidget(box, capability.row, capability.column);
        m_capabilities[i] = box;
    }
    for (int column = 0; column + 1 < 4; ++column)
        grid->setColumnMinimumWidth(column, kCapabilityColumns[column + 1] - kCapabilityColumns[column]);
    grid->setColumnStretch(3, 1);
    panel->setMinimumSize(420, 57);
    return panel;
}

void TfrmTKCard::setBandColour(const QColor& colour)
{
    setColours(m_band, Qt::white, colour);
    setColours(m_title, Qt::white, colour);
}

void TfrmTKCard::showCard(const VehicleCard& card)
{
    m_tbName->setText(text(card.Name));
    setWindowTitle(ui::namedTitle(QStringLiteral("TK II Data Card"), text(card.Name)));
    m_tbMobility->setText(text(card.Mobility));
    m_tbSize->setText(text(card.Size));
    m_tbAPSW->setText(text(card.APSW));
    m_tbFireCon->setText(text(card.FireCon));
    m_tbBasicSignature->setText(text(card.BasicSignature));
    m_tbStealth->setText(text(card.Stealth));
    m_tbMove->setText(text(card.Move));
    m_tbTargetDie->setText(text(card.TargetDie));
    m_tbPoints->setText(text(card.Points));
    m_tbECM->setText(text(card.ECM));
    m_tbECMDie->setText(text(card.ECMDie));
    m_tbPDS->setText(text(card.PDS));
    m_tbPDSDie->setText(text(card.PDSDie));
    m_tbArmor->setText(text(card.Armor));
    for (std::size_t i = 0; i < std::size(kCapabilities); ++i)
        m_capabilities[i]->setChecked(card.*kCapabilities[i].tick);
    for (std::size_t r = 0; r < kCardWeaponRows; ++r) {
        const CardWeaponRow& source = card.Weapons[r];
        m_rows[r].weapon->setText(text(source.Weapon));
        m_rows[r].mount->setText(text(source.Mount));
        for (std::size_t band = 0; band < kRangeBands; ++band) {
            const CardBand& b = source.Bands[band];
            m_rows[r].bands[band][0]->setText(text(b.Range));
            m_rows[r].bands[band][1]->setText(text(b.Die));
            m_rows[r].bands[band][2]->setText(text(b.Chits));
        }
    }
    fitToTexts();
}

void TfrmTKCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setCursor(Qt::WaitCursor);
    setBandColour(bandColourOf(m_context.state.PrintColor));
}

void TfrmTKCard::closeEvent(QCloseEvent* event)
{
    for (Row& row : m_rows) {
        row.weapon->clear();
        row.mount->clear();
        for (auto& band : row.bands) {
            for (QLabel* box : band)
                box->clear();
        }
    }
    for (QLabel* box : {m_tbAPSW, m_tbPDS, m_tbPDSDie, m_tbECMDie})
        box->clear();
    for (QCheckBox* box : m_capabilities)
        box->setChecked(false);
    unsetCursor();
    event->accept();
}

void TfrmTKCard::paintEvent(QPaintEvent*)
{
    // The frame, where the card was designed to have it: a line down each side, x 8 and x 440 from y 8 to
    // y 321, and one along the bottom, y 320 from x 8 to x 441; the band closes the top.
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(8, 8), QPoint(8, 320)), Qt::black);
    painter.fillRect(QRect(QPoint(440, 8), QPoint(440, 320)), Qt::black);
    painter.fillRect(QRect(QPoint(8, 320), QPoint(440, 320)), Qt::black);
}

TfrmTKCard* printVehicleCard(ui::ToolContext& context, QWidget* editor, const std::string& name,
    const VehicleDesign& design, const TVehicleStats& shown, const std::string& weaponsFile)
{
    // However the print ends, the windows are as they were before it: the card goes, and the editor is
    // neither minimised nor left behind another window.
    ui::WindowsAsTheyWere windows;
    auto* card = new TfrmTKCard(context);
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->setAttribute(Qt::WA_QuitOnClose, false);
    // A card left on the screen belongs to the editor's session: it goes when the editor does.
    if (editor)
        QObject::connect(editor, &QObject::destroyed, card, [card] { delete card; });
    const QPointer<TfrmTKCard> alive(card);
    card->show();
    card->raise();
    card->activateWindow();

    VehicleCard fields;
    try {
        fillVehicleCard(fields, name, design, shown,
            records::findGameDataFile(weaponsFile, context.state.ProgramDataFolder, context.fileSystem),
            context.fileSystem);
    } catch (const Error& error) {
        // Nothing is printed; the card stays in front with what it could be given, for the user to close.
        card->showCard(fields);
        windows.keepAsTheyAre();
        context.messages.report(card, error);
        return alive.data();
    }
    card->showCard(fields);

    // The page is drawn from the card's fields, not from an image of the window.
    VehicleCardPage page(fields, bandColourOf(context.state.PrintColor));
    context.printer.print(card, page);
    if (alive)
        alive->close();
    return nullptr;
}

} // namespace zenthar::vehicles
