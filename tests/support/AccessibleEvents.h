#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <vector>

namespace zenthar::testing {

/// Whether Qt sends accessibility events: only while a screen reader could listen, that is on a platform
/// with an accessibility bridge that is on (on Linux: xcb, an AT-SPI bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
/// as scripts/install-check.sh runs the announcement tests). The bridge comes up a moment after the start.
inline bool screenReaderListening()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return QAccessible::isActive();
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

/// Records the accessibility events a screen reader would be sent while it exists: each change of an
/// object's name, with the name the object's interface gives at that moment. One at a time.
class AccessibleNameChanges
{
public:
    struct Change
    {
        QPointer<QObject> object;
        QString name;
    };

    AccessibleNameChanges()
    {
        instance() = this;
        QAccessible::installUpdateHandler(&record);
    }
    ~AccessibleNameChanges()
    {
        QAccessible::installUpdateHandler(nullptr);
        instance() = nullptr;
    }
    AccessibleNameChanges(const AccessibleNameChanges&) = delete;
    AccessibleNameChanges& operator=(const AccessibleNameChanges&) = delete;

    const std::vector<Change>& changes() const { return m_changes; }
    void clear() { m_changes.clear(); }
    /// The names announced for `object`, in order.
    QStringList namesOf(const QObject* object) const
    {
        QStringList names;
        for (const Change& change : m_changes) {
            if (change.object == object)
                names << change.name;
        }
        return names;
    }

private:
    static AccessibleNameChanges*& instance()
    {
        static AccessibleNameChanges* current = nullptr;
        return current;
    }
    static void record(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::NameChanged || !instance())
            return;
        QAccessibleInterface* node = event->accessibleInterface();
        instance()->m_changes.push_back({event->object(), node ? node->text(QAccessible::Name) : QString()});
    }

    std::vector<Change> m_changes;
};

} // namespace zenthar::testing
