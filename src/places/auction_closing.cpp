/*
 * Ends an auction in front of the players: finds the highest bid, calls it out, shows the bill and
 * takes the money from a winning player. When the outside bidder wins, the bill is shown but no
 * account changes. The won item is not entered in the game state here; winner and total go back to
 * the caller in the result. The bids are cleared last, since the winner and the amounts are read
 * from them.
 */
#include <algorithm>
#include <cmath>

#include "places/auction_hall.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

// Strictly higher only: on equal bids the lower slot wins, so a player beats the bank.
int winningSlot(const GameState& s) {
    int winner = 0;
    // Starting at 0 with a strict comparison means empty slots cannot win, and 0 comes back when
    // nobody bid. Bids of 70000, 72000 and 72000 give slot 2.
    float best = 0.0f;
    for (int slot = 1; slot <= kOutsideBidder; ++slot) {
        if (s.auctionBid[static_cast<std::size_t>(slot)] > best) {
            best = s.auctionBid[static_cast<std::size_t>(slot)];
            winner = slot;
        }
    }
    return winner;
}

void announceSale(Game& g, float bid, int winner) {
    printAt(g.m, 8, 3, "og højeste bud er kr."_codes, plainNumber(bid));
    g.m.pause(2.0);
    printAt(g.m, 9, 3, "Første"_codes);
    g.m.pause(2.0);
    printAt(g.m, 9, 10, ", Anden"_codes);
    g.m.pause(2.0);
    // The outside bidder is a slot number and not a player, so its name is supplied here instead
    // of being looked up.
    const std::string buyer = winner == kOutsideBidder ? "Tovalindbanken" : g.s.playerName[winner];
    printAt(g.m, 9, 17, ", Tredie gang. Solgt til "_codes, buyer);
}

void showBill(Game& g, float bid, float vat, float fee, float total) {
    g.m.pause(2.0);
    printAt(g.m, 11, 3, "Budet udgør ...............kr."_codes, maskNumber(bid, 8));
    g.m.pause(2.0);
    printAt(g.m, 12, 3, "22 % moms .................kr."_codes, maskNumber(vat, 8));
    g.m.pause(2.0);
    printAt(g.m, 13, 3, "Salær .....................kr."_codes, maskNumber(fee, 8));
    printAt(g.m, 14, 3, "                           ------------"_codes);
    printAt(g.m, 15, 3, "At betale .................kr."_codes, maskNumber(total, 8));
}

// Cash first, then a positive balance; what is still missing the bank lends at a 10 % penalty.
void chargeWinner(Game& g, int winner, float total) {
    GameState& s = g.s;
    // An overdraft counts as nothing here; it does not eat into the cash.
    const float funds = std::max(s.bankBalance[winner], 0.0f) + s.cash[winner];
    g.m.pause(2.0);
    if (total > funds) {
        const float shortfall = total - funds;
        printAt(g.m, 17, 3, s.playerName[winner], " har ikke penge nok !!!"_codes);
        printAt(g.m, 18, 3, "Derfor optages et lån i banken med 10% i straf-salær"_codes);
        printAt(g.m, 19, 3, "til banken. Lånet er på kr."_codes, plainNumber(shortfall), "+ 10 %"_codes);
        s.bankBalance[winner] -= std::floor(1.1f * shortfall);
        // Leaves cash at minus the positive balance that was counted in funds. With 20000 in cash,
        // 30000 in the bank and 87425 to pay, the shortfall is 37425: the balance drops by 41167
        // to -11167 and cash becomes -30000, the part the bank money still has to cover.
        s.cash[winner] = s.cash[winner] + shortfall - total;
    } else {
        printAt(g.m, 17, 3, s.playerName[winner], " betalte beløbet."_codes);
        // Cash may go below zero here too, when part of the funds was bank balance.
        s.cash[winner] -= total;
    }
}

}  // namespace

AuctionResult closeAuction(Game& g) {
    GameState& s = g.s;
    const AuctionLot& lot = kAuctionLots[static_cast<std::size_t>(auctionLotIndex(s))];
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Kære spillere, velkommen i auktionshallen"_codes);
    printAt(g.m, 5, 3, lot.line1);
    printAt(g.m, 6, 3, lot.line2);
    printAt(g.m, 7, 3, "Katalogprisen er kr. "_codes, plainNumber(lot.cataloguePrice));
    AuctionResult result;
    result.winner = winningSlot(s);
    if (result.winner == 0) {
        printAt(g.m, 9, 3, "Der var ingen, der ville byde."_codes);
    } else {
        const float bid = s.auctionBid[static_cast<std::size_t>(result.winner)];
        announceSale(g, bid, result.winner);
        // VAT and fee are both reckoned from the bare bid, and each is rounded down. A bid of
        // 65000 gives 14300 and 8125, in total 87425.
        const float vat = std::floor(22.0f * bid / 100.0f);
        const float fee = std::floor(12.5f * bid / 100.0f);
        result.total = bid + vat + fee;
        showBill(g, bid, vat, fee, result.total);
        if (result.winner != kOutsideBidder) chargeWinner(g, result.winner, result.total);
    }
    // Needed for the next auction: visitAuctionHall treats a highest bid of zero as the sign that
    // bidding has not opened.
    s.auctionBid.fill(0.0f);
    return result;
}

}  // namespace tovalind
