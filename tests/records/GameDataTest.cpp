#include "records/GameData.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zenthar::records;
using zenthar::testing::contentsOf;
using zenthar::testing::CurrentDirectory;
using zenthar::testing::TempDir;

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Where a file of the game's data is found, as a player meets it: the folder they chose (the current
// directory) against the program's own data folder. Each file holds the name of its folder, so the test
// tells which one was picked by reading it.
struct LookupCase
{
    const char* what;
    const char* inPlayerFolder; // the file's name there, nullptr: none
    const char* inProgramFolder; // the same for the program's data folder
    const char* expectedFrom; // "player", "program", or nullptr: neither, the bare name comes back
};

const LookupCase kLookups[] = {
    {"only the player's folder holds it", "TK_WPNS.DAT", nullptr, "player"},
    {"only the program's data folder holds it", nullptr, "TK_WPNS.DAT", "program"},
    {"the player's own file wins over the program's", "TK_WPNS.DAT", "TK_WPNS.DAT", "player"},
    {"the player's file in other letter case still wins", "tk_wpns.dat", "TK_WPNS.DAT", "player"},
    {"the program's file in other letter case", nullptr, "Tk_Wpns.Dat", "program"},
    {"neither holds it", nullptr, nullptr, nullptr},
};

TEST(GameDataTest, PlayerFolderFirstThenProgramFolder)
{
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.what);
        TempDir player;
        TempDir program;
        if (c.inPlayerFolder)
            writeFile(player.path() / c.inPlayerFolder, "player");
        if (c.inProgramFolder)
            writeFile(program.path() / c.inProgramFolder, "program");
        CurrentDirectory here(player.path());

        const std::string found = findGameDataFile("TK_WPNS.DAT", program.path().string());
        if (c.expectedFrom)
            EXPECT_EQ(contentsOf(found), c.expectedFrom) << found;
        else
            EXPECT_EQ(found, "TK_WPNS.DAT"); // opening it fails as before: "File not found"
    }
}

TEST(GameDataTest, NoProgramFolderLooksOnlyInThePlayersFolder)
{
    TempDir player;
    CurrentDirectory here(player.path());
    EXPECT_EQ(findGameDataFile("DIE_01.BMP", ""), "DIE_01.BMP");
    writeFile(player.path() / "die_01.bmp", "player");
    EXPECT_EQ(contentsOf(findGameDataFile("DIE_01.BMP", "")), "player");
}

TEST(GameDataTest, ProgramFolderIsTheFirstCandidateThatExists)
{
    // An installed program: PREFIX/bin/zenthar with its data in PREFIX/share/zenthar.
    TempDir prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share" / "zenthar");
    writeFile(prefix.path() / "share" / "notafolder", "");
    const std::string bin = (prefix.path() / "bin").string();

    const std::string expected = (prefix.path() / "share" / "zenthar").string();
    EXPECT_EQ(programDataFolder(bin, {"../share/zenthar", "../../data"}), expected);
    EXPECT_EQ(programDataFolder(bin, {"../share/zenthar/", "../../data"}), expected);
    // A candidate that is missing or is a file is passed over.
    EXPECT_EQ(programDataFolder(bin, {"../lib/zenthar", "../share/notafolder", "../share/zenthar"}), expected);
    EXPECT_EQ(programDataFolder(bin, {"../lib/zenthar"}), "");
    // An absolute candidate stands on its own.
    EXPECT_EQ(programDataFolder(bin, {expected}), expected);
}

} // namespace
