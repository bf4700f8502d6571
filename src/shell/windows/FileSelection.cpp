#include "shell/windows/FileSelection.h"

#include "ui/Controls.h"
#include "ui/Focus.h"
#include "ui/MessageSink.h"
#include "ui/Sizing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zenthar::shell {

namespace {

// The list keeps a current line even when no file is highlighted (the first one, as soon as the list takes
// the focus). Its focus frame would make that line look chosen, so only a highlighted line shows it.
class HighlightOnlyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

FileSelectionWindow::FileSelectionWindow(ui::ToolContext& context, const FileSelection& selection, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_selection(selection)
    , m_directory(currentDirectory())
{
    setObjectName(QString::fromLatin1(selection.windowName));
    setWindowTitle(QStringLiteral("Select File"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QString::fromLatin1(selection.listName));
    m_list->setAccessibleName(QStringLiteral("Files"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setItemDelegate(new HighlightOnlyDelegate(m_list));
    m_list->installEventFilter(this);

    auto* ok = ui::pushButton(QStringLiteral("&OK"), "pbOK", this, this, &FileSelectionWindow::pbOKClick);
    ok->setDefault(true);
    auto* cancel = ui::pushButton(QStringLiteral("&Cancel"), "pbCancel", this, this, &QWidget::close);
    ui::dialogKeys(this, ok, [cancel] { ui::pressButton(cancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    if (!m_selection.followsDataDirectory)
        fillList();

    ui::resizeToAtLeast(this, {158, 225}, ui::Fit::MinimumSizeHint);
}

void FileSelectionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_selection.followsDataDirectory)
        followDataDirectory();
}

bool FileSelectionWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_selection.followsDataDirectory)
        followDataDirectory();
    return QWidget::event(event);
}

bool FileSelectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress && m_list->selectedItems().isEmpty()
        && m_list->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With nothing highlighted, Up or Down highlights the line the list stands on (the first one when
        // it has just taken the focus) rather than the one after it, so a list of one file can be chosen
        // by key too. Home and End highlight the first and last line even where they move nowhere.
        QListWidgetItem* line = nullptr;
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            line = m_list->currentItem() ? m_list->currentItem() : m_list->item(0);
        else if (key == Qt::Key_Home)
            line = m_list->item(0);
        else if (key == Qt::Key_End)
            line = m_list->item(m_list->count() - 1);
        if (line) {
            m_list->setCurrentItem(line, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileSelectionWindow::followDataDirectory()
{
    const std::string& data = m_context.state.DataDirectory;
    if (!data.empty()) {
        m_directory = data;
        try {
            changeCurrentDirectory(data);
        } catch (const Error& error) {
            reportDirectory(error);
        }
    }
    fillList();
}

void FileSelectionWindow::reportDirectory(const Error& error)
{
    // Said once: the window is listed again at every activation, and the box itself hands the activation
    // back.
    if (!m_reportedDirectory) {
        m_reportedDirectory = true;
        m_context.messages.report(this, error);
    }
}

void FileSelectionWindow::fillList()
{
    // A folder removed while in use lists nothing, and says so as every window does.
    try {
        requireDirectory(m_directory, m_context.fileSystem);
    } catch (const Error& error) {
        reportDirectory(error);
    }

    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const QString highlighted = selected.isEmpty() ? QString() : selected.front()->text();
    m_list->clear();
    for (const std::string& name :
        listDataFiles(m_directory, formatOf(m_selection.kind).extension, m_context.fileSystem))
        m_list->addItem(QString::fromStdString(name));
    // Listing again keeps the file the user had highlighted, while it is still there.
    if (!highlighted.isNull()) {
        const QList<QListWidgetItem*> same = m_list->findItems(highlighted, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!same.isEmpty())
            m_list->setCurrentItem(same.front());
    }
}

void FileSelectionWindow::pbOKClick()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        // Nothing to open: the window stays for the player to pick a file or cancel.
        m_context.messages.error(this, QStringLiteral("No file selected."));
        return;
    }
    m_context.state.*m_selection.target = fileInDirectory(m_directory, selected.front()->text().toStdString());
    close();
}

} // namespace zenthar::shell
