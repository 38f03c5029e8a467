/*
 * Plays the park's games from the main menu and checks the cash afterwards and whose turn it is.
 * The scripts begin with 3, which opens the park, followed by the key of a game or 9 to leave.
 */
#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

TEST(ParkMenu, EachGameEndsTheTurnAndTheRaceChargesItsEntranceAfterwards) {
    struct Case {
        const char* what;
        std::string script;
        float cashAfter;
    };
    const Case cases[] = {
        {"leaving", "type 39\n", 500},
        {"other keys are ignored", "type 3749\n", 500},
        {"tip-3 without a stake", "type 31\ntype 0\nenter\nspace\n", 500},
        {"the race without a bet", "type 33\ntype 0\nenter\n", 475},
    };
    for (const Case& c : cases) {
        HeadlessGame t(c.script + "screen\n");
        t.newGame(2);
        t.state().cash[1] = 500;
        t.fromMenu();
        EXPECT_EQ(t.state().cash[1], c.cashAfter) << c.what;
        EXPECT_EQ(t.at(2, 3, 18), "Det er nu Bo's tur") << c.what;
        EXPECT_FALSE(t.machine.graphicsMode()) << c.what;
    }
}

TEST(ParkMenu, TheRouletteWritesTheCashBackAndTipThreeWaitsForEnterOrSpace) {
    HeadlessGame roulette("type 32\ntype 500\nenter\ntype S\nenter\nenter\n");
    roulette.newGame(2);
    roulette.state().cash[1] = 500;
    roulette.fromMenu();
    const float cash = roulette.state().cash[1];
    // The whole 500 is staked, so the cash ends at 0 after a loss or at three times the stake,
    // 1500, after a win.
    EXPECT_TRUE(cash == 0 || cash == 1500) << cash;
    EXPECT_EQ(roulette.at(2, 3, 18), "Det er nu Bo's tur");

    HeadlessGame tip("type 31\ntype 0\nenter\n");
    tip.newGame(2);
    tip.fromMenu();
    // The script has run out, so the tip game is still waiting at its prompt.
    EXPECT_EQ(tip.at(23, 3, 16), "Tryk Enter/Space");
}

}  // namespace
}  // namespace tovalind
