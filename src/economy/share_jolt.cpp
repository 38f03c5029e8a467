/*
 * Moves one randomly chosen company's price, pulls in the extremes, and stores it through
 * setSharePrice, whose floor of 1 applies last.
 */
#include "economy/share_jolt.h"

#include "economy/share_price.h"

namespace tovalind {

void shareJolt(Game& g, float month) {
    GameState& s = g.s;
    g.m.reseedFromClock();
    const int c = 1 + static_cast<int>(g.draw(10.0f));
    float price = s.sharePrice[c];
    if (g.rnd() > 0.5f) {
        price = price + g.draw(20.0f) - 10.0f;
    } else {
        // A draw under 10 raises the price here too: 4 takes 100 to 106.
        price = price - g.draw(15.0f) + 10.0f;
    }
    g.m.reseedFromClock();
    if (g.rnd() > 0.5f) {
        if (price < 25.0f) price = 25.0f + g.draw(10.0f);
    } else if (price < 25.0f) {
        price = 1.0f + g.draw(3.0f);
    }
    if (price > 800.0f) price = 761.0f;
    if (month < 4.0f) price += 3.0f + g.draw(3.0f);
    if (month == 12.0f) price += g.draw(10.0f);
    setSharePrice(s, c, price);
}

}  // namespace tovalind
