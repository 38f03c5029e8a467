#include "games/mini_roulette.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_game.h"
#include "support/pixel_golden.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::typed;
constexpr auto cells = testing::cellText;

struct Spun {
    float cash = 0;
    int result = -1;     // -1: the wheel never stopped
    std::string won;     // row 18 from column 20
    std::string amount;  // row 19 from column 20
    bool textModeAfter = false;
};

Spun spin(float cash, const std::string& script) {
    HeadlessGame t(script);
    t.newGame(1);
    Spun s;
    s.cash = cash;
    t.run([&](Game& g) { miniRoulette(g, s.cash); });
    s.textModeAfter = !t.machine.graphicsMode() && t.machine.screen().width() == kColumns &&
                      t.machine.screen().attribute() == makeAttribute(10, 0, false);
    // The last pixel screen shown, with its result and the call for Enter.
    for (const Screen& screen : t.platform.presented()) {
        if (cells(screen, 22, 20, 10) != "Tryk Enter") continue;
        s.result = std::stoi(cells(screen, 2, 30, 2));
        s.won = cells(screen, 18, 20, 19);
        s.amount = cells(screen, 19, 20, 10);
    }
    return s;
}

TEST(Roulette, PaysOnResultsZeroAndTwentyFour) {
    struct Case {
        const char* bet;
        float on0;
        float on24;
    };
    const Case cases[] = {
        {"0", 25, 0}, {"24", 0, 25}, {"1", 0, 0},  {"23", 0, 0}, {"S", 2, 2},  {"R", 0, 0},
        {"K1", 0, 0}, {"K2", 0, 0},  {"K3", 0, 3}, {"L1", 0, 0}, {"L7", 0, 0}, {"L8", 0, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rouletteFactor(c.bet, 0), c.on0) << c.bet;
        EXPECT_EQ(rouletteFactor(c.bet, 24), c.on24) << c.bet;
    }
    EXPECT_EQ(rouletteFactor("L3", 7), 8);
    EXPECT_EQ(rouletteFactor("K2", 14), 3);
}

TEST(Roulette, TheBetNames) {
    for (const char* bet : {"0", "9", "10", "24", "K1", "K3", "L1", "L8", "R", "S"})
        EXPECT_TRUE(isRouletteBet(bet)) << bet;
    for (const char* bet :
         {"", "25", "-1", "00", "07", "1.0", "K", "K0", "K4", "L0", "L9", "L10", "RS", "k2", " R"}) {
        EXPECT_FALSE(isRouletteBet(bet)) << bet;
    }
}

TEST(Roulette, RedIsOddAndBlackEvenOnTheTableAsInThePayout) {
    HeadlessGame t;
    t.newGame(1);
    float cash = 1000;
    t.run([&](Game& g) { miniRoulette(g, cash); });
    const FrameBuffer& fb = t.machine.pixels();
    for (int n = 1; n <= 24; ++n) {
        const int k = (n - 1) / 3;
        const int c = (n - 1) % 3;
        const bool red = fb.pixel(37 * c + 33, 37 + 16 * k) == 2;
        EXPECT_EQ(red, n % 2 == 1) << n;
        EXPECT_EQ(rouletteFactor("R", n) > 0, red) << n;
        EXPECT_EQ(rouletteFactor("S", n) > 0, !red) << n;
    }
    EXPECT_EQ(fb.pixel(100, 25), 3) << "0 has its own cell";
    EXPECT_GT(rouletteFactor("S", 0), 0) << "0 counts as black";
}

TEST(Roulette, StakesAndBetsOutsideTheirListsAreAskedAgain) {
    HeadlessGame t(typed("200") + typed("5000") + typed("abc") + typed("1e39") + typed("500") + typed("25") +
                   typed("L9") + typed(""));
    t.newGame(1);
    float cash = 4000;
    t.run([&](Game& g) { miniRoulette(g, cash); });
    EXPECT_EQ(cash, 3500);
    EXPECT_EQ(t.at(15, 20, 20), "kr. ? 500           ");
    EXPECT_EQ(t.at(16, 20, 20), "Vinder ?            ") << "refused bets are wiped";
    EXPECT_EQ(t.at(18, 20, 20), std::string(20, ' '));

    const Spun k2 = spin(4000, typed("500") + typed("k2") + "enter\n");
    ASSERT_GE(k2.result, 0) << "k2 is taken as K2";
    const bool wins = k2.result % 3 == 2;
    EXPECT_EQ(k2.cash, wins ? 3500 + 1500 + 500 : 3500);
    EXPECT_EQ(k2.won, wins ? "Tillykke. Du vandt " : "Du vandt ikke noget");
    EXPECT_TRUE(k2.textModeAfter);
}

TEST(Roulette, AWinOnRedWithStakeHundredShowsTwoHundredAndAddsThreeHundred) {
    // The clock decides the result: start the spin a tick later until it stops on red.
    Spun red;
    for (int ticks = 0; ticks < 40 && red.result % 2 != 1; ++ticks) {
        red = spin(5000, "wait " + std::to_string(ticks / 18.2 + 0.001) + "\n" + typed("5000") + typed("r") +
                             "enter\n");
    }
    ASSERT_EQ(red.result % 2, 1);
    EXPECT_EQ(red.won, "Tillykke. Du vandt ");
    EXPECT_EQ(red.amount, "kr. 10000 ");
    EXPECT_EQ(red.cash, 15000) << "the whole cash was at stake";

    const Spun hundred =
        spin(1000, "wait " + std::to_string(0.001) + "\n" + typed("100") + typed("R") + "enter\n");
    if (hundred.result % 2 == 1) {
        EXPECT_EQ(hundred.amount, "kr. 200   ");
        EXPECT_EQ(hundred.cash, 1200);
    } else {
        EXPECT_EQ(hundred.won, "Du vandt ikke noget");
        EXPECT_EQ(hundred.cash, 900);
    }
}

TEST(Roulette, TheSpinTakesThirtyToFortyNineStepsOfAboutATenthOfASecond) {
    HeadlessGame t(typed("100") + typed("S"));
    t.newGame(1);
    float cash = 1000;
    t.run([&](Game& g) { miniRoulette(g, cash); });
    int steps = 0;
    for (double p : t.platform.pauses()) steps += p == 0.11;
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 49);
    EXPECT_EQ(t.platform.tones().size(), 0u);
}

TEST(RouletteGolden, TheTableAsDrawn) {
    HeadlessGame t;
    t.newGame(1);
    float cash = 1000;
    t.run([&](Game& g) { miniRoulette(g, cash); });
    EXPECT_TRUE(t.machine.graphicsMode());
    EXPECT_EQ(t.at(15, 20, 6), "kr. ? ");
    testing::expectMatchesGolden(t.machine.pixels(), "roulette_table");
}

}  // namespace
}  // namespace tovalind
