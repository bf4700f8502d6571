#include "ships/ShipRules.h"

#include <benchmark/benchmark.h>

using namespace zenthar::ships;

namespace {

// A cruiser as players build them: a few weapon lines, a screen, some point defence.
ShipDesign typicalDesign()
{
    ShipDesign d;
    d.Sensors = 1;
    d.Weapons[0] = {2, 3, 2};
    d.Weapons[1] = {3, 3, 1};
    d.Weapons[2] = {12, 1, 2};
    d.Screens = 1;
    d.PDAF = 2;
    d.FireControl = 2;
    d.DamageControl = 2;
    d.Thrust = 4;
    return d;
}

// Everything fitted: ten weapon lines, six fighter groups, every system, a cloaked supership.
ShipDesign largeDesign()
{
    ShipDesign d;
    d.ShipType = 1;
    d.ECM = 2;
    d.Sensors = 2;
    d.Streamlining = 2;
    d.WeaselRating = 3;
    d.FireControl = 6;
    d.DamageControl = 5;
    d.Thrust = 6;
    d.Screens = 3;
    d.Minelayers = 2;
    d.PDAF = 6;
    d.ADAF = 4;
    d.Minesweeper = d.ReflexField = d.Cloak = 1;
    for (std::size_t k = 0; k < d.Fighters.size(); ++k)
        d.Fighters[k] = {static_cast<int>(k % 4) + 1, 1, 1, 1};
    for (std::size_t k = 0; k < d.Weapons.size(); ++k)
        d.Weapons[k] = {static_cast<int>(k) + 2, 3, 4};
    return d;
}

// One full evaluation, as the editor runs after every change: CalculateMass and the CalculateCost it ends
// with.
void Evaluate(benchmark::State& state, const ShipDesign& design)
{
    ShipSheet sheet;
    const OptionalRules options {.OptExtraArmor = true};
    for (auto _ : state) {
        sheet.Design = design;
        CalculateMass(sheet, kHumanRules, options);
        benchmark::DoNotOptimize(sheet.Figures.Cost);
    }
}
BENCHMARK_CAPTURE(Evaluate, typical, typicalDesign());
BENCHMARK_CAPTURE(Evaluate, large, largeDesign());

} // namespace
