#pragma once

#include "records/FileSystem.h"
#include "tabletop/Chits.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <string>
#include <utility>
#include <vector>

class QLabel;

namespace zenthar::tabletop {

/// The size of the die faces and chits the program draws.
inline constexpr QSize kDieFaceSize {50, 54};
inline constexpr QSize kChitSize {57, 57};

/// Reads the picture file `fileName`, a name relative to the current directory (found in any letter
/// case), or, when the current directory has none, the one in `programDataFolder` (empty: no second
/// place); the name is looked up on `fileSystem`. Throws PictureFileError, naming `fileName`, when the file
/// is missing or is not a picture.
QPixmap loadPictureFile(
    const std::string& fileName, const std::string& programDataFolder, records::FileSystem& fileSystem);

/// Puts `picture` into `label`, centred; a picture larger than the label is scaled down to fit it.
void showPicture(QLabel* label, const QPixmap& picture);

/// A die face for the sample data folder: pips for 1 to 6, the numeral for 7 to 20.
QImage dieFacePicture(unsigned value);
/// The face the dice roller shows before its first roll: a black numeral 1 on white.
QImage builtInDieFace();

/// A chit for the sample data folder: a coloured chit shows its value in its colour on black; the special
/// chits show a symbol and their word.
QImage chitPicture(const ChitKind& chit);
/// The chit the chit draw shows before its first draw: a green 0 on black, the face of a green chit of
/// value 0.
QImage builtInChit();
/// The kind of chit that picture shows.
const ChitKind& builtInChitKind();

/// Every picture of the sample data folder, by file name: the twenty die faces and the sixteen chits.
std::vector<std::pair<std::string, QImage>> samplePictures();

} // namespace zenthar::tabletop
