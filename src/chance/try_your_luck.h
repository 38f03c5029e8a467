// "1. Prøv lykken": one random event for the current player, the whole of the turn.
#pragma once

#include "state/game.h"

namespace tovalind {

// Draws and runs one event, recomputes the budget and waits for Enter or Space; the turn then ends.
void tryYourLuck(Game& g);

}  // namespace tovalind
