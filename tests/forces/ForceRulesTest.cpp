#include "forces/ForceRules.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace zenthar::forces;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Row numbers of the militia, line and power arrays. The enum is unscoped over std::size_t so that
// a name indexes an array directly; its order must match the arrays' rows, or a case would be
// checked against another row's rate.
enum Row : std::size_t
{
    Assault,
    Rifle,
    APSW,
    AntiAircraft,
    AntiTankBasic,
    AntiTankEnhanced,
    AntiTankSuperior,
    Observer,
    Engineer
};

} // namespace

TEST(ForceRules, InfantryPoints)
{
    struct Case
    {
        const char* force;
        InfantryCounts counts;
        std::int64_t points;
    };
    // Lets a case set just the boxes it is about. The expected points count on every other box of
    // a default-constructed set being 0.
    auto with = [](auto fill) {
        InfantryCounts counts;
        fill(counts);
        return counts;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one line rifle and one power anti-aircraft unit", with([](InfantryCounts& c) {
             // 20 for the line rifle and 115 for the power anti-aircraft unit make 135.
             c.line[Rifle] = 1;
             c.power[AntiAircraft] = 1;
         }),
            135},
        {"three militia rifles", with([](InfantryCounts& c) { c.militia[Rifle] = 3; }), 45},
        {"four militia assault units", with([](InfantryCounts& c) { c.militia[Assault] = 4; }), 60},
        {"two line engineers and a power observer", with([](InfantryCounts& c) {
             // 2 x 70 for the engineers plus 90 for the observer.
             c.line[Engineer] = 2;
             c.power[Observer] = 1;
         }),
            230},
        {"anti-tank of every grade, one of each quality", with([](InfantryCounts& c) {
             // The expected sum runs in the same order as this loop: militia, line and power of
             // one grade, then the next grade.
             for (Row r : {AntiTankBasic, AntiTankEnhanced, AntiTankSuperior}) {
                 c.militia[r] = 1;
                 c.line[r] = 1;
                 c.power[r] = 1;
             }
         }),
            35 + 40 + 60 + 45 + 50 + 70 + 55 + 60 + 80},
        // Militia 410, line 455, power 595.
        {"one unit in every box", with([](InfantryCounts& c) {
             c.militia.fill(1);
             c.line.fill(1);
             c.power.fill(1);
         }),
            1460},
        {"power assault troops do not exist", with([](InfantryCounts& c) { c.power[Assault] = 5; }), 0},
        {"ten APSW teams of each quality", with([](InfantryCounts& c) {
             // 10 x (25 + 30 + 50).
             c.militia[APSW] = 10;
             c.line[APSW] = 10;
             c.power[APSW] = 10;
         }),
            1050},
        // Points past 32 bits stay whole.
        {"the largest count of anti-aircraft militia", with([](InfantryCounts& c) { c.militia[AntiAircraft] = kMax; }),
            std::int64_t {90} * kMax},
        {"twenty million power anti-aircraft units", with([](InfantryCounts& c) {
             // 20,000,000 x 115 is 2,300,000,000, above the 32-bit limit of 2,147,483,647 although
             // the count itself is far below it.
             c.power[AntiAircraft] = 20000000;
         }),
            2300000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(infantryPoints(c.counts), c.points) << c.force;
}

TEST(ForceRules, AmmoPoints)
{
    struct Case
    {
        const char* force;
        AmmoCounts counts;
        std::int64_t points;
    };
    // First index of the artillery array; the shell type is the second.
    enum Size : std::size_t
    {
        Light,
        Medium,
        Heavy
    };
    auto with = [](auto fill) {
        AmmoCounts counts;
        fill(counts);
        return counts;
    };
    // Returns a reference, so that a braced pair assigned to it sets guns and rounds per gun
    // together.
    auto at = [](AmmoCounts& c, Size size, Shell shell) -> Battery& {
        return c.artillery[size][static_cast<std::size_t>(shell)];
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"two light guns with five HEF rounds each", with([&](AmmoCounts& c) {
             at(c, Light, Shell::HEF) = {2, 5};
         }),
            200},
        {"one heavy gun with one MAK round; medium MAK guns without rounds", with([&](AmmoCounts& c) {
             // A battery is worth guns x rounds x rate: 1 x 1 x 40 here, while 7 guns with 0
             // rounds add nothing.
             at(c, Heavy, Shell::MAK) = {1, 1};
             at(c, Medium, Shell::MAK) = {7, 0};
         }),
            40},
        {"rounds without guns", with([&](AmmoCounts& c) {
             at(c, Medium, Shell::HEF) = {0, 9};
         }),
            0},
        {"smoke costs the same for every size", with([&](AmmoCounts& c) {
             // 3 x 4 x 10 is 120 for each size, three times.
             at(c, Light, Shell::SMK) = {3, 4};
             at(c, Medium, Shell::SMK) = {3, 4};
             at(c, Heavy, Shell::SMK) = {3, 4};
         }),
            360},
        {"one gun with one round in every column", with([&](AmmoCounts& c) {
             for (auto& size : c.artillery)
                 size.fill({1, 1});
         }),
            20 + 20 + 10 + 30 + 30 + 10 + 40 + 40 + 10},
        {"one mission of each special munition", with([](AmmoCounts& c) { c.missions.fill(1); }), 1300},
        {"two nuclear missions", with([](AmmoCounts& c) { c.missions[2] = 2; }), 2000},
        {"one of each installation", with([](AmmoCounts& c) { c.installations.fill(1); }), 555},
        {"three command posts and two jumping minefields", with([](AmmoCounts& c) {
             // 3 x 75 plus 2 x 150.
             c.installations[4] = 3;
             c.installations[1] = 2;
         }),
            525},
        {"artillery, missions and installations together", with([&](AmmoCounts& c) {
             at(c, Light, Shell::HEF) = {2, 5};
             c.missions[0] = 1;
             c.installations[0] = 1;
         }),
            380},
        {"a smoke box holding a negative count", with([&](AmmoCounts& c) {
             // -1 x 3 x 10: a negative count is carried through to the points, not clamped to 0.
             at(c, Light, Shell::SMK) = {-1, 3};
         }),
            -30},
        // Points past 32 bits stay whole: 65536 x 65536 is 2^32 rounds.
        {"guns x rounds past 32 bits", with([&](AmmoCounts& c) {
             at(c, Light, Shell::HEF) = {65536, 65536};
         }),
            (std::int64_t {1} << 32) * 20},
        {"guns x rounds x rate past 32 bits", with([&](AmmoCounts& c) {
             // The rounds, 100,000,000, still fit in 32 bits; it is the rate of 40 that takes them
             // past. In the case before, the rounds alone do not fit.
             at(c, Heavy, Shell::HEF) = {100000, 1000};
         }),
            4000000000},
        {"three million nuclear missions", with([&](AmmoCounts& c) { c.missions[2] = 3000000; }), 3000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ammoPoints(c.counts), c.points) << c.force;
}

