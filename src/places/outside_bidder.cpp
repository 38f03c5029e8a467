#include <cmath>

#include "places/auction_hall.h"

namespace tovalind {

void outsideBidStep(Game& g) {
    GameState& s = g.s;
    const float count = s.actionCount;
    if (count != 2.0f && count != 4.0f && count != 6.0f) return;
    if (s.outsideBidCount >= 4.0f) return;
    const float highest = highestBid(s);
    // The old interpreter's OR weighed both sides: the toss is drawn even when nobody has bid.
    const bool toss = g.rnd() > 0.5f;
    if (highest == 0.0f || !toss) return;
    const float raise = 300.0f + 100.0f * g.draw(35.0f);
    s.auctionBid[kOutsideBidder] = std::floor((highest + raise) / 100.0f) * 100.0f + 100.0f;
    s.outsideBidCount += 1.0f;
}

}  // namespace tovalind
