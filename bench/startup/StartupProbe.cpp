// A Qt generic plugin that any Qt program loads when QT_QPA_GENERIC_PLUGINS names it ("startupprobe") and
// QT_PLUGIN_PATH holds the folder of its "generic" folder. When the first top-level window has been exposed
// and painted, it writes the CLOCK_MONOTONIC time in nanoseconds to standard output and ends the program at
// once, so that the start-up of two programs is measured the same way without touching either.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWindow>

namespace {

class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || !window || !window->isTopLevel())
            return false;
        // Let the window handle its expose (a widget paints itself into its backing store and flushes it
        // there), then take the time.
        static_cast<QObject*>(window)->event(event); // public as QObject::event
        if (!window->isExposed())
            return true;
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

} // namespace

class StartupProbe : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "StartupProbe.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        auto* watcher = new ExposeWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
        return watcher;
    }
};

#include "StartupProbe.moc"
