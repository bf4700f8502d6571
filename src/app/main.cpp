#include "app/ToolWindows.h"
#include "records/FileSystem.h"
#include "shell/CommandLine.h"
#include "shell/ProgramData.h"
#include "shell/Version.h"
#include "shell/windows/Screenzr.h"
#include "shell/windows/StarshipPicture.h"
#include "ui/Accessibility.h"
#include "ui/Clock.h"
#include "ui/Fonts.h"
#include "ui/MessageSink.h"
#include "ui/PagePrinter.h"
#include "ui/Typing.h"

#include <functional>
#include <iostream>
#include <optional>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QtGlobal>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs an action once, as soon as the event loop is free after the watched window was first painted.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget* window, std::function<void()> action)
        : QObject(window)
        , m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

int main(int argc, char* argv[])
{
    // --help and --version answer before Qt is started, so they work where there is no display.
    if (const auto status = zenthar::shell::runCommandLine({argv + 1, argv + argc}, std::cout))
        return std::cout.flush() ? *status : 1;

    // A delete past the file-size limit reports "Disk full." and leaves the file as it was.
    zenthar::records::letWritesFailPastTheFileSizeLimit();
    QApplication app(argc, argv);
    zenthar::ui::keepCommandKeysFromTyping(app);
    QApplication::setApplicationName(QStringLiteral("Zenthar"));
    QApplication::setApplicationVersion(QString::fromLatin1(zenthar::shell::kProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("org.zenthar.Zenthar"));
    QApplication::setWindowIcon(zenthar::shell::programIcon());
    zenthar::ui::installAccessibleInterfaces();

    zenthar::ui::BoxMessageSink messages;
    zenthar::ui::DefaultPagePrinter printer(messages);
    zenthar::shell::TZRScreen screen(messages, printer, zenthar::records::nativeFileSystem(),
        &zenthar::ui::timeOfDayNow, &zenthar::app::createToolWindow);
    // The game data that came with the program: share/zenthar beside the bin folder (in the build tree, a
    // link to the sample data folder).
    screen.state().ProgramDataFolder
        = zenthar::shell::programDataFolderOf(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    // The data card names Arial; where the machine has none, the program's own Liberation Sans stands in.
    // Only the card draws it, so the faces are loaded once the main window is up: a window that has never
    // been painted takes no clicks, so no card can open before them.
    new AfterFirstPaint(&screen, [] {
        if (!zenthar::ui::provideArial())
            qWarning("The faces that stand in for Arial could not be loaded.");
    });
    screen.show();
    // A file named on the command line (a file manager opening one) opens once the window is up, after the
    // first show has set the selected files to none.
    std::vector<std::string> args;
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        args.push_back(QFile::encodeName(arg).toStdString());
    if (const std::optional<std::string> file = zenthar::shell::documentToOpen(args))
        QTimer::singleShot(0, &screen, [&screen, path = *file] { screen.openDocument(path); });
    return QApplication::exec();
}
