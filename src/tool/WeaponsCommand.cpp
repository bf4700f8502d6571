/*
 * Reads a ground weapons file entry by entry and prints its ranges and chits as one table. The
 * arguments are checked before the file is touched, then the rows are gathered whole, and output
 * starts once the last entry has been read.
 */
#include "tool/WeaponsCommand.h"

#include "records/RecordFile.h"
#include "tool/TextOutput.h"
#include "tool/Usage.h"
#include "vehicles/GroundWeapons.h"
#include "vehicles/VehicleRules.h"

namespace zenthar::tool {

using namespace zenthar::vehicles;

namespace {

// The weapon or missile system an entry of the file describes.
std::string entryName(std::uint32_t index)
{
    if (index > kFirstMissileEntry)
        return std::string(kMissiles[index - kFirstMissileEntry].Name);
    return std::string(kWeapons[index].Name);
}

} // namespace

int runWeaponsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return badArguments(err, "weapons", "no FILE given");
    // A lone "-" is no option: it goes on as the file name. With "-x FILE" the unknown option is
    // reported, not the second word.
    if (args[0].starts_with("-") && args[0] != "-")
        return badArguments(err, "weapons", "unknown option '" + args[0] + "'");
    if (args.size() > 1)
        return badArguments(err, "weapons", "one FILE only: '" + args[1] + "' is a second");
    const std::string& file = args[0];

    // Filled before anything is written, so a file error at a late entry leaves `out` empty.
    std::vector<std::vector<std::string>> rows;
    try {
        for (std::uint32_t index = 1; index <= kGroundWeaponEntries; ++index) {
            const GroundWeaponEntry e = readGroundWeapon(index, file);
            rows.push_back({std::to_string(index), entryName(index), e.CloseRange, e.CloseChits, e.MediumRange,
                e.MediumChits, e.LongRange, e.LongChits});
        }
    } catch (const records::FileError& error) {
        return fileError(err, file, error);
    }
    out << shownFileName(file) << ": " << kGroundWeaponEntries << " weapons\n\n";
    writeTable(out, {"Entry", "Weapon", "Close", "Chits", "Medium", "Chits", "Long", "Chits"}, rows,
        {true, false, true, false, true, false, true, false});
    return 0;
}

} // namespace zenthar::tool
