#include "ui/Lists.h"

#include "records/Win1252.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QValidator>
#include <utility>

namespace zenthar::ui {

namespace {

// The stepping keys of a closed list that passes over refused entries.
class RefusedEntrySkipper : public QObject
{
public:
    RefusedEntrySkipper(QComboBox* list, std::function<bool(int)> allowed)
        : QObject(list)
        , m_list(list)
        , m_allowed(std::move(allowed))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != m_list)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & Qt::AltModifier) // Alt+Down and Alt+Up open and close the list
            return QObject::eventFilter(watched, event);
        int from = m_list->currentIndex();
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            step = 1;
            break;
        case Qt::Key_Home:
            from = -1;
            step = 1;
            break;
        case Qt::Key_End:
            from = m_list->count();
            step = -1;
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        for (int entry = from + step; entry >= 0 && entry < m_list->count(); entry += step) {
            if (m_list->model()->flags(m_list->model()->index(entry, m_list->modelColumn())) & Qt::ItemIsEnabled
                && m_allowed(entry)) {
                if (entry != m_list->currentIndex()) {
                    m_list->setCurrentIndex(entry);
                    emit m_list->activated(entry);
                }
                break;
            }
        }
        return true;
    }

private:
    QComboBox* m_list;
    std::function<bool(int)> m_allowed;
};

// Return and Enter in a name box.
class NameBoxKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The characters of `input` a name box keeps: those of the record file's code page. Control characters
// typed or pasted (a TAB or line break from elsewhere) would reach the file and break the lists and tables
// that show the name, while the box shows them as spaces, so `byHand` drops them too; a stored name the
// program shows keeps them: it is written back as it was unless the player edits it. `cursor`, a position
// in `input`, becomes the same place in what is kept.
QString storableName(const QString& input, bool byHand, int& cursor)
{
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size();) {
        const bool pair = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t character
            = pair ? QChar::surrogateToUcs4(input[i], input[i + 1]) : char32_t {input[i].unicode()};
        const bool control = (character < 0x20 || character == 0x7F) && byHand;
        if (!control && records::win1252Holds(character)) {
            kept.append(QStringView(input).mid(i, length));
            if (i < cursor)
                keptBeforeCursor += static_cast<int>(length);
        }
        i += length;
    }
    cursor = kept.size() == input.size() ? cursor : keptBeforeCursor;
    return kept;
}

QString storableName(const QString& input)
{
    int cursor = 0;
    return storableName(input, true, cursor);
}

// The Paste entry of a line edit's standard menu, known by its caption in the language the menu speaks.
QAction* pasteAction(const QMenu* menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text() == caption || action->text().startsWith(caption + QLatin1Char('\t')))
            return action;
    }
    return nullptr;
}

// The line of a name box. It tells its validator whether the text changes by the player's hand (a key, an
// input method, a paste by key, menu, middle button or drop) or because the program puts a name there.
class NameLine : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    bool changingByHand() const { return m_byHand > 0; }

protected:
    // A pasted or dropped text is cut to the box's length only after what the name cannot hold is dropped
    // from it: cut first, a name pasted with a TAB before it would come out a character short.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
            pasteStorable(QClipboard::Clipboard);
            event->accept();
            return;
        }
        byHand([&] { QLineEdit::keyPressEvent(event); });
    }
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        byHand([&] { QLineEdit::inputMethodEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
            deselect();
            pasteStorable(QClipboard::Selection);
            event->accept();
            return;
        }
        byHand([&] { QLineEdit::mouseReleaseEvent(event); });
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        if (QAction* paste = pasteAction(menu)) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] { pasteStorable(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* dropped = event->mimeData();
        if (!dropped->hasText()) {
            byHand([&] { QLineEdit::dropEvent(event); });
            return;
        }
        QMimeData storable;
        storable.setText(storableName(dropped->text()));
        QDropEvent kept(event->position(), event->possibleActions(), &storable, event->buttons(), event->modifiers());
        kept.setDropAction(event->dropAction());
        byHand([&] { QLineEdit::dropEvent(&kept); });
        event->setDropAction(kept.dropAction());
        event->setAccepted(kept.isAccepted());
    }

private:
    void pasteStorable(QClipboard::Mode mode)
    {
        const QString pasted = storableName(QGuiApplication::clipboard()->text(mode));
        byHand([&] { insert(pasted); });
    }

    template <typename Action>
    void byHand(Action&& action)
    {
        ++m_byHand;
        struct Done
        {
            int& count;
            ~Done() { --count; }
        } done {m_byHand};
        action();
    }

    int m_byHand = 0;
};

// What a name box takes: the characters the record file's code page holds. Anything else typed or pasted is
// dropped as it arrives, so the box always shows the name that will be stored.
class StorableNameValidator : public QValidator
{
public:
    StorableNameValidator(QObject* parent, const NameLine* line)
        : QValidator(parent)
        , m_line(line)
    { }

    State validate(QString& input, int& pos) const override
    {
        QString kept = storableName(input, m_line->changingByHand(), pos);
        if (kept.size() != input.size())
            input = std::move(kept);
        return Acceptable;
    }

private:
    const NameLine* m_line;
};

} // namespace

QComboBox* nameBox(const QString& objectName, QWidget* parent, int nameLength)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    auto* line = new NameLine(box);
    box->setLineEdit(line);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // The record holds `nameLength` characters of its code page: the box takes no more, typed or pasted.
    box->lineEdit()->setMaxLength(nameLength);
    box->setValidator(new StorableNameValidator(box, line));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(nameLength);
    if (auto* view = qobject_cast<QListView*>(box->view()))
        view->setUniformItemSizes(true);
    // Left with a typed text that matches an entry, a list whose text can be typed chooses that entry: a
    // name typed for a new design would load the stored design of that name.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    auto* keys = new NameBoxKeys(box);
    box->installEventFilter(keys);
    box->lineEdit()->installEventFilter(keys);
    return box;
}

void stepOverRefused(QComboBox* list, std::function<bool(int entry)> allowed)
{
    list->installEventFilter(new RefusedEntrySkipper(list, std::move(allowed)));
}

void fillNames(QComboBox* list, const std::vector<std::string>& names)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        entries << QString::fromStdString(name);
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
}

} // namespace zenthar::ui
