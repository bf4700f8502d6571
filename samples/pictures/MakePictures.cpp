// Draws the die faces and chit pictures of the sample data folder into the folder given as the only
// argument, replacing those drawn before. The dice roller and the chit draw read these files by name from
// the current directory, or from the program's data folder, where they are installed.
#include "tabletop/windows/Pictures.h"

#include <cstdio>
#include <QDir>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "MakePictures: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto& [name, picture] : zenthar::tabletop::samplePictures()) {
        const QString path = folder.filePath(QString::fromStdString(name));
        if (!picture.save(path, "BMP")) {
            std::fprintf(stderr, "MakePictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
