/*
 * Checks the path a drawn slot takes through the chance flow, and the ways a turn started from the
 * menu reaches it. Most tests play a slot in a one-player game with an empty script, so the
 * event's text is still on the screen and can be read row by row. The two that go through fromMenu
 * use two players and a script, and search the presented screens instead, because the turn has
 * passed on by then.
 */
#include <gtest/gtest.h>

#include "chance/try_your_luck.h"
#include "chance_support.h"

namespace tovalind {
namespace {

using testing::ChanceGame;

TEST(ChanceFlow, WealthClassLimitsBelongToTheLowerClass) {
    struct Case {
        float assets;
        float scale;
    };
    // A limit itself still counts as the lower class: 35000 gives 1 and 35000.5 gives 2. Debt
    // moves up as well, from 1 at -20000 to 2 at -20001, but even -1e7 goes no higher.
    for (const Case& c :
         {Case{0, 1}, Case{35000, 1}, Case{35000.5f, 2}, Case{200000, 2}, Case{200001, 3}, Case{500000, 3},
          Case{500001, 4}, Case{-20000, 1}, Case{-20001, 2}, Case{-1e7f, 2}}) {
        EXPECT_EQ(wealthClass(c.assets), c.scale) << c.assets;
    }
}

TEST(ChanceFlow, FrameHeadingAndTheWaitForEnter) {
    ChanceGame t;
    t.state().totalAssets[1] = 250000;
    t.play(12);
    EXPECT_EQ(t.at(1, 1, 3), "╔══");
    EXPECT_EQ(t.line(2), "Kære Anna                  P R Ø V    L Y K K E N");
    EXPECT_EQ(t.state().eventScale, 3.0f);
    // 250000 lies in class 3, and the charge is 1500 for each class.
    EXPECT_EQ(t.line(7), "Det kostede dig kr.  4500");
    EXPECT_EQ(t.at(23, 3, 16), "Tryk Enter/Space");
}

TEST(ChanceFlow, RepeatedSlotBecomesFifteen) {
    struct Case {
        float last;
        float drawn;
        float runs;
    };
    // The slot that ran is what gets remembered, not the one drawn: after 11 and 11 the last event
    // is 15. A repeated 15 stays 15.
    for (const Case& c : {Case{11, 11, 15}, Case{15, 15, 15}, Case{11, 12, 12}, Case{0, 28, 28}}) {
        ChanceGame t;
        t.state().lastEvent = c.last;
        t.play(c.drawn);
        EXPECT_EQ(t.state().eventNumber, c.runs) << c.last << " then " << c.drawn;
        EXPECT_EQ(t.state().lastEvent, c.runs);
    }
}

TEST(ChanceFlow, MisdeedsComeInTurnFromTheSecondRow) {
    ChanceGame t;
    GameState& s = t.state();
    // Set by hand, since misdeedFine is called here without the flow around it. Clearing the
    // screen before each call keeps an earlier fine's text from passing for the new one.
    s.eventScale = 2;
    const auto fine = [&] {
        EventCall call;
        t.machine.screen().clear();
        t.run([&](Game& g) { misdeedFine(g, call); });
    };
    fine();
    EXPECT_EQ(t.line(5), "har snydt i skat.");
    EXPECT_EQ(t.line(7), "Det kostede dig kr.  3000");
    EXPECT_EQ(t.cash(), 100.0f - 3000);
    for (int n = 2; n <= 9; ++n) fine();
    fine();
    EXPECT_EQ(t.line(5), "skød din nabo's hund.");
    fine();
    EXPECT_EQ(t.line(5), "har snydt i skat.");  // the eleventh
    EXPECT_EQ(s.nextMisdeed, 2.0f);
}

TEST(ChanceFlow, EventThatDoesNotFitGivesTheWindfallLetter) {
    ChanceGame t;
    GameState& s = t.state();
    s.totalAssets[1] = 40000;  // class 2
    t.play(19);                // an unemployed player has no salary to cut
    EXPECT_EQ(t.line(4), "Du har netop modtaget et brev hvori der står, at du");
    EXPECT_EQ(t.line(5), "har betalt for meget i skat.");
    EXPECT_EQ(t.line(7), "Beløbet kr. 3000  udbetales kontant");
    EXPECT_EQ(t.cash(), 3100.0f);
    EXPECT_EQ(s.nextWindfall, 2.0f);
    EXPECT_EQ(s.eventHandled, 1.0f);
    EXPECT_EQ(s.monthlyExpenses[1], 500.0f);  // the budget was recomputed

    // The fourth letter is the last, so the counter wraps to 1 instead of reaching 5.
    s.nextWindfall = 4;
    s.cash[1] = 0;
    t.play(13);
    EXPECT_EQ(t.line(5), "har vundet en lille gevinst.");
    EXPECT_EQ(s.nextWindfall, 1.0f);
}

TEST(ChanceFlow, MenuKeyOneIsTheWholeTurn) {
    ChanceGame t("type 1\nenter\n");
    t.newGame(2);
    t.state().clickFreq = 50;
    t.state().clickTicks = 1;
    t.fromMenu();
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_EQ(t.state().actionCount, 1.0f);
    // The slot is left to chance here, so only its range can be checked.
    EXPECT_GE(t.state().lastEvent, 1.0f);
    EXPECT_LE(t.state().lastEvent, 28.0f);
    bool sawHeading = false;
    for (const Screen& screen : t.platform.presented()) {
        sawHeading |= screen.rowText(2).find("Kære Anna                  P R Ø V") != std::string::npos;
    }
    EXPECT_TRUE(sawHeading);
    ASSERT_EQ(t.platform.tones().size(), 1u);
    EXPECT_EQ(t.platform.tones()[0].hertz, 50.0);
}

TEST(ChanceFlow, FifthActionForcesAnEventUnlessTheTurnIsSkipped) {
    for (const float skip : {0.0f, 1.0f}) {
        // The script holds no menu key: with four actions already counted, the event must come by
        // itself. A skipped turn shows no event and sounds no tone, yet still counts as the fifth
        // action and passes to player 2.
        ChanceGame t("enter\n");
        t.newGame(2);
        GameState& s = t.state();
        s.actionCount = 4;
        s.skipTurns[1] = skip;
        s.clickFreq = 50;
        s.clickTicks = 1;
        t.fromMenu();
        bool sawHeading = false;
        for (const Screen& screen : t.platform.presented()) {
            sawHeading |= screen.rowText(2).find("P R Ø V    L Y K K E N") != std::string::npos;
        }
        EXPECT_EQ(sawHeading, skip == 0.0f) << skip;
        EXPECT_EQ(t.platform.tones().size(), skip == 0.0f ? 1u : 0u);
        EXPECT_EQ(s.currentPlayer, 2.0f);
        EXPECT_EQ(s.actionCount, 5.0f);
    }
}

}  // namespace
}  // namespace tovalind
