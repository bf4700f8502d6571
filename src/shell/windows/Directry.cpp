#include "shell/windows/Directry.h"

#include "shell/DataFiles.h"
#include "ui/Focus.h"
#include "ui/MessageSink.h"
#include "ui/Sizing.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zenthar::shell {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentStep = 10;

// Draws each line of the directory list indented by its depth, so that the list reads as a tree from the
// root down.
class TreeIndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.adjust(indentOf(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex& index) { return index.data(kDepthRole).toInt() * kIndentStep; }
};

QString fromPath(const std::string& path)
{
    return QString::fromStdString(path);
}

} // namespace

TfrmSelectDirectory::TfrmSelectDirectory(ui::ToolContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    // A current directory removed while in use shows its nearest existing parent: the way back.
    , m_directory(nearestExistingDirectory(currentDirectory(), context.fileSystem))
{
    setObjectName(QStringLiteral("frmSelectDirectory"));
    setWindowTitle(QStringLiteral("Select Directory"));

    m_cbDrive = new QComboBox(this);
    m_cbDrive->setObjectName(QStringLiteral("cbDrive"));
    m_cbDrive->setAccessibleName(QStringLiteral("Drive"));
    m_cbDrive->setToolTip(QStringLiteral("Double-click on the drive"));
    // A volume mounted deep in the tree must not widen the window: the open list shows its whole path.
    m_cbDrive->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbDrive->setMinimumContentsLength(12);

    m_lbDirectory = new QListWidget(this);
    m_lbDirectory->setObjectName(QStringLiteral("lbDirectory"));
    m_lbDirectory->setAccessibleName(QStringLiteral("Directories"));
    m_lbDirectory->setToolTip(QStringLiteral("Double-click on the directory"));
    m_lbDirectory->setItemDelegate(new TreeIndentDelegate(m_lbDirectory));
    m_lbDirectory->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbDirectory->installEventFilter(this);
    connect(m_lbDirectory, &QListWidget::itemDoubleClicked, this, &TfrmSelectDirectory::lbDirectoryDblClick);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("pbOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    for (QPushButton* button : {ok, cancel}) {
        // Clicking a button takes the focus from the directory list on every platform, and that stores the
        // data directory.
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, &TfrmSelectDirectory::pbCloseClick);
    }
    ui::dialogKeys(this, ok, [cancel] { ui::pressButton(cancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_cbDrive);
    layout->addWidget(m_lbDirectory, 1);
    layout->addLayout(buttons);

    fillDrives();
    fillDirectories();
    setTabOrder(m_cbDrive, m_lbDirectory);
    setTabOrder(m_lbDirectory, ok);
    setTabOrder(ok, cancel);
    m_cbDrive->setFocus();

    ui::resizeToAtLeast(this, {250, 225}, ui::Fit::MinimumSizeHint); // wide enough for the title
}

void TfrmSelectDirectory::fillDrives()
{
    // The mounted volumes, the file system's root first; the list only shows them.
    const QString root = QStorageInfo::root().rootPath();
    QStringList roots {root};
    QStringList others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || roots.contains(path) || others.contains(path))
            continue;
        if (!QFileInfo(path).isDir())
            continue; // a single file mounted into the tree is no drive
        others << path;
    }
    others.sort(Qt::CaseInsensitive);
    roots << others;
    for (const QString& path : roots)
        m_cbDrive->addItem(QDir::toNativeSeparators(path), path);

    const int current = m_cbDrive->findData(QStorageInfo(QDir::currentPath()).rootPath());
    m_cbDrive->setCurrentIndex(std::max(current, 0));
}

void TfrmSelectDirectory::fillDirectories()
{
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    m_lbDirectory->clear();
    QListWidgetItem* current = nullptr;
    for (const DirectoryEntry& entry : directoryTree(m_directory, m_context.fileSystem)) {
        auto* item = new QListWidgetItem(entry.onPath ? open : closed, fromPath(entry.name), m_lbDirectory);
        item->setData(kPathRole, fromPath(entry.path));
        item->setData(kDepthRole, entry.depth);
        if (entry.onPath)
            current = item;
    }
    m_lbDirectory->setCurrentItem(current);
}

void TfrmSelectDirectory::lbDirectoryDblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    const std::string path = item->data(kPathRole).toString().toStdString();
    const bool entered = ui::guarded(m_context.messages, this, [&] {
        changeCurrentDirectory(path);
        m_directory = currentDirectory();
        fillDirectories();
    });
    // The list's own directory removed since the list was filled: the list moves to the nearest existing
    // parent of the line chosen, so the player can go on from a folder that is there. A line that is
    // there but cannot be entered, or a subdirectory gone from a list that is still there, moves nothing.
    if (entered || directoryExists(path, m_context.fileSystem) || directoryExists(m_directory, m_context.fileSystem))
        return;
    m_directory = nearestExistingDirectory(path, m_context.fileSystem);
    fillDirectories();
}

void TfrmSelectDirectory::pbCloseClick()
{
    // A button pressed by its mnemonic (or clicked where buttons take no focus) leaves the focus in the
    // list; leaving the window then is the list's last loss of focus, and it stores the directory as any
    // other does. Where the click took the focus, that move has stored it already.
    if (focusWidget() == m_lbDirectory)
        lbDirectoryExit();
    close();
}

void TfrmSelectDirectory::lbDirectoryExit()
{
    m_context.state.DataDirectory = m_directory;
}

bool TfrmSelectDirectory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lbDirectory) {
        if (event->type() == QEvent::FocusOut) {
            // Only a move to another control of this window counts: not the window losing the activation,
            // nor a message box taking the focus.
            const QWidget* next = QApplication::focusWidget();
            if (next && next != m_lbDirectory && next->window() == this)
                lbDirectoryExit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                lbDirectoryDblClick(m_lbDirectory->currentItem());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zenthar::shell
