#include "shell/CommandLine.h"
#include "shell/ProgramData.h"
#include "shell/Version.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/MessageSink.h"
#include "shell/windows/PagePrinter.h"
#include "shell/windows/Screenzr.h"
#include "shell/windows/StarshipPicture.h"

#include <iostream>
#include <QApplication>
#include <QFile>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    // --help and --version answer before Qt is started, so they work where there is no display.
    if (const auto status = zenthar::shell::runCommandLine({argv + 1, argv + argc}, std::cout))
        return std::cout.flush() ? *status : 1;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenthar"));
    QApplication::setApplicationVersion(QString::fromLatin1(zenthar::shell::kProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("org.zenthar.Zenthar"));
    QApplication::setWindowIcon(zenthar::shell::programIcon());
    // The data card names Arial; where the machine has none, the program's own Liberation Sans stands in.
    if (!zenthar::shell::provideArial())
        qWarning("The faces that stand in for Arial could not be loaded.");

    zenthar::shell::BoxMessageSink messages;
    zenthar::shell::DefaultPagePrinter printer(messages);
    zenthar::shell::TZRScreen screen(messages, printer);
    // The game data that came with the program: share/zenthar beside the bin folder (in the build tree, a
    // link to the sample data folder).
    screen.state().ProgramDataFolder
        = zenthar::shell::programDataFolderOf(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    screen.show();
    return QApplication::exec();
}
