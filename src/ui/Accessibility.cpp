#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

namespace zenthar::ui {

namespace {

// A drop-down list: named by its accessible name, valued by its entry (or its typed text). Its children are
// those Qt gives a list: the popup's view, and the text box of an editable list, which is where the focus
// is while the list has it.
class ListInterface : public QAccessibleWidget
{
public:
    explicit ListInterface(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    { }

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            // Without a name of its own the list has its caption's (a label whose buddy it is) or, in a
            // group, the group's title; a list with neither has none, which the tests catch.
            return QAccessibleWidget::text(kind);
        case QAccessible::Value:
            return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    int childCount() const override { return list()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == list()->view())
            return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (list()->isEditable() && list()->lineEdit()->geometry().contains(list()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // The list is the focus proxy of its text box, which never has the focus itself.
        return list()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A tool window: a window (a dialog, for one with a dialog's frame) named by its title, where Qt makes a
// plain widget a client area whatever it is.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget* window)
        : QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window)
    { }
};

QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QComboBox"))
        return new ListInterface(static_cast<QComboBox*>(widget));
    // Reached for a window made of a plain QWidget or a class of ours over it; Qt's own window classes
    // (main windows, dialogs, message boxes) have interfaces of their own before this.
    const Qt::WindowType type = widget->windowType();
    if (className == QLatin1String("QWidget") && widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
        return new WindowInterface(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&programInterfaces);
        return true;
    }();
    (void)installed;
}

void nameForScreenReader(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(name);
}

void announceName(QWidget* widget, const QString& name)
{
    // Qt 6.4 has no announcement of its own; a screen reader hears the changed name. Qt tells of a new name
    // itself; the same name again is told here.
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
        return;
    }
    QAccessibleEvent changed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace zenthar::ui
