// What a screen reader finds in every window of the program, read through Qt's accessibility interfaces as
// the platform's bridge reads them: each control that takes the keyboard focus has a name that says what
// it is, not the value it shows, and a control that stands in one of several like lines says which; each
// window is a window or a dialog named by its title.
#include "app/ProgramWindows.h"
#include "support/UiHelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

using namespace zenthar::testing;

namespace {

// Every interface of the tree under `node` that stands for a widget of `window` (the entries of a list and
// its popup are not the window's controls).
void collect(QAccessibleInterface* node, const QWidget* window, std::vector<QAccessibleInterface*>& found)
{
    if (!node)
        return;
    const auto* widget = qobject_cast<const QWidget*>(node->object());
    if (widget && widget->window() != window)
        return;
    if (widget)
        found.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), window, found);
}

// A caption as a reader hears it: no access-key mark, no colon, no surrounding space.
QString spoken(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

struct Cell
{
    const QGridLayout* grid;
    int row;
    int column;
};

std::optional<Cell> cellIn(const QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return std::nullopt;
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        const int index = grid->indexOf(widget);
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            return Cell {grid, row, column};
        }
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (const auto found = cellIn(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return std::nullopt;
}

// The grid cell `widget` is laid out in, if any.
std::optional<Cell> cellOf(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent ? cellIn(parent->layout(), widget) : std::nullopt;
}

// Whether a caption of its own names `widget`: a button's or check box's text, or a label whose buddy it is.
bool hasOwnCaption(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !spoken(button->text()).isEmpty())
        return true;
    const auto labels = widget->window()->findChildren<QLabel*>();
    return std::any_of(
        labels.begin(), labels.end(), [widget](const QLabel* label) { return label->buddy() == widget; });
}

// Whether `widget` stands in one of several like lines: in a grid column that holds another focusable control
// of its kind on another row, without a caption of its own.
bool standsInALine(const QWidget* widget, const Cell& cell)
{
    if (hasOwnCaption(widget))
        return false;
    for (int i = 0; i < cell.grid->count(); ++i) {
        const QWidget* other = cell.grid->itemAt(i)->widget();
        if (!other || other == widget || other->metaObject() != widget->metaObject()
            || other->focusPolicy() == Qt::NoFocus)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        cell.grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (column == cell.column && row != cell.row)
            return true;
    }
    return false;
}

// The captions of a grid row (labels with a word in them, not the figures or signs between the controls).
QStringList rowCaptions(const Cell& cell)
{
    QStringList captions;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
    for (int i = 0; i < cell.grid->count(); ++i) {
        const auto* label = qobject_cast<const QLabel*>(cell.grid->itemAt(i)->widget());
        int row = 0, column = 0, rows = 0, columns = 0;
        cell.grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (label && row == cell.row && spoken(label->text()).contains(word))
            captions << spoken(label->text());
    }
    return captions;
}

// Whether `name` says which line: its number, or the caption its row begins with.
bool saysWhichLine(const QString& name, const Cell& cell)
{
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    if (name.contains(number))
        return true;
    const QStringList captions = rowCaptions(cell);
    return std::any_of(captions.begin(), captions.end(),
        [&name](const QString& caption) { return name.contains(caption, Qt::CaseInsensitive); });
}

// What is wrong with how a reader hears the focusable controls of `window`: one line per fault.
QStringList faultsOf(QWidget* window)
{
    std::vector<QAccessibleInterface*> nodes;
    collect(QAccessible::queryAccessibleInterface(window), window, nodes);
    QStringList faults;
    std::map<QString, QString> lineNames; // name -> control
    for (QAccessibleInterface* node : nodes) {
        const auto* widget = static_cast<const QWidget*>(node->object());
        // A notebook hands the focus to its tab bar.
        if (widget == window || !node->state().focusable || widget->focusProxy())
            continue;
        const QString control = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                               : widget->objectName();
        if (node->role() == QAccessible::PageTabList) {
            // A notebook's tabs are what a reader names it by.
            for (int i = 0; i < node->childCount(); ++i) {
                if (spoken(node->child(i)->text(QAccessible::Name)).isEmpty())
                    faults << control + QStringLiteral(": tab %1 has no name").arg(i + 1);
            }
            continue;
        }
        const QString name = spoken(node->text(QAccessible::Name));
        const QString value = node->text(QAccessible::Value).trimmed();
        if (name.isEmpty()) {
            faults << control + QStringLiteral(": no name");
            continue;
        }
        // A list of files or folders has no value of its own (Qt gives its name for it).
        const bool hasValue = node->role() != QAccessible::List && node->role() != QAccessible::Table
            && node->role() != QAccessible::Tree;
        if (hasValue && !value.isEmpty() && name == value)
            faults << control + QStringLiteral(": named by its value \"") + value + QLatin1Char('"');
        const std::optional<Cell> cell = cellOf(widget);
        if (cell && standsInALine(widget, *cell)) {
            if (!saysWhichLine(name, *cell))
                faults << control + QStringLiteral(": \"") + name + QStringLiteral("\" does not say which line");
            if (const auto [seen, added] = lineNames.emplace(name, control); !added)
                faults << control + QStringLiteral(": \"") + name + QStringLiteral("\" is also ") + seen->second;
        }
    }
    return faults;
}

class AccessibilityTreeTest : public ProgramWindowsTest
{ };

TEST_F(AccessibilityTreeTest, EveryFocusableControlOfEveryWindowIsNamedForWhatItIsAndItsLine)
{
    for (const ProgramWindow& entry : everyWindow()) {
        SCOPED_TRACE(entry.label.toStdString());
        const std::unique_ptr<QWidget> window = entry.create();
        showAndActivate(window.get());
        const QStringList faults = faultsOf(window.get());
        EXPECT_TRUE(faults.isEmpty()) << entry.label.toStdString() << " (" << window->objectName().toStdString()
                                      << "):\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
}

TEST_F(AccessibilityTreeTest, EveryWindowIsAWindowOrADialogNamedByItsTitle)
{
    for (const ProgramWindow& entry : everyWindow()) {
        SCOPED_TRACE(entry.label.toStdString());
        const std::unique_ptr<QWidget> window = entry.create();
        showAndActivate(window.get());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window.get());
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->role() == QAccessible::Window || node->role() == QAccessible::Dialog) << node->role();
        EXPECT_FALSE(window->windowTitle().isEmpty());
        EXPECT_EQ(node->text(QAccessible::Name), window->windowTitle().remove(QStringLiteral("[*]")));
    }
}

