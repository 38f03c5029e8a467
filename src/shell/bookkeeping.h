// The bookkeeping that runs around the places: negative cash, the budget and the side panel.
#pragma once

#include "state/game.h"

namespace tovalind {

// Cash below 0 goes into the bank account, for every player.
void sweepNegativeCash(GameState& s);
// Tax allowance and monthly expenses for all three slots, with a fresh reseed.
void recomputeBudget(Game& g);
// The five side-panel lines of the main menu for the current player.
void buildSideMessages(GameState& s);

}  // namespace tovalind
