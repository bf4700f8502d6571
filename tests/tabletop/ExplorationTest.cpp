/*
 * Checks the exploration rules without a window, against the tables in CampaignReference.h. For a
 * wanted result, findSeed supplies a seed whose reference draws meet the condition; the same seed
 * is then given to Random and explore is run on it. The order of draws is part of what is tested:
 * the fate die comes first and the two discovery dice follow. The lookup functions behind the
 * result are also called directly, at the edges of their ranges too.
 */
#include "tabletop/Exploration.h"

#include "CampaignReference.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zenthar::tabletop;
using namespace zenthar::testing;

TEST(Exploration, EveryFateOfEveryShipType)
{
    // The row number is cast to ShipType below, so the rows of both expected tables must follow
    // the order of the enumeration.
    for (std::size_t ship = 0; ship < std::size(kExpectedFates); ++ship) {
        for (unsigned fate = 1; fate <= 6; ++fate) {
            const std::string where = std::string(kExpectedShipNames[ship]) + ", fate " + std::to_string(fate);
            const std::uint32_t seed = findSeed([&](ReferenceDraws& draws) { return draws.die(6) == fate; });
            ReferenceDraws draws(seed);
            // Steps past the fate die, which findSeed has already matched, so that twoDice reads
            // the discovery dice.
            draws.die(6);
            const unsigned discovery = draws.twoDice();

            Random random;
            random.setSeed(seed);
            const Expedition expedition = explore(static_cast<ShipType>(ship), random);
            EXPECT_EQ(expedition.fate, fate) << where;
            // The discovery sum is compared for each fate, even where the ship is lost or finds
            // nothing and the second line does not use it.
            EXPECT_EQ(expedition.discovery, discovery) << where;
            EXPECT_EQ(random.seed(), draws.seedAfter(0)) << "three draws whatever the outcome: " << where;

            // Fates run from 1 to 6 and the table from 0 to 5, so fate 6 is read at position 5.
            // Any letter other than L or S counts as a discovery.
            switch (kExpectedFates[ship][fate - 1]) {
            case 'L':
                EXPECT_EQ(expedition.outcome, Outcome::Lost) << where;
                EXPECT_EQ(expedition.firstLine, kLostLine) << where;
                EXPECT_EQ(expedition.secondLine, kNothingFoundLine) << where;
                break;
            case 'S':
                EXPECT_EQ(expedition.outcome, Outcome::ReturnsSafely) << where;
                EXPECT_EQ(expedition.firstLine, kReturnsLine) << where;
                EXPECT_EQ(expedition.secondLine, kNothingFoundLine) << where;
                break;
            default:
                EXPECT_EQ(expedition.outcome, Outcome::Discovers) << where;
                EXPECT_EQ(expedition.firstLine, kDiscoversLine) << where;
                EXPECT_EQ(expedition.secondLine, expectedForSum(discovery).discovery) << where;
                break;
            }
            EXPECT_EQ(fateOutcome(static_cast<ShipType>(ship), int(fate)), expedition.outcome) << where;
        }
    }
}

TEST(Exploration, EveryDiscoverySumGivesItsLine)
{
    for (const ExpectedTerritory& line : kExpectedTerritories) {
        // The fate is drawn first, the two discovery dice after it.
        const std::uint32_t seed = findSeed(
            [&](ReferenceDraws& draws) { return draws.die(6) == 6 && draws.twoDice() == unsigned(line.sum); });
        // One seed serves the three ship types because a fate of 6 is a discovery for each of
        // them.
        for (const ShipType ship : {ShipType::CapitalShip, ShipType::Cruiser, ShipType::Escort}) {
            Random random;
            random.setSeed(seed);
            const Expedition expedition = explore(ship, random);
            EXPECT_EQ(expedition.outcome, Outcome::Discovers) << "sum " << line.sum;
            EXPECT_EQ(expedition.firstLine, kDiscoversLine) << "sum " << line.sum;
            EXPECT_EQ(expedition.secondLine, line.discovery) << "sum " << line.sum;
        }
        EXPECT_EQ(discoveryText(line.sum), line.discovery);
    }
}

TEST(Exploration, DiceOutsideTheirRangeAreRefused)
{
    // The values tried lie just outside the accepted ranges: 0 and 7 around a die of 1 to 6, 1 and
    // 13 around a sum of 2 to 12.
    EXPECT_THROW(fateOutcome(ShipType::Escort, 0), std::out_of_range);
    EXPECT_THROW(fateOutcome(ShipType::CapitalShip, 7), std::out_of_range);
    EXPECT_THROW(discoveryText(1), std::out_of_range);
    EXPECT_THROW(discoveryText(13), std::out_of_range);
}