// The checks themselves, on a window made for them: they would pass every window if they missed these.
TEST(AccessibilityChecks, CatchAListNamedByItsEntryALineWithoutItsNumberAndTwoLinesAlike)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Lines"));
    auto* grid = new QGridLayout(&window);
    QComboBox* lists[3];
    for (int k = 0; k < 3; ++k) {
        lists[k] = new QComboBox(&window);
        lists[k]->setObjectName(QStringLiteral("cboLine%1").arg(k + 1));
        lists[k]->addItems({QStringLiteral("None"), QStringLiteral("Turret")});
        grid->addWidget(lists[k], k, 0);
    }
    lists[0]->setAccessibleName(QStringLiteral("Line 1, mount"));
    lists[1]->setAccessibleName(QStringLiteral("Mount"));
    lists[2]->setAccessibleName(QStringLiteral("Line 1, mount"));
    auto* unnamed = new QComboBox(&window);
    unnamed->setObjectName(QStringLiteral("cboUnnamed"));
    unnamed->addItem(QStringLiteral("Turret"));
    grid->addWidget(unnamed, 0, 1);
    showAndActivate(&window);

    const QStringList faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("cboLine2: \"Mount\" does not say which line")))
        << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.contains(QStringLiteral("cboLine3: \"Line 1, mount\" is also cboLine1")))
        << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.contains(QStringLiteral("cboUnnamed: no name"))) << faults.join('\n').toStdString();
    EXPECT_EQ(faults.size(), 3) << faults.join('\n').toStdString();
}

} // namespace
