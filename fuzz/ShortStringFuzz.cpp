// Short strings and the Windows-1252 code page: any bytes a record holds, and any text a user types.
#include "FuzzCheck.h"
#include "records/ShortString.h"
#include "records/Win1252.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace zenthar::records;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Stored bytes: every byte is one character, and encoding the decoded text gives the bytes back.
    const std::string text = decodeWin1252(bytes);
    zenthar::fuzz::require(encodeWin1252(text) == bytes, "stored bytes survive a decode and an encode");

    // A field of 1 to 256 bytes as a record holds it, the first byte choosing the size.
    const std::size_t fieldSize = std::size_t {data[0]} + 1;
    std::vector<std::uint8_t> field(fieldSize, 0);
    for (std::size_t i = 0; i < fieldSize && i < bytes.size(); ++i)
        field[i] = static_cast<std::uint8_t>(bytes[i]);
    const std::string stored = readShortString(field);
    zenthar::fuzz::require(encodeWin1252(stored).size() <= fieldSize - 1, "a field reads at most its characters");

    // Typed text (any bytes, malformed UTF-8 included) stored in the field reads back as its first characters.
    std::vector<std::uint8_t> written(fieldSize, 0xCC);
    writeShortString(written, bytes);
    const std::string back = readShortString(written);
    zenthar::fuzz::require(written[0] <= fieldSize - 1, "the length byte fits the field");
    zenthar::fuzz::require(back == decodeWin1252(encodeWin1252(bytes, fieldSize - 1)), "a stored name reads back");
    return 0;
}
