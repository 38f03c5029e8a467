#include "economy/month_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

constexpr int kGold = 0;

struct Range {
    int target;  // company, or kGold
    float low;
    float high;
};

struct MonthCase {
    int month;
    std::vector<Range> moves;
    std::vector<int> factorRows;  // moved by a factor, checked on their own
};

// What each month's paper foretells, as the players read it.
const std::vector<MonthCase> kRows = {
    {1, {{4, 5, 34}, {6, 5, 16}, {kGold, 10, 59}}, {}},
    {2, {{1, 5, 14}, {10, 5, 12}, {6, -6, 5}, {kGold, 10, 59}}, {}},
    {3, {{1, 4, 8}, {10, -9, -2}, {kGold, -40, 9}}, {}},
    {4, {{8, -14, -5}, {kGold, 0, 19}}, {5, 6}},
    {5, {{1, -15, 4}, {8, 4, 8}, {6, 5, 16}, {4, 5, 14}, {kGold, 0, 49}}, {}},
    {6, {{8, 4, 8}, {kGold, -9, 0}}, {9}},
    {7, {{3, 4, 8}, {kGold, -99, 0}}, {}},
    {8, {{3, 4, 8}, {1, 5, 19}, {kGold, -89, 10}}, {}},
    {9, {{5, 5, 14}, {7, -14, -5}, {kGold, 0, 99}}, {}},
    {10, {{1, 5, 14}, {2, 5, 14}, {7, 36, 40}, {8, -9, -5}, {kGold, 0, 49}}, {}},
    {11, {{4, 5, 14}, {5, -14, -5}, {kGold, -39, 10}}, {7}},
    {12, {}, {}},
    {0, {}, {}},
};

class MonthTable : public ::testing::Test {
protected:
    void SetUp() override {
        t.newGame(3);
        for (int k = 1; k <= kCompanies; ++k) t.state().sharePrice[k] = 500;
        t.state().goldPrice = 1000;
    }
    // How far each company (and gold, at 0) moved in one application from the given generator state.
    std::array<float, kCompanies + 1> apply(int month, std::uint32_t seed) {
        GameState& s = t.state();
        const GameState before = s;
        t.machine.random().setState(seed);
        applyMonthTable(t.game, static_cast<float>(month));
        std::array<float, kCompanies + 1> moves{};
        for (int k = 1; k <= kCompanies; ++k) moves[k] = s.sharePrice[k] - before.sharePrice[k];
        moves[kGold] = s.goldPrice - before.goldPrice;
        s = before;
        return moves;
    }
    HeadlessGame t;
};

TEST_F(MonthTable, EveryRowMovesWhatItsPaperSaysOverItsWholeRange) {
    for (const MonthCase& row : kRows) {
        std::array<float, kCompanies + 1> lowest, highest;
        lowest.fill(1e9f);
        highest.fill(-1e9f);
        for (std::uint32_t seed = 1; seed < 3000; ++seed) {
            const auto moves = apply(row.month, seed * 5501u);
            for (int k = 0; k <= kCompanies; ++k) {
                lowest[k] = std::min(lowest[k], moves[k]);
                highest[k] = std::max(highest[k], moves[k]);
            }
        }
        for (int k = 0; k <= kCompanies; ++k) {
            const auto named = std::find_if(row.moves.begin(), row.moves.end(),
                                            [&](const Range& r) { return r.target == k; });
            if (named != row.moves.end()) {
                EXPECT_EQ(lowest[k], named->low) << "month " << row.month << ", target " << k;
                EXPECT_EQ(highest[k], named->high) << "month " << row.month << ", target " << k;
            } else if (std::count(row.factorRows.begin(), row.factorRows.end(), k) == 0) {
                EXPECT_EQ(lowest[k], 0.0f) << "month " << row.month << " moved " << k;
                EXPECT_EQ(highest[k], 0.0f) << "month " << row.month << " moved " << k;
            }
        }
    }
}

TEST_F(MonthTable, FactorRowsTakeTheFloorOfTheProductOrQuotient) {
    GameState& s = t.state();
    s.sharePrice[5] = 265;
    s.sharePrice[6] = 313;
    s.sharePrice[9] = 67;
    s.sharePrice[7] = 77;
    applyMonthTable(t.game, 4);
    EXPECT_EQ(s.sharePrice[5], 251.0f);  // 251.75
    EXPECT_EQ(s.sharePrice[6], 247.0f);  // 247.27
    applyMonthTable(t.game, 6);
    EXPECT_EQ(s.sharePrice[9], 39.0f);  // 39.41
    applyMonthTable(t.game, 6);
    EXPECT_EQ(s.sharePrice[9], 22.0f);  // twice in a month: 22.94
    applyMonthTable(t.game, 11);
    EXPECT_EQ(s.sharePrice[7], 34.0f);  // 34.22
}

TEST_F(MonthTable, JulyRaisesEveryBreweryDriverInEverySlot) {
    GameState& s = t.state();
    s.job = {0, 6, 2, 6};
    s.monthlySalary = {0, 14611, 14367, 1000};
    applyMonthTable(t.game, 7);
    EXPECT_EQ(s.monthlySalary[1], 16072.0f);
    EXPECT_EQ(s.monthlySalary[2], 14367.0f);
    EXPECT_EQ(s.monthlySalary[3], 1100.0f);
    applyMonthTable(t.game, 8);
    EXPECT_EQ(s.monthlySalary[1], 16072.0f);  // only July's paper promised it
}

TEST_F(MonthTable, DrawsAreTakenInTheOrderOfTheRow) {
    GameState& s = t.state();
    Random probe;
    probe.setState(777);
    const float r1 = probe.next(), r2 = probe.next(), r3 = probe.next();
    t.machine.random().setState(777);
    applyMonthTable(t.game, 1);
    EXPECT_EQ(s.sharePrice[4], 500.0f + std::floor(30.0f * r1) + 5.0f);
    EXPECT_EQ(s.sharePrice[6], 500.0f + std::floor(12.0f * r2) + 5.0f);
    EXPECT_EQ(s.goldPrice, 1000.0f + std::floor(50.0f * r3) + 10.0f);
}

TEST_F(MonthTable, APriceNeverFallsBelowOne) {
    GameState& s = t.state();
    s.sharePrice[7] = 3;  // Kanal 2 falls 5..14 in the month after September
    applyMonthTable(t.game, 9);
    EXPECT_EQ(s.sharePrice[7], 1.0f);
    s.sharePrice[9] = 1;  // Tuborg over 1.7 would be 0
    applyMonthTable(t.game, 6);
    EXPECT_EQ(s.sharePrice[9], 1.0f);
}

}  // namespace
}  // namespace tovalind
