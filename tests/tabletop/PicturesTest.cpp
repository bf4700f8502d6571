/*
 * Checks the die and chit pictures, both those drawn in code and those read from bitmap files.
 * Each sample picture is saved under its own name and read back through loadPictureFile, and the
 * result must match pixel for pixel. The built-in pictures are judged by size and by counting
 * pixels of certain colours. The last test covers the error for a file that cannot be read as a
 * picture.
 */
#include "tabletop/windows/Pictures.h"

#include "support/TempDir.h"
#include "tabletop/Dice.h"
#include "tabletop/PictureFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <set>

using namespace zenthar::tabletop;
using namespace zenthar::testing;

namespace {

// The test is a plain function pointer, so a lambda passed here must not capture anything.
int countPixels(const QImage& image, bool (*matches)(QColor))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(Pictures, TheSampleFolderHasEveryFaceAndChitTheWindowsRead)
{
    // Order matters: samplePictures must give the faces 1 to 20 first and then the chits in the
    // order of kChitKinds.
    std::vector<std::string> expected;
    for (unsigned value = 1; value <= 20; ++value)
        expected.push_back(dieFaceFileName(value));
    for (const ChitKind& chit : kChitKinds)
        expected.push_back(chit.picture);

    TempDir folder;
    CurrentDirectory inFolder(folder.path());
    std::vector<std::string> names;
    std::set<QByteArray> distinct;
    for (const auto& [name, picture] : samplePictures()) {
        names.push_back(name);
        EXPECT_EQ(picture.size(), name.starts_with("DIE_") ? QSize(50, 54) : QSize(57, 57)) << name;
        // Keeps a copy of the raw pixels, and a set drops repeats, so its size equals the number
        // of names only if no two pictures match.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        // Written as a bitmap and read back by the windows' loader, it is the same picture.
        ASSERT_TRUE(picture.save(QString::fromStdString(name), "BMP"));
        EXPECT_EQ(loadPictureFile(name, {}, zenthar::records::nativeFileSystem())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32),
            picture)
            << name;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(distinct.size(), names.size()) << "every picture looks different";
}

TEST(Pictures, BuiltInFacesAreABlackOneOnWhiteAndAGreenZeroOnBlack)
{
    const QImage die = builtInDieFace();
    EXPECT_EQ(die.size(), QSize(50, 54));
    const int white = countPixels(die, [](QColor c) { return c.lightness() > 240; });
    const int black = countPixels(die, [](QColor c) { return c.lightness() < 20; });
    // More than half of the 50 by 54 pixels, 1350, must be nearly white.
    EXPECT_GT(white, die.width() * die.height() / 2);
    EXPECT_GT(black, 40); // the numeral
    EXPECT_NE(die, dieFacePicture(2));

    const QImage chit = builtInChit();
    EXPECT_EQ(chit.size(), QSize(57, 57));
    // Position 4 in the list of kinds is the green 0, as it is in kCup.
    EXPECT_EQ(chit, chitPicture(kChitKinds[4])) << "the face of the green 0 chit";
    EXPECT_GT(countPixels(chit, [](QColor c) { return c.lightness() < 10; }), chit.width() * chit.height() / 2);
    // Looks for clearly green pixels, which make up the numeral.
    EXPECT_GT(countPixels(chit, [](QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; }), 80);
}

TEST(Pictures, AFileThatIsMissingOrNoPictureCannotBeOpened)
{
    TempDir folder;
    CurrentDirectory inFolder(folder.path());
    // RED1.BMP exists but holds text, while RED2.BMP is not created at all; both must end in the
    // same error.
    QFile text(QStringLiteral("RED1.BMP"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    for (const char* name : {"RED1.BMP", "RED2.BMP"}) {
        try {
            loadPictureFile(name, {}, zenthar::records::nativeFileSystem());
            // Reached only if loading did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << name << " was opened";
        } catch (const PictureFileError& error) {
            // The error's own text has no full stop, unlike the message the windows show.
            EXPECT_EQ(error.message(), std::string("Cannot open file ") + name);
        }
    }
}
