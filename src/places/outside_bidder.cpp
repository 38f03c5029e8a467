#include <cmath>

#include "places/auction_hall.h"

namespace tovalind {

void outsideBidRaise(Game& g) {
    GameState& s = g.s;
    const float highest = highestBid(s);
    // The old interpreter's OR weighed both sides: the toss is drawn even when nobody has bid.
    const bool toss = g.rnd() > 0.5f;
    if (highest == 0.0f || !toss) return;
    const float raise = 300.0f + 100.0f * g.draw(35.0f);
    s.auctionBid[kOutsideBidder] = std::floor((highest + raise) / 100.0f) * 100.0f + 100.0f;
    s.outsideBidCount += 1.0f;
}

}  // namespace tovalind
