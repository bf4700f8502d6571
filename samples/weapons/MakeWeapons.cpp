// Builds the ground weapons file from its readable table: MakeWeapons TABLE OUTPUT.
#include "records/Error.h"
#include "WeaponTable.h"

#include <cstdio>
#include <fstream>
#include <iostream>

using namespace zenthar;

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: MakeWeapons TABLE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw Error("cannot read the table");
        const std::vector<samples::WeaponTableEntry> table = samples::parseWeaponTable(in);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        samples::writeGroundWeaponsFile(table, out);
        out.close();
        if (!out)
            throw Error("cannot write the ground weapons file");
    } catch (const Error& error) {
        std::cerr << argv[1] << ": " << error.message() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
