// Renders the program icon the windows use into the PNG files of the desktop's icon theme:
// MakeIcons <folder> <size>... writes <folder>/<size>x<size>/apps/zenthar.png for each size.
#include "shell/windows/StarshipPicture.h"

#include <cstdio>
#include <cstdlib>
#include <QDir>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: MakeIcons <folder> <size>...\n");
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "MakeIcons: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + QStringLiteral("/zenthar.png"));
        if (!theme.mkpath(folder) || !zenthar::shell::programIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "MakeIcons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
