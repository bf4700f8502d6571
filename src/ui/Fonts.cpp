#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace zenthar::ui {

namespace {

const QString kArial = QStringLiteral("Arial");

// The faces the program draws Arial in: the data card's captions and values (bold), its tables (regular)
// and its title (bold italic).
constexpr const char* kStandInFaces[] = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/LiberationSans-BoldItalic.ttf",
};

// Loads the compiled-in faces once for the life of the program.
bool loadStandInFaces()
{
    static const bool loaded = [] {
        for (const char* face : kStandInFaces) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
            if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kArialStandIn))
                return false;
        }
        return true;
    }();
    return loaded;
}

} // namespace

bool provideArial(const QStringList& installedFamilies)
{
    // Only a family of that name counts, not a face that fontconfig would draw "Arial" with: on a Linux
    // desktop that is whatever sans-serif face it has, DejaVu Sans on most, a twentieth wider than Arial.
    if (installedFamilies.contains(kArial, Qt::CaseInsensitive))
        return true;
    if (!loadStandInFaces())
        return false;
    QFont::insertSubstitution(kArial, QString(kArialStandIn)); // once: Qt keeps a substitute once
    return true;
}

bool provideArial()
{
    return provideArial(QFontDatabase::families());
}

} // namespace zenthar::ui
