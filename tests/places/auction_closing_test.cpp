/*
 * Checks how an auction is closed and how the bank bids against the players. Bids lie in one
 * array, with the players in the lower slots and the bank in slot 4; closing picks the highest,
 * shows the bill, charges a winning player and clears the bids. Most tests call the closing or a
 * single bidding step directly on a prepared state. Two go through the menu instead, where
 * repeated polls run the count-down to the closing and let the bank raise while a player waits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "places/auction_hall.h"
#include "places/helpers.h"
#include "shell/bookkeeping.h"
#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::stateWhere;
using testing::textAt;

// Day 11 of March with lot 1, the Mazda, and no bids yet; the tests add bids afterwards. Returns
// the game it was given.
HeadlessGame& atTheClosing(HeadlessGame& t, int players = 2) {
    t.newGame(players, 11.0f);
    t.state().month = 3;
    t.state().auctionItem = 1;
    return t;
}

struct PaymentCase {
    const char* name;
    float cash, bank;
    float cashAfter, bankAfter;  // after the negative-cash sweep
    const char* row17;
    const char* row19;
};

// Bid 70000: VAT 15400 and fee 8750 make 94150, paid from cash first, then the bank, then a loan.
TEST(AuctionClosing, WinnerPaysBidVatAndFee) {
    // The fee is an eighth of the bid and the VAT 22 %. In the shortfall 10000 + 50000 covers
    // 60000 of 94150, so 34150 is borrowed and 37565 booked with the 10 %. An account already in
    // debt contributes nothing, so there the whole 94150 is borrowed and 103565 is added to the
    // debt.
    const PaymentCase cases[] = {
        {"cash enough", 100000, 0, 5850, 0, "Anna betalte beløbet.", ""},
        {"cash and bank exactly", 44150, 50000, 0, 0, "Anna betalte beløbet.", ""},
        {"shortfall", 10000, 50000, 0, -37565, "Anna har ikke penge nok !!!",
         "til banken. Lånet er på kr. 34150 + 10 %"},
        {"already in debt", 0, -1000, 0, -1000 - 103565, "Anna har ikke penge nok !!!",
         "til banken. Lånet er på kr. 94150 + 10 %"},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame t;
        atTheClosing(t);
        GameState& s = t.state();
        s.cash[1] = c.cash;
        s.bankBalance[1] = c.bank;
        s.auctionBid[1] = 70000;
        // The bank stays just below Anna, so she wins although it has bid.
        s.auctionBid[4] = 69900;
        AuctionResult result;
        t.run([&](Game& g) { result = closeAuction(g); });
        EXPECT_EQ(result.winner, 1);
        EXPECT_EQ(result.total, 94150.0f);
        EXPECT_EQ(textAt(t, 11, 3, "Budet udgør ...............kr.   70000"),
                  "Budet udgør ...............kr.   70000");
        EXPECT_EQ(textAt(t, 12, 3, "22 % moms .................kr.   15400"),
                  "22 % moms .................kr.   15400");
        EXPECT_EQ(textAt(t, 13, 3, "Salær .....................kr.    8750"),
                  "Salær .....................kr.    8750");
        EXPECT_EQ(textAt(t, 14, 3, "                           ------------"),
                  "                           ------------");
        EXPECT_EQ(textAt(t, 15, 3, "At betale .................kr.   94150"),
                  "At betale .................kr.   94150");
        EXPECT_EQ(textAt(t, 17, 3, c.row17), c.row17);
        // The loan lines are expected just in the cases that give a text for row 19.
        if (*c.row19) {
            EXPECT_EQ(textAt(t, 18, 3, "Derfor optages et lån i banken med 10% i straf-salær"),
                      "Derfor optages et lån i banken med 10% i straf-salær");
            EXPECT_EQ(textAt(t, 19, 3, c.row19), c.row19);
        }
        // The balances are compared after this sweep, which moves negative cash into the bank
        // account. The expected values therefore hold for the two steps together, not for
        // closeAuction alone.
        sweepNegativeCash(s);
        EXPECT_EQ(s.cash[1], c.cashAfter);
        EXPECT_EQ(s.bankBalance[1], c.bankAfter);
        // The bids must be cleared, or they would count in the next auction.
        EXPECT_EQ(s.auctionBid, (std::array<float, 5>{}));
    }
}

TEST(AuctionClosing, TheAnnouncementNamesTheBuyer) {
    HeadlessGame t;
    atTheClosing(t);
    t.state().auctionBid[2] = 70000;
    t.run([](Game& g) { closeAuction(g); });
    EXPECT_EQ(textAt(t, 3, 3, "Kære spillere, velkommen i auktionshallen"),
              "Kære spillere, velkommen i auktionshallen");
    EXPECT_EQ(textAt(t, 5, 3, "Der holdes auktion over en brugt Mazda 626 fra 1985,"),
              "Der holdes auktion over en brugt Mazda 626 fra 1985,");
    EXPECT_EQ(textAt(t, 7, 3, "Katalogprisen er kr.  65000 "), "Katalogprisen er kr.  65000 ");
    EXPECT_EQ(textAt(t, 8, 3, "og højeste bud er kr. 70000 "), "og højeste bud er kr. 70000 ");
    EXPECT_EQ(textAt(t, 9, 3, "Første , Anden, Tredie gang. Solgt til Bo"),
              "Første , Anden, Tredie gang. Solgt til Bo");
    // Each word of the auctioneer, each line of the bill and the payment take their two seconds.
    EXPECT_EQ(t.platform.pauses(), (std::vector<double>(7, 2.0)));
}

struct TieCase {
    std::array<float, 5> bids;
    int winner;
};

// A player who ties with the bank wins, since the bank has the last slot. The third case shows
// that a higher bid still beats a lower slot, and winner 0 means that nobody bid.
TEST(AuctionClosing, EqualBidsGoToTheLowerSlot) {
    const TieCase cases[] = {
        {{0, 0, 70000, 70000, 70000}, 2},
        {{0, 5000, 0, 0, 5000}, 1},
        {{0, 8000, 0, 0, 9000}, 4},
        {{0, 0, 0, 0, 0}, 0},
    };
    for (const TieCase& c : cases) {
        HeadlessGame t;
        atTheClosing(t, 3);
        t.state().auctionBid = c.bids;
        AuctionResult result;
        t.run([&](Game& g) { result = closeAuction(g); });
        EXPECT_EQ(result.winner, c.winner);
    }
}

TEST(AuctionClosing, TheBankAndNobodyPayNothing) {
    HeadlessGame bank;
    atTheClosing(bank);
    bank.state().auctionBid[1] = 70000;
    bank.state().auctionBid[4] = 70500;
    const GameState before = bank.state();
    bank.run([](Game& g) { closeAuction(g); });
    // The bank's bill is shown like a player's. For 70500 it comes to 70500 + 15510 + 8812.5 =
    // 94822.5, shown without the half krone.
    EXPECT_EQ(textAt(bank, 9, 3, "Første , Anden, Tredie gang. Solgt til Tovalindbanken"),
              "Første , Anden, Tredie gang. Solgt til Tovalindbanken");
    EXPECT_EQ(textAt(bank, 15, 3, "At betale .................kr.   94822"),
              "At betale .................kr.   94822");
    // Row 17 would tell who paid; it stays blank because no money moves when the bank wins.
    EXPECT_EQ(bank.at(17, 3, 20), std::string(20, ' '));
    EXPECT_EQ(bank.state().cash, before.cash);
    EXPECT_EQ(bank.state().bankBalance, before.bankBalance);

    HeadlessGame nobody;
    atTheClosing(nobody);
    // Filled with values that cannot be right, so the 0 below must come from closeAuction and not
    // from a default.
    AuctionResult result{9, 9};
    nobody.run([&](Game& g) { result = closeAuction(g); });
    EXPECT_EQ(result.winner, 0);
    EXPECT_EQ(textAt(nobody, 9, 3, "Der var ingen, der ville byde."), "Der var ingen, der ville byde.");
    EXPECT_TRUE(nobody.platform.pauses().empty());
}

struct CycleCase {
    const char* name;
    std::array<float, 5> bids;
    float annasCar, bosCar;
};

// The count-down set by the calendar closes the auction on the third poll, on Bo's menu.
TEST(AuctionClosing, TheTurnCycleRecordsTheItemAndKeepsTheTurn) {
    // The car is recorded at the full 94150 that was paid, not at the bid of 70000.
    const CycleCase cases[] = {
        {"Anna wins", {0, 70000, 0, 0, 69900}, 94150, 0},
        {"the bank wins", {0, 70000, 0, 0, 70500}, 0, 0},
        {"nobody bid", {0, 0, 0, 0, 0}, 0, 0},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame t("wait 1\nscreen\nenter\n");
        atTheClosing(t);
        GameState& s = t.state();
        // Bo is at the menu while Anna wins, so the car must go to the highest bidder and not to
        // the player whose turn it is.
        s.currentPlayer = 2;
        s.cash[1] = 10000;
        s.bankBalance[1] = 50000;
        s.itemValue[1][2] = 5000;  // the carpet, won before
        s.auctionBid = c.bids;
        s.outsideBidCount = 3;
        s.groupAuctionState = 1;
        t.fromMenu();
        EXPECT_EQ(s.itemValue[1][1], c.annasCar);
        EXPECT_EQ(s.itemValue[2][1], c.bosCar);
        EXPECT_EQ(s.itemValue[1][2], 5000.0f);
        EXPECT_EQ(s.groupAuctionState, 0.0f);
        EXPECT_EQ(s.outsideBidCount, 0.0f);
        EXPECT_EQ(s.currentPlayer, 2.0f);
        // The closing counts as one action even when nobody bid.
        EXPECT_EQ(s.actionCount, 1.0f);
        EXPECT_EQ(textAt(t, 2, 3, "Det er nu Bo's tur"),
                  "Det er nu Bo's tur");  // the menu again, for the same player
        if (c.annasCar > 0) {
            EXPECT_EQ(s.cash[1], 0.0f);  // swept into the bank at once
            // The same sum as in the shortfall case above: 34150 borrowed plus 10 %.
            EXPECT_EQ(s.bankBalance[1], -37565.0f);
        } else {
            EXPECT_EQ(s.cash[1], 10000.0f);
            EXPECT_EQ(s.bankBalance[1], 50000.0f);
        }
    }
}

// Runs one bidding step on a fresh game, outside the menu loop, and returns the bank's slot. That
// is 0 if the bank did not bid, because the slot starts empty.
float outsideBidAfter(float highest, float actionCount, float outsideBids, std::uint32_t generator) {
    HeadlessGame t;
    t.newGame(2);
    GameState& s = t.state();
    s.auctionBid[1] = highest;
    s.actionCount = actionCount;
    s.outsideBidCount = outsideBids;
    t.machine.random().setState(generator);
    outsideBidStep(t.game);
    return s.auctionBid[4];
}

// The bank raises by 300-3700, to the hundred below, plus 100.
TEST(OutsideBidder, RaisesOnlyAtItsCountsAndOnTheToss) {
    // The step draws the toss first and the size of the raise second, so the state must satisfy
    // both in that order. k runs from 0 to 34 and stands for a raise of 300 + 100 * k.
    const auto tossAndRaise = [](int k) {
        return stateWhere([k](Random& r) { return r.next() > 0.5f && std::floor(35.0f * r.next()) == k; });
    };
    const std::uint32_t smallest = tossAndRaise(0);
    const std::uint32_t largest = tossAndRaise(34);
    const std::uint32_t lostToss = stateWhere([](Random& r) { return r.next() <= 0.5f; });

    // 70123 + 300 = 70423, down to 70400, plus 100 is 70500. The largest raise gives 73823, then
    // 73800 and 73900.
    EXPECT_EQ(outsideBidAfter(70123, 2, 0, smallest), 70500.0f);
    EXPECT_EQ(outsideBidAfter(70123, 4, 3, largest), 73900.0f);
    EXPECT_EQ(outsideBidAfter(70000, 6, 0, smallest), 70400.0f);
    for (float count : {1.0f, 3.0f, 5.0f, 7.0f}) EXPECT_EQ(outsideBidAfter(70123, count, 0, smallest), 0.0f);
    // Four outside bids are the limit; with three behind it, the bank still raised above.
    EXPECT_EQ(outsideBidAfter(70123, 2, 4, smallest), 0.0f);
    EXPECT_EQ(outsideBidAfter(70123, 2, 0, lostToss), 0.0f);
    EXPECT_EQ(outsideBidAfter(0, 2, 0, smallest), 0.0f);
}

TEST(OutsideBidder, TossesEvenWhenNobodyHasBid) {
    HeadlessGame t;
    t.newGame(2);
    t.state().actionCount = 2;
    t.machine.random().setState(12345);
    outsideBidStep(t.game);
    Random expected;
    expected.setState(12345);
    expected.next();
    // Exactly one number must be drawn even without a bid to beat. Checking for a bid before the
    // toss would shift the random numbers that follow.
    EXPECT_EQ(t.machine.random().state(), expected.state());
    EXPECT_EQ(t.state().auctionBid[4], 0.0f);
}

TEST(OutsideBidder, MakesItsFourRaisesWhileTheMenuWaits) {
    // Anna's bid is one action; Bo's menu then polls at the count of 2.
    HeadlessGame t("type 7\ntype j\ntype 70\nenter\nenter\nwait 10\ntype x\n");
    t.newGame(2, 5.0f);
    t.state().month = 3;
    t.fromMenu();
    const GameState& s = t.state();
    EXPECT_EQ(s.outsideBidCount, 4.0f);
    // Anna's bid is a whole hundred, so a raise adds between 400 and 3800. As her bid stays at
    // 70000, the bank goes on topping its own.
    EXPECT_GE(s.auctionBid[4], 70000.0f + 4 * 400);
    EXPECT_LE(s.auctionBid[4], 70000.0f + 4 * 3800);
    EXPECT_EQ(std::fmod(s.auctionBid[4], 100.0f), 0.0f);
    EXPECT_EQ(s.auctionBid[1], 70000.0f);
}

}  // namespace
}  // namespace tovalind
