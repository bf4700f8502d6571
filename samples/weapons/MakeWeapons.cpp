// Builds the ground weapons file from its readable table: MakeWeapons TABLE OUTPUT.
#include "SourceText.h"
#include "WeaponTable.h"

using namespace zenthar;

int main(int argc, char* argv[])
{
    return samples::generateSampleFile(argc, argv, [](std::istream& in, std::ostream& out) {
        samples::writeGroundWeaponsFile(samples::parseWeaponTable(in), out);
    });
}
