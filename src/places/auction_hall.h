// The auction hall: the players' bids, the bank's own raises, and the closing in front of everyone.
#pragma once

#include <array>
#include <string_view>

#include "state/game.h"

namespace tovalind {

struct AuctionLot {
    std::string_view line1;
    std::string_view line2;
    float cataloguePrice;
};

// One lot per auction month: March, May, August and October. Index 0 is no auction.
constexpr std::array<AuctionLot, kItems + 1> kAuctionLots = {{
    {"", "", 0.0f},
    {"Der holdes auktion over en brugt Mazda 626 fra 1985,",
     "som er yderst velholdt og med garanti kører perfekt.", 65000.0f},
    {"Der holdes auktion over et ægte tæppe på 4 x 4 m.", "Tæppet kommer fra Pakistan og er ubrugt",
     120000.0f},
    {"Der holdes auktion over en ægte Van Gogh.", "Billedet hedder 'Udsigt fra neden' ", 250000.0f},
    {"Der holdes auktion over speed-båd mrk. Saab VX-200", "Båden er kun brugt i 14 dage som udstillingsbåd.",
     625000.0f},
}};

// Slot 4 of the bids belongs to the bank, which bids from outside.
constexpr int kOutsideBidder = 4;

struct AuctionResult {
    int winner = 0;  // 0 nobody bid, 1-3 a player, 4 the outside bidder
    float total = 0.0f;
};

// The current player's visit: an opening bid, or a raise over the highest.
void visitAuctionHall(Game& g);
// The bank's chance to raise while the menu waits, at the second, fourth and sixth action, up to
// four times; quiet unless bids exist. Its times are told inline: the menu asks at every poll.
void outsideBidRaise(Game& g);
inline void outsideBidStep(Game& g) {
    const float count = g.s.actionCount;
    if ((count == 2.0f || count == 4.0f || count == 6.0f) && !(g.s.outsideBidCount >= 4.0f))
        outsideBidRaise(g);
}

// Sells the lot to the highest bidder, charges a winning player and clears the bids.
AuctionResult closeAuction(Game& g);

// The highest of the four bids, 0 when nobody has bid.
float highestBid(const GameState& s);
// The lot of auctionItem; no lot when it is not 1-4.
int auctionLotIndex(const GameState& s);

}  // namespace tovalind
