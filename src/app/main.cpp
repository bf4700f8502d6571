#include "shell/windows/MessageSink.h"
#include "shell/windows/PagePrinter.h"
#include "shell/windows/Screenzr.h"
#include "shell/windows/StarshipPicture.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenthar"));
    QApplication::setApplicationVersion(QStringLiteral("4.40"));
    QApplication::setDesktopFileName(QStringLiteral("zenthar"));
    QApplication::setWindowIcon(zenthar::shell::programIcon());

    zenthar::shell::BoxMessageSink messages;
    zenthar::shell::DefaultPagePrinter printer(messages);
    zenthar::shell::TZRScreen screen(messages, printer);
    screen.show();
    return QApplication::exec();
}
