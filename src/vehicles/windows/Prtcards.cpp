#include "vehicles/windows/Prtcards.h"

#include "records/Error.h"
#include "records/GameData.h"
#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Sizing.h"
#include "vehicles/VehicleCard.h"
#include "vehicles/VehicleFile.h"
#include "vehicles/VehicleRecordConversion.h"
#include "vehicles/VehicleRules.h"
#include "vehicles/windows/CardPainter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::vehicles {

TfrmPrintCards::TfrmPrintCards(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmPrintCards"));
    setWindowTitle(QStringLiteral("Print Cards"));

    auto* designs = new QLabel(QStringLiteral("&Designs:"), this);
    m_lbDesigns = new QListWidget(this);
    m_lbDesigns->setObjectName(QStringLiteral("lbDesigns"));
    m_lbDesigns->setAccessibleName(QStringLiteral("Designs to print"));
    m_lbDesigns->setSelectionMode(QAbstractItemView::SingleSelection);
    // A file may list 65,535 designs: lines of one height fill the list at once.
    m_lbDesigns->setUniformItemSizes(true);
    designs->setBuddy(m_lbDesigns);
    connect(m_lbDesigns, &QListWidget::itemChanged, this, &TfrmPrintCards::showPages);

    m_lPages = new QLabel(this);
    m_lPages->setObjectName(QStringLiteral("LPages"));
    m_pbAll = ui::pushButton(QStringLiteral("Tick &All"), "pbAll", this, this, &TfrmPrintCards::pbAllClick);
    m_pbClear = ui::pushButton(QStringLiteral("&Clear All"), "pbClear", this, this, &TfrmPrintCards::pbClearClick);
    m_pbPrint = ui::pushButton(QStringLiteral("&Print"), "pbPrint", this, this, &TfrmPrintCards::pbPrintClick);
    m_pbDone = ui::pushButton(QStringLiteral("Do&ne"), "pbDone", this, this, &QWidget::close);
    m_pbPrint->setDefault(true);
    ui::dialogKeys(this, m_pbPrint, [this] { ui::pressButton(m_pbDone); });

    auto* ticks = new QHBoxLayout;
    ticks->addWidget(m_pbAll);
    ticks->addWidget(m_pbClear);
    ticks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pbPrint);
    buttons->addWidget(m_pbDone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(designs);
    layout->addWidget(m_lbDesigns, 1);
    layout->addLayout(ticks);
    layout->addWidget(m_lPages);
    layout->addLayout(buttons);

    showPages();
    ui::resizeToAtLeast(this, {300, 360});
}

void TfrmPrintCards::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    listDesigns();
}

void TfrmPrintCards::listDesigns()
{
    m_names.clear();
    {
        const QSignalBlocker quiet(m_lbDesigns);
        m_lbDesigns->clear();
    }
    ui::guarded(m_context.messages, this, [&] {
        VehicleFile file(m_context.fileSystem);
        file.open(m_context.state.VehicleFileName, records::Access::ReadOnly);
        m_names = file.listNames();
        file.close();
    });
    {
        const QSignalBlocker quiet(m_lbDesigns);
        for (const std::string& name : m_names) {
            auto* line = new QListWidgetItem(ui::qText(name), m_lbDesigns);
            line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            line->setCheckState(Qt::Checked);
        }
    }
    if (m_lbDesigns->count() > 0)
        m_lbDesigns->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    showPages();
}

std::vector<std::uint32_t> TfrmPrintCards::tickedPositions() const
{
    std::vector<std::uint32_t> positions;
    for (int row = 0; row < m_lbDesigns->count(); ++row) {
        if (m_lbDesigns->item(row)->checkState() == Qt::Checked)
            positions.push_back(static_cast<std::uint32_t>(row) + 1);
    }
    return positions;
}

void TfrmPrintCards::showPages()
{
    const int cards = static_cast<int>(tickedPositions().size());
    const int pages = VehicleCardSheet::pagesFor(cards);
    if (m_lbDesigns->count() == 0)
        m_lPages->setText(QStringLiteral("The file holds no designs."));
    else if (cards == 0)
        m_lPages->setText(QStringLiteral("No card is ticked."));
    else
        m_lPages->setText(QStringLiteral("%1 %2 on %3 %4.")
                              .arg(cards)
                              .arg(cards == 1 ? QStringLiteral("card") : QStringLiteral("cards"))
                              .arg(pages)
                              .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
    m_pbPrint->setEnabled(cards > 0);
}

void TfrmPrintCards::pbAllClick()
{
    const QSignalBlocker quiet(m_lbDesigns);
    for (int row = 0; row < m_lbDesigns->count(); ++row)
        m_lbDesigns->item(row)->setCheckState(Qt::Checked);
    showPages();
}

void TfrmPrintCards::pbClearClick()
{
    const QSignalBlocker quiet(m_lbDesigns);
    for (int row = 0; row < m_lbDesigns->count(); ++row)
        m_lbDesigns->item(row)->setCheckState(Qt::Unchecked);
    showPages();
}

void TfrmPrintCards::pbPrintClick()
{
    const std::vector<std::uint32_t> positions = tickedPositions();
    if (positions.empty())
        return;
    std::vector<ListedDesign> listed;
    for (const std::uint32_t position : positions)
        listed.push_back({position, m_names[position - 1], std::nullopt});
    std::vector<VehicleCard> cards;
    bool changed = false;
    const bool filled = ui::guarded(m_context.messages, this, [&] {
        const std::string weapons = records::findGameDataFile(
            kGroundWeaponsFileName, m_context.state.ProgramDataFolder, m_context.fileSystem);
        try {
            cards = loadVehicleCards(m_context.state.VehicleFileName, listed, weapons, m_context.fileSystem);
        } catch (const records::FileChanged&) {
            changed = true;
            throw;
        }
    });
    if (!filled) {
        if (changed)
            listDesigns();
        return;
    }
    const QString file = QFileInfo(QString::fromStdString(m_context.state.VehicleFileName)).completeBaseName();
    VehicleCardSheet sheet(
        std::move(cards), bandColourOf(m_context.state.PrintColor), QStringLiteral("%1 cards").arg(file));
    m_context.printer.print(this, sheet);
}

} // namespace zenthar::vehicles
