/*
 * Checks the random number generator against arithmetic done here, against a few values worked out
 * by hand, and at its edges. Both the value drawn and the seed left behind are compared, since
 * later draws depend on the seed.
 */
#include "tabletop/Random.h"

#include <gtest/gtest.h>

using zenthar::tabletop::Random;

TEST(Random, DrawsFollowTheGeneratorFormula)
{
    // Computed independently here with 64-bit arithmetic: seed := (seed * 134775813 + 1) mod 2^32, and a
    // draw below n is floor(seed * n / 2^32).
    for (const std::uint32_t start : {0u, 1u, 0xFFFFFFFFu, 0x12345678u}) {
        Random random;
        random.setSeed(start);
        std::uint64_t seed = start;
        for (int i = 0; i < 1000; ++i) {
            // Begins with the largest 16-bit range, then climbs from 65 at the second draw to
            // 65471 at the last.
            const auto n = static_cast<std::uint16_t>(i == 0 ? 65535 : i * 65537 / 1000);
            seed = (seed * 134775813ull + 1ull) % 4294967296ull;
            const std::uint64_t expected = seed * n / 4294967296ull;
            // Stops at the first difference.
            ASSERT_EQ(random.below(n), expected) << "start " << start << " draw " << i;
            ASSERT_EQ(random.seed(), seed);
        }
    }
}

TEST(Random, FirstValuesForSeedZero)
{
    // No seed is set, so a new Random has to start at 0.
    Random random;
    // seed 1, then 134775814, then 134775813 * 134775814 + 1 mod 2^32 = 3698175007.
    EXPECT_EQ(random.dieRoll(6), 1); // floor(1 * 6 / 2^32) + 1
    EXPECT_EQ(random.dieRoll(6), 1); // floor(134775814 * 6 / 2^32) = 0
    EXPECT_EQ(random.seed(), 134775814u);
    EXPECT_EQ(random.below(100), 86); // floor(3698175007 * 100 / 2^32) = 86
}

TEST(Random, DieOfNoSidesShowsOneAndStillAdvances)
{
    Random random;
    random.setSeed(99);
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.dieRoll(0), 1);
    EXPECT_NE(random.seed(), 99u);
}

// For the first time the words are 3373 and 1881, and 1881 * 65536 + 3373 gives 123276589.
TEST(Random, SeedFromTimeOfDay)
{
    // 13:45:07.89 -> low word 13 * 256 + 45, high word 7 * 256 + 89.
    EXPECT_EQ(Random::seedFromTime(13, 45, 7, 89), (7u * 256 + 89) << 16 | (13u * 256 + 45));
    EXPECT_EQ(Random::seedFromTime(0, 0, 0, 0), 0u);
}
