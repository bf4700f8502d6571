#pragma once

#include "records/Error.h"

#include <string>

namespace zenthar::tabletop {

/// A die or chit picture file that is missing or cannot be read as a picture. The message names the file
/// as it was asked for: "Cannot open file DIE_04.BMP".
class PictureFileError : public Error
{
public:
    explicit PictureFileError(const std::string& fileName)
        : Error("Cannot open file " + fileName)
        , m_fileName(fileName)
    { }
    const std::string& fileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

} // namespace zenthar::tabletop
