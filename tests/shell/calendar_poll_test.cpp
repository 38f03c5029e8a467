#include <gtest/gtest.h>

#include <cmath>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

TEST(CalendarPoll, StepsOncePastTheThresholdAndStillActsOnTheKeyItRead) {
    HeadlessGame t("ahead A\n");
    t.newGame(1);
    t.state().actionCount = 11;     // past any threshold for one player (5-10)
    t.platform.waitForKeyOrTick();  // the key is in the buffer before the first poll
    t.fromMenu();
    const GameState& s = t.state();
    EXPECT_EQ(s.phase, 1.0f);
    EXPECT_EQ(s.actionCount, 1.0f);  // zero after the step, then the "A"
    EXPECT_EQ(s.bankBalance[1], -50.0f);
    ASSERT_GE(t.platform.pauses().size(), 1u);
    EXPECT_EQ(t.platform.pauses().front(), 2.0);
    bool sawStep = false;  // on the menu, before the status screen
    for (const Screen& screen : t.platform.presented()) {
        sawStep |= screen.rowText(21).find("Nu er Januar snart slut !") != std::string::npos &&
                   screen.rowText(2).find("Det er nu Anna's tur") != std::string::npos;
    }
    EXPECT_TRUE(sawStep);
    EXPECT_EQ(t.at(2, 3, 14), "Spiller-status");
}

TEST(CalendarPoll, TwentyKeysTypedAheadAreThrownAway) {
    // The poll that steps reads the "x"; twenty "B"s go unread, the "D" after them is acted on.
    HeadlessGame t("ahead x" + std::string(20, 'B') + "D\n");
    t.newGame(1);
    t.state().actionCount = 11;
    t.platform.waitForKeyOrTick();
    t.fromMenu();
    EXPECT_EQ(t.state().bankBalance[1], -10.0f);  // the economy status, and no newspaper bought
    EXPECT_EQ(t.at(2, 3, 15), "Status for Anna");
}

TEST(CalendarPoll, NeverStepsAtOrBelowTheLowestThreshold) {
    HeadlessGame t("wait 30\n");
    t.newGame(3);
    t.state().actionCount = 15;  // three players step only past 15
    t.fromMenu();
    EXPECT_EQ(t.state().phase, 0.0f);
    EXPECT_EQ(t.state().actionCount, 15.0f);
}

TEST(CalendarPoll, JoltAtTheThirdAndEighthAction) {
    for (float count : {2.0f, 3.0f, 8.0f}) {
        HeadlessGame t;
        t.newGame(1);
        GameState& s = t.state();
        for (int k = 1; k <= kCompanies; ++k) s.sharePrice[k] = 10;  // any jolt moves a price this low
        s.actionCount = count;
        t.fromMenu();
        int moved = 0;
        for (int k = 1; k <= kCompanies; ++k) moved += s.sharePrice[k] != 10.0f;
        EXPECT_EQ(moved, count == 2.0f ? 0 : 1) << count;
    }
}

TEST(CalendarPoll, TheBankRaisesFourTimesWithinOneTickAsTheRestlessLoopDid) {
    // A poll that changed something is repeated at once, so its draws repeat too: four equal raises.
    for (const char* start : {"10:00:00.00", "11:11:11.11", "23:59:00.00"}) {
        HeadlessGame t(std::string("start 2000-03-05 ") + start + "\nwait 5\ntype x\n");
        t.newGame(2, 5.0f);
        GameState& s = t.state();
        s.month = 3;
        s.auctionBid[1] = 70000;
        s.actionCount = 1;  // the first poll counts 2
        t.fromMenu();
        EXPECT_EQ(s.outsideBidCount, 4.0f) << start;
        const float raised = s.auctionBid[4] - 70000.0f;
        EXPECT_EQ(std::fmod(raised, 400.0f), 0.0f) << start << ": " << raised;
        EXPECT_GE(raised / 4, 400.0f) << start;
        EXPECT_LE(raised / 4, 3800.0f) << start;
    }
}

}  // namespace
}  // namespace tovalind
