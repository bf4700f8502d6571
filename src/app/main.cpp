#include "records/FileSystem.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/MessageSink.h"
#include "shell/windows/PagePrinter.h"
#include "shell/windows/Screenzr.h"
#include "shell/windows/StarshipPicture.h"

#include <QApplication>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    // A delete past the file-size limit reports "Disk full." and leaves the file as it was.
    zenthar::records::letWritesFailPastTheFileSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenthar"));
    QApplication::setApplicationVersion(QStringLiteral("4.40"));
    QApplication::setDesktopFileName(QStringLiteral("zenthar"));
    QApplication::setWindowIcon(zenthar::shell::programIcon());
    // The data card names Arial; where the machine has none, the program's own Liberation Sans stands in.
    if (!zenthar::shell::provideArial())
        qWarning("The faces that stand in for Arial could not be loaded.");

    zenthar::shell::BoxMessageSink messages;
    zenthar::shell::DefaultPagePrinter printer(messages);
    zenthar::shell::TZRScreen screen(messages, printer);
    screen.show();
    return QApplication::exec();
}
