#pragma once

#include <utility>

namespace zenthar::testing {

// The cup as the game describes it: each kind's picture and how many chits of it the cup holds, in the
// order their draw numbers run.
inline constexpr std::pair<const char*, unsigned> kCup[] = {
    {"BOOM.BMP", 5},
    {"MOBILITY.BMP", 7},
    {"SYSDOWNF.BMP", 2},
    {"SYSDOWNT.BMP", 5},
    {"GREEN0.BMP", 3},
    {"GREEN1.BMP", 10},
    {"GREEN2.BMP", 7},
    {"GREEN3.BMP", 5},
    {"RED0.BMP", 5},
    {"RED1.BMP", 20},
    {"RED2.BMP", 15},
    {"RED3.BMP", 10},
    {"YELLOW0.BMP", 3},
    {"YELLOW1.BMP", 10},
    {"YELLOW2.BMP", 7},
    {"YELLOW3.BMP", 5},
};

} // namespace zenthar::testing
