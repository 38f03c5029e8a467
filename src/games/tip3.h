// "1. Tip 3 rigtige" at the amusement park: a three-sign football-pools coupon.
#pragma once

#include "state/game.h"

namespace tovalind {

// Takes the current player's stake from their cash, draws three signs and pays for the right
// guesses; the caller waits for Enter or Space and ends the turn.
void tip3(Game& g);

}  // namespace tovalind
