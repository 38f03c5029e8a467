// "2. Roulette" at the amusement park: one stake on one bet, on the pixel screen.
#pragma once

#include <string_view>

#include "state/game.h"

namespace tovalind {

// Draws the table, takes one stake and one bet from the cash, spins and pays; returns with the
// text screen back.
void miniRoulette(Game& g, float& cash);

// One of the 38 bet names: "0"-"24", "K1"-"K3", "L1"-"L8", "R", "S".
bool isRouletteBet(std::string_view bet);
// How many times the stake a bet wins on the result (the stake comes back on top); 0 loses.
float rouletteFactor(std::string_view bet, int result);

}  // namespace tovalind