TEST(ForceRules, LeaderPoints)
{
    struct Case
    {
        const char* force;
        LeaderCounts counts;
        std::int64_t points;
    };
    // The rows are green, blue and orange, the columns ratings 1 to 3. Two green rating-3 leaders
    // at 3 and one orange rating-1 leader at 7 give 13.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one orange rating-1 leader and two green rating-3 leaders", {{{0, 0, 2}, {0, 0, 0}, {1, 0, 0}}}, 13},
        {"one leader of every kind", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}, 45},
        {"five blue rating-2 leaders", {{{0, 0, 0}, {0, 5, 0}, {0, 0, 0}}}, 25},
        {"green leaders of each rating", {{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}}, 5 + 8 + 9},
        {"the largest count of orange rating-1 leaders", {{{0, 0, 0}, {0, 0, 0}, {kMax, 0, 0}}},
            std::int64_t {7} * kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leaderPoints(c.counts), c.points) << c.force;
}

TEST(ForceRules, TotalAddsEveryCategoryWhole)
{
    EXPECT_EQ(totalPoints({}), 0);
    // Vehicle points are hundredths: 1,000.50 vehicle points and 348 of the rest.
    EXPECT_EQ(totalPoints({.vehicles = 100050, .infantry = 135, .ammo = 200, .leaders = 13}), 1348);
    EXPECT_EQ(totalHundredths({.vehicles = 100050, .infantry = 135, .ammo = 200, .leaders = 13}), 134850);
    EXPECT_EQ(totalPoints({.vehicles = 0, .infantry = kMax, .ammo = 1, .leaders = 0}), std::int64_t {kMax} + 1);
    EXPECT_EQ(totalPoints({.vehicles = 0, .infantry = kMin, .ammo = -1, .leaders = 0}), std::int64_t {kMin} - 1);
    // Only sums beyond 64 bits are out of range: reported, never wrapped.
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    EXPECT_THROW(totalPoints({.vehicles = 0, .infantry = kMax64, .ammo = 1, .leaders = 0}), PointsOutOfRange);
    AmmoCounts battery;
    battery.artillery[2][0] = {kMax, kMax}; // 2^62 rounds, at 40 points each
    EXPECT_THROW(ammoPoints(battery), PointsOutOfRange);
}

TEST(ForceRules, EveryCountAtOneAddsUpEveryRate)
{
    // Infantry: militia 410, line 455, power 595. Ammo: the nine rates 210 for a gun with one round of each,
    // missions 1300, installations 555. Leaders: green 12, blue 15, orange 18.
    const CategorySums ones = sumsWithEveryCountAt(1);
    // No count stands behind the vehicle sum, so it stays 0 whatever value the counts are given.
    EXPECT_EQ(ones.vehicles, 0);
    EXPECT_EQ(ones.infantry, 1460);
    EXPECT_EQ(ones.ammo, 210 + 1300 + 555);
    EXPECT_EQ(ones.leaders, 45);
    // Two of everything: twice the points, but four times the rounds.
    const CategorySums twos = sumsWithEveryCountAt(2);
    EXPECT_EQ(twos.infantry, 2920);
    // 840 + 3710: doubling both guns and rounds per gun multiplies the battery term by four.
    EXPECT_EQ(twos.ammo, 4 * 210 + 2 * (1300 + 555));
    EXPECT_EQ(twos.leaders, 90);
}

TEST(ForceRules, LeaderAllowanceIsOnePointPerWhole200)
{
    struct Case
    {
        std::int64_t total;
        std::int64_t allowance;
    };
    // The pairs 199 and 200, and 399 and 400, stand on both sides of a step. For -399 truncation
    // gives -1, where rounding down would give -2.
    const Case cases[] = {
        {0, 0},
        {135, 0},
        {199, 0},
        {200, 1},
        {399, 1},
        {400, 2},
        {65535, 327},
        // Large forces count their whole total, not its low 16 bits (65536 would allow 0, 100000 only 172).
        {65536, 327},
        {100000, 500},
        {kMax, 10737418},
        {3000000000, 15000000}, // three million nuclear missions
        // Negative totals (only a signed count in a smoke box gives one) truncate toward zero.
        {-30, 0},
        {-399, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leaderAllowance(c.total), c.allowance) << "total " << c.total;
}
