/*
 * Checks which bids an auction hall accepts, what it says to the player, and on which days the
 * menu lets a player in. Most tests call the visit directly on a prepared March auction and read
 * the final screen. Those that start from the menu look through the screens shown along the way,
 * because later screens cover the hall. An accepted bid is stored in the player's own slot; a
 * refused one leaves the slots as they were.
 */
#include "places/auction_hall.h"

#include <gtest/gtest.h>

#include <string>

#include "places/helpers.h"
#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::textAt;

// Searches the presented screens for the text anywhere in the given row, for messages that are no
// longer on the final screen.
bool wasShown(const HeadlessGame& t, int row, const std::string& text) {
    for (const Screen& screen : t.platform.presented()) {
        if (screen.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// Day 5 of March lies within the bidding days, and lot 1 is the Mazda. The bids are empty until a
// test fills them.
HeadlessGame& inMarch(HeadlessGame& t, int players = 1) {
    t.newGame(players, 5.0f);
    t.state().month = 3;
    t.state().auctionItem = 1;
    return t;
}

struct BidCase {
    const char* typed;
    float ownBid;      // the player's bid before the visit
    float outsideBid;  // the bank's
    float expected;    // the player's slot afterwards
    int row;
    const char* text;
    int row2;
    const char* text2;
};

// The Mazda: catalogue 65000, an opening bid at most 91000; a raise at most 1.5 times the highest.
TEST(AuctionHall, BidLimits) {
    const char* low = "Hvad er det for noget. Ved du ikke hvordan man gør ?";
    const char* again = "Du må prøve igen en anden gang...";
    const char* wild = "Hør her, siger auktionarius, disse vilde bud kan vi ";
    const char* wild2 = "ikke godtage uden videre. Prøv et realistisk senere.";
    // An opening bid is typed in thousands and must exceed the catalogue price: 65 gives 65000 and
    // is refused, 65.5 is enough. The upper limit is 1.4 * 65000 = 91000, itself allowed. A raise
    // is typed in whole kroner, up to 1.5 * 70000 = 105000. Its fraction is dropped before the
    // comparison, so 70000.9 does not beat 70000.
    const BidCase cases[] = {
        {"65", 0, 0, 0, 12, low, 13, again},
        {"-70", 0, 0, 0, 12, low, 13, again},
        {"65.5", 0, 0, 65500, 12, "Ok. Du har budt kr. 65500 ", 0, ""},
        {"90", 0, 0, 90000, 12, "Ok. Du har budt kr. 90000 ", 0, ""},
        {"91", 0, 0, 91000, 12, "Ok. Du har budt kr. 91000 ", 0, ""},
        {"92", 0, 0, 0, 12, wild, 13, wild2},
        {"105000", 0, 70000, 105000, 14, "Ok. Du har budt kr. 105000 ", 0, ""},
        {"105001", 0, 70000, 0, 12, wild, 13, wild2},
        {"70000.9", 0, 70000, 0, 13, low, 15, again},
        {"70001", 0, 70000, 70001, 14, "Ok. Du har budt kr. 70001 ", 0, ""},
        {"80000", 70000, 0, 80000, 14, "Ok. Du har budt kr. 80000 ", 0, ""},  // over one's own bid
    };
    for (const BidCase& c : cases) {
        SCOPED_TRACE(c.typed);
        HeadlessGame t("type j\ntype " + std::string(c.typed) + "\nenter\n");
        inMarch(t);
        t.state().auctionBid[1] = c.ownBid;
        t.state().auctionBid[4] = c.outsideBid;
        t.run([](Game& g) { visitAuctionHall(g); });
        EXPECT_EQ(t.state().auctionBid[1], c.expected);
        // The visit must leave the bank's bid alone, whether the player's bid is accepted or not.
        EXPECT_EQ(t.state().auctionBid[4], c.outsideBid);
        EXPECT_EQ(textAt(t, c.row, 3, c.text), c.text);
        // A second row of 0 marks an accepted bid, which has a single line to check.
        if (c.row2 > 0) {
            EXPECT_EQ(textAt(t, c.row2, 3, c.text2), c.text2);
        }
    }
}

TEST(AuctionHall, ShowsTheLotAndAsksForAnOpeningBidOrARaise) {
    HeadlessGame open("type n\n");
    inMarch(open).state().auctionItem = 4;
    open.run([](Game& g) { visitAuctionHall(g); });
    EXPECT_EQ(textAt(open, 3, 3, "Velkommen i auktionshallen Anna"), "Velkommen i auktionshallen Anna");
    EXPECT_EQ(textAt(open, 5, 3, "Der holdes auktion over speed-båd mrk. Saab VX-200"),
              "Der holdes auktion over speed-båd mrk. Saab VX-200");
    EXPECT_EQ(textAt(open, 6, 3, "Båden er kun brugt i 14 dage som udstillingsbåd."),
              "Båden er kun brugt i 14 dage som udstillingsbåd.");
    EXPECT_EQ(textAt(open, 8, 3, "Katalogprisen er kr.  625000 "), "Katalogprisen er kr.  625000 ");
    EXPECT_EQ(textAt(open, 9, 3, "Vil du lægge ud med et bud J/N"), "Vil du lægge ud med et bud J/N");
    EXPECT_EQ(textAt(open, 10, 3, "OK. Det må du selvfølgelig selv om. Farvel igen"),
              "OK. Det må du selvfølgelig selv om. Farvel igen");

    HeadlessGame raise("type j\nscreen\n");
    // Any bid in the slots turns the opening question into one about raising, here even in a slot
    // beyond the single player. The rows below move down to make room for the highest bid.
    inMarch(raise).state().auctionBid[2] = 70000;
    raise.run([](Game& g) { visitAuctionHall(g); });
    EXPECT_EQ(textAt(raise, 9, 3, "Der er budt kr. 70000 "), "Der er budt kr. 70000 ");
    EXPECT_EQ(textAt(raise, 10, 3, "Vil du byde over J/N"), "Vil du byde over J/N");
    EXPECT_EQ(textAt(raise, 12, 3, "Hvor meget er dit bud på kr.? "), "Hvor meget er dit bud på kr.? ");

    // A key that is neither J nor N counts as no, and the farewell differs from the one after
    // declining to open.
    HeadlessGame no("type -\n");
    inMarch(no).state().auctionBid[2] = 70000;
    no.run([](Game& g) { visitAuctionHall(g); });
    EXPECT_EQ(textAt(no, 12, 3, "OK. Hvis du absolut ikke vil så farvel igen."),
              "OK. Hvis du absolut ikke vil så farvel igen.");
    EXPECT_EQ(no.state().auctionBid[1], 0.0f);
}

TEST(AuctionHall, TextAtTheBidIsAskedAgain) {
    HeadlessGame t("type j\ntype halvfems\nenter\ntype 90\nenter\n");
    inMarch(t);
    t.run([](Game& g) { visitAuctionHall(g); });
    EXPECT_EQ(t.state().auctionBid[1], 90000.0f);
    // The prompt is asked again on the same row, with the new answer in place of the refused text.
    EXPECT_EQ(textAt(t, 10, 3, "Hvor meget er dit bud på kr. (i tusinder)? 90 "),
              "Hvor meget er dit bud på kr. (i tusinder)? 90 ");
}

TEST(AuctionHall, KeySevenOpensTheHallOnlyInTheBiddingDays) {
    HeadlessGame t("type 7\ntype j\ntype 70\nenter\nenter\n");
    inMarch(t, 2);
    t.fromMenu();
    // The hall has to be looked up among the earlier screens, since the turn has passed and Bo's
    // menu covers it.
    EXPECT_TRUE(wasShown(t, 3, "Velkommen i auktionshallen Anna"));
    EXPECT_EQ(t.state().auctionBid[1], 70000.0f);
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_EQ(t.state().actionCount, 1.0f);
    EXPECT_EQ(textAt(t, 12, 51, "Højeste bud kr. 70000"), "Højeste bud kr. 70000");  // on Bo's menu

    struct Closed {
        float month, day, item;
    };
    // The cases are a wrong month, a day too late, a month that provides its own lot, and a month
    // without one. Day 9 still opens in May, while day 10 is shut in March.
    for (const Closed c : {Closed{4, 5, 1}, Closed{3, 10, 1}, Closed{5, 9, 0}, Closed{1, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        HeadlessGame closed("type 7\n");
        closed.newGame(2, c.day);
        closed.state().month = c.month;
        closed.state().auctionItem = c.item;
        closed.fromMenu();
        // May sets its own lot at the first poll; the others stay shut.
        const bool opens = c.month == 5;
        // A key that opens nothing must not use up an action.
        EXPECT_EQ(closed.state().actionCount, opens ? 1.0f : 0.0f);
        EXPECT_EQ(wasShown(closed, 3, "Velkommen i auktionshallen"), opens);
    }
}

TEST(AuctionHall, KeySevenIsIgnoredWhileTheClosingIsPending) {
    // The count-down runs 1, 2, 3 over three polls; the 7 arrives in the second.
    HeadlessGame t("type 7\nenter\n");
    inMarch(t, 2);
    // Starts the count-down by hand; the day is still a bidding day, so the pending closing is
    // what blocks the key.
    t.state().groupAuctionState = 1;
    t.fromMenu();
    EXPECT_FALSE(wasShown(t, 3, "Velkommen i auktionshallen"));
    EXPECT_TRUE(wasShown(t, 9, "Der var ingen, der ville byde."));
    EXPECT_EQ(t.state().actionCount, 1.0f);  // the closing, not the key
    // The closing leaves the turn with the same player, whereas a visit to the hall would have
    // passed it on.
    EXPECT_EQ(t.state().currentPlayer, 1.0f);
}

}  // namespace
}  // namespace tovalind
