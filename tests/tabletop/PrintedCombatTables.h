#pragma once

#include <utility>

namespace zenthar::testing {

// The combat tables as the game prints them, line by line: what the tables window shows and what the
// lookups of the code must give.

// The range table as printed: weapon, then the short, medium and long range texts.
struct PrintedRange
{
    const char* weapon;
    const char* shortRange;
    const char* mediumRange;
    const char* longRange;
};

inline constexpr PrintedRange kPrintedRanges[] = {
    {"HEL", "60\"", "", ""},
    {"RFAC/1", "8\"", "12\"", "16\""},
    {"RFAC/2", "12\"", "18\"", "24\""},
    {"HVC/3", "16\"", "24\"", "32\""},
    {"HVC/4", "18\"", "27\"", "36\""},
    {"HVC/5", "20\"", "30\"", "40\""},
    {"HKP/3", "18\"", "30\"", "42\""},
    {"HKP/4", "24\"", "36\"", "48\""},
    {"HKP/5", "30\"", "42\"", "54\""},
    {"MDC/1", "8\"", "16\"", "24\""},
    {"MDC/2", "12\"", "24\"", "36\""},
    {"MDC/3", "24\"", "36\"", "48\""},
    {"MDC/4", "30\"", "42\"", "54\""},
    {"MDC/5", "36\"", "48\"", "60\""},
    {"DFFG/1", "4\"", "8\"", "12\""},
    {"DFFG/2", "6\"", "12\"", "18\""},
    {"DFFG/3", "8\"", "16\"", "24\""},
    {"DFFG/4", "10\"", "20\"", "30\""},
    {"DFFG/5", "12\"", "24\"", "36\""},
    {"SLAM", "12\"", "24\"", "36\""},
    {"GMS/L", "36\"", "", ""},
    {"GMS/H", "48\"", "", ""},
    {"IAVR", "4\"", "", ""},
    {"APSW", "12\"", "", ""},
};

struct PrintedChits
{
    const char* family; // the label on this line, "" for none
    const char* target;
    const char* chits;
};

inline constexpr PrintedChits kPrintedChits[] = {
    {"HEL", "Against ABLATIVE armor", "GREEN chits"},
    {"", "Against all other armor", "RED chits"},
    {"", "Against INFANTRY", "YELLOW"},
    {"RFAC", "At CLOSE range", "RED and YELLOW chits"},
    {"HVC", "At MEDIUM range", "RED chits"},
    {"", "At LONG range", "GREEN chits"},
    {"", "Against INFANTRY", "YELLOW chits"},
    {"HKP", "At CLOSE range", "ALL chits"},
    {"MDC", "At MEDIUM range", "RED and YELLOW chits"},
    {"", "At LONG range", "RED chits"},
    {"", "Against INFANTRY (MDCs)", "YELLOW chits"},
    {"DFFG", "At CLOSE range", "ALL chits at double face value"},
    {"", "At MEDIUM range", "ALL chits at face value"},
    {"", "At LONG range", "ALL chits at half face value"},
    {"", "Against INFANTRY", "RED chits"},
    {"IAVR", "Against REACTIVE armor", "RED chits"},
    {"GMS", "Against all other armor", "RED and YELLOW chits"},
    {"SLAM", "Against INFANTRY (SLAMs)", "YELLOW chits"},
};

// The fire control blocks: the level, then its die at each range, the spaces after a one-digit die as
// printed.
struct PrintedFireControl
{
    const char* level;
    const char* lines[3];
};

inline constexpr PrintedFireControl kPrintedFireControl[] = {
    {"Superior", {"D12 at SHORT range", "D10 at MEDIUM range", "D8   at LONG range"}},
    {"Enhanced", {"D10 at SHORT range", "D8   at MEDIUM range", "D6   at LONG range"}},
    {"Basic", {"D8   at SHORT range", "D6   at MEDIUM range", "D4   at LONG range"}},
};

// Missile guidance: the die, then the level.
inline constexpr std::pair<const char*, const char*> kPrintedGuidance[]
    = {{"D10", "Superior"}, {"D8", "Enhanced"}, {"D6", "Basic"}};

} // namespace zenthar::testing
