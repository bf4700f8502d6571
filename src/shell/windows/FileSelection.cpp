#include "shell/windows/FileSelection.h"

#include "shell/windows/Controls.h"
#include "shell/windows/MessageSink.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenthar::shell {

FileSelectionWindow::FileSelectionWindow(ToolContext& context, const FileSelection& selection, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_selection(selection)
    , m_directory(currentDirectory())
{
    setObjectName(QString::fromLatin1(selection.windowName));
    setWindowTitle(QStringLiteral("Select File"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QString::fromLatin1(selection.listName));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* ok = shell::pushButton(QStringLiteral("&OK"), "pbOK", this, this, &FileSelectionWindow::pbOKClick);
    ok->setDefault(true);
    auto* cancel = shell::pushButton(QStringLiteral("&Cancel"), "pbCancel", this, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    if (!m_selection.followsDataDirectory)
        fillList();

    resizeToAtLeast(this, {158, 225}, Fit::MinimumSizeHint);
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

void FileSelectionWindow::followDataDirectory()
{
    const std::string& data = m_context.state.DataDirectory;
    if (!data.empty()) {
        m_directory = data;
        try {
            changeCurrentDirectory(data);
        } catch (const Error& error) {
            // Said once: the window is listed again at every activation, and the box itself hands the
            // activation back.
            if (!m_reportedDirectory) {
                m_reportedDirectory = true;
                m_context.messages.report(this, error);
            }
        }
    }
    fillList();
}

void FileSelectionWindow::fillList()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const QString highlighted = selected.isEmpty() ? QString() : selected.front()->text();
    m_list->clear();
    for (const std::string& name : listDataFiles(m_directory, formatOf(m_selection.kind).extension))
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
    m_context.state.*m_selection.target
        = selected.isEmpty() ? std::string() : fileInDirectory(m_directory, selected.front()->text().toStdString());
    close();
}

} // namespace zenthar::shell
