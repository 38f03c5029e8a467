/*
 * Takes one player's bid on the lot of the current auction. The highest bid so far decides the
 * path: with none, the player may open over the catalogue price, otherwise raise over that bid.
 * Both paths refuse a bid that is too low or wildly high, and an accepted one is stored in the
 * player's slot of auctionBid, where highestBid and the closing read it.
 */
#include "places/auction_hall.h"

#include <algorithm>
#include <cmath>

#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

bool answeredYes(Machine& m) {
    float mode = 0.0f;
    std::string answer;
    readChoiceKey(m, mode, answer);
    return answer == "J";
}

// The cursor is placed first because inputNumber is given no position of its own.
float askNumberAt(Machine& m, int row, int column, std::string_view prompt) {
    m.screen().locate(row, column);
    return inputNumber(m, prompt);
}

void wildBid(Machine& m) {
    printAt(m, 12, 3, "Hør her, siger auktionarius, disse vilde bud kan vi "_codes);
    printAt(m, 13, 3, "ikke godtage uden videre. Prøv et realistisk senere."_codes);
}

void openBidding(Game& g, float cataloguePrice) {
    printAt(g.m, 9, 3, "Vil du lægge ud med et bud J/N"_codes);
    if (!answeredYes(g.m)) {
        printAt(g.m, 10, 3, "OK. Det må du selvfølgelig selv om. Farvel igen"_codes);
        return;
    }
    // The opening bid is typed in thousands, so 70 means 70000; a raise is typed in full kroner.
    const float bid =
        std::floor(1000.0f * askNumberAt(g.m, 10, 3, "Hvor meget er dit bud på kr. (i tusinder)"));
    // A bid equal to the catalogue price is also too low. At 65000 the accepted range is above
    // 65000 and up to 91000.
    if (!(bid > cataloguePrice)) {
        printAt(g.m, 12, 3, "Hvad er det for noget. Ved du ikke hvordan man gør ?"_codes);
        printAt(g.m, 13, 3, "Du må prøve igen en anden gang..."_codes);
        return;
    }
    if (bid > 1.4f * cataloguePrice) {
        wildBid(g.m);
        return;
    }
    printAt(g.m, 12, 3, "Ok. Du har budt kr."_codes, plainNumber(bid));
    g.s.auctionBid[g.player()] = bid;
}

// The highest bid may be the player's own, which can be raised under the same limits. An accepted
// raise replaces the player's earlier bid.
void raiseBidding(Game& g, float highest) {
    printAt(g.m, 9, 3, "Der er budt kr."_codes, plainNumber(highest));
    printAt(g.m, 10, 3, "Vil du byde over J/N"_codes);
    if (!answeredYes(g.m)) {
        printAt(g.m, 12, 3, "OK. Hvis du absolut ikke vil så farvel igen."_codes);
        return;
    }
    const float bid = std::floor(askNumberAt(g.m, 12, 3, "Hvor meget er dit bud på kr."));
    if (!(bid > highest)) {
        printAt(g.m, 13, 3, "Hvad er det for noget. Ved du ikke hvordan man gør ?"_codes);
        printAt(g.m, 15, 3, "Du må prøve igen en anden gang..."_codes);
        return;
    }
    // With 70000 as the highest, a raise must be above 70000 and at most 105000.
    if (bid > 1.5f * highest) {
        wildBid(g.m);
        return;
    }
    printAt(g.m, 14, 3, "Ok. Du har budt kr."_codes, plainNumber(bid));
    g.s.auctionBid[g.player()] = bid;
}

}  // namespace

float highestBid(const GameState& s) {
    // Starts at slot 1, because slot 0 stands for nobody when the winner is chosen.
    return *std::max_element(s.auctionBid.begin() + 1, s.auctionBid.end());
}

int auctionLotIndex(const GameState& s) {
    // The item is kept as a float and the cast cuts off any fraction. Whatever falls outside 1 to
    // kItems becomes 0, the blank lot, so the result can index kAuctionLots.
    const int item = static_cast<int>(s.auctionItem);
    return item >= 1 && item <= kItems ? item : 0;
}

void visitAuctionHall(Game& g) {
    const GameState& s = g.s;
    const AuctionLot& lot = kAuctionLots[static_cast<std::size_t>(auctionLotIndex(s))];
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Velkommen i auktionshallen "_codes, s.playerName[g.player()]);
    printAt(g.m, 5, 3, lot.line1);
    printAt(g.m, 6, 3, lot.line2);
    printAt(g.m, 8, 3, "Katalogprisen er kr. "_codes, plainNumber(lot.cataloguePrice));
    // A bid is a promise, not a payment: nobody's money is looked at until the closing.
    const float highest = highestBid(s);
    // An exact test is enough, since cleared slots hold exactly 0.
    if (highest == 0.0f) {
        openBidding(g, lot.cataloguePrice);
    } else {
        raiseBidding(g, highest);
    }
}

}  // namespace tovalind
