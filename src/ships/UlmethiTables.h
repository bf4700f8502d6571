#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace zenthar::ships {

/// One row of the Ul'Methi design tables: what a ship of a given mass is worth. Ul'Methi ships have no
/// design choices beyond their mass, so power, damage boxes and cost follow from it alone.
struct UlmethiRow
{
    int Mass = 0;
    int Power = 0;
    int Damage = 0;
    int Cost = 0;

    bool operator==(const UlmethiRow&) const = default;
};

/// The row of mass `mass` (0 to 10000): power is mass / 10 and damage mass / 2, both rounded to the
/// nearest whole number (a half to the even neighbour); the cost is 2 x mass x (mass / 10 rounded down)
/// plus a base that falls as that truncated power rises (50 up to 2, 40 for 3 and 4, 30 for 5, none from
/// 6 on). The truncation is the game's: a mass 6 ship shows power 1 but costs as a power 0 ship.
UlmethiRow ulmethiRow(int mass);

/// One page of the tables: a ship class and the even masses it spans.
struct UlmethiPage
{
    std::string_view Name;
    int FirstMass = 0;
    int LastMass = 0;
};

/// Escorts up to mass 18, cruisers up to 36, capital ships up to 98; every even mass from 2 on has a row.
inline constexpr std::array<UlmethiPage, 3> kUlmethiPages {{
    {"Escorts", 2, 18},
    {"Cruisers", 20, 36},
    {"Capital Ships", 38, 98},
}};

/// The masses a page tabulates, in order.
std::vector<int> ulmethiMasses(const UlmethiPage& page);

/// The rows of a page, in mass order.
std::vector<UlmethiRow> ulmethiTable(const UlmethiPage& page);

} // namespace zenthar::ships
