#include "economy/share_jolt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

struct Interval {
    float low;
    float high;
};

struct JoltCase {
    float price;  // every company starts here
    float month;
    std::vector<Interval> outcomes;  // each must occur, and nothing else
};

const std::vector<JoltCase> kCases = {
    {100, 6, {{90, 110}}},
    {35, 6, {{25, 45}}},          // 25 and up is left alone
    {10, 6, {{1, 3}, {25, 34}}},  // below 25: crash or reset, even odds
    {10, 3, {{4, 8}, {28, 39}}},  // a crashed price lifted in March
    {900, 6, {{761, 761}}},       // cut back
    {900, 2, {{764, 766}}},       // cut back, then the winter bonus
    // The cut comes before December's lift. Both reseeds fall in one tick, so the lift repeats
    // the draw that chose a jump of -10..+9 and is 5 or more after it: 795, not 790.
    {800, 12, {{761, 770}, {795, 809}}},
};

TEST(ShareJolt, OneCompanyJumpsWithinItsRules) {
    for (const JoltCase& c : kCases) {
        HeadlessGame t;
        t.newGame(1);
        GameState& s = t.state();
        std::vector<float> lowest(c.outcomes.size(), 1e9f), highest(c.outcomes.size(), -1e9f);
        for (int jolt = 0; jolt < 1500; ++jolt) {
            for (int k = 1; k <= kCompanies; ++k) s.sharePrice[k] = c.price;
            shareJolt(t.game, c.month);
            int moved = 0;
            float price = c.price;
            for (int k = 1; k <= kCompanies; ++k) {
                if (s.sharePrice[k] != c.price) {
                    ++moved;
                    price = s.sharePrice[k];
                }
            }
            ASSERT_LE(moved, 1) << "price " << c.price;
            bool allowed = false;
            for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
                if (price >= c.outcomes[i].low && price <= c.outcomes[i].high) {
                    allowed = true;
                    lowest[i] = std::min(lowest[i], price);
                    highest[i] = std::max(highest[i], price);
                }
            }
            ASSERT_TRUE(allowed) << "price " << c.price << " month " << c.month << " became " << price;
            t.machine.pause(0.06);  // the next clock tick reseeds differently
        }
        for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
            EXPECT_EQ(lowest[i], c.outcomes[i].low) << "price " << c.price << " month " << c.month;
            EXPECT_EQ(highest[i], c.outcomes[i].high) << "price " << c.price << " month " << c.month;
        }
    }
}

}  // namespace
}  // namespace tovalind
