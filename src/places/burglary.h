// The burglary that strikes every player twice in the year.
#pragma once

#include "state/game.h"

namespace tovalind {

// True when the current player's home is due to be burgled now.
bool burglaryDue(const GameState& s);
// The police's call and the bill, for the current player (whose burglaryCount already counts it).
void burglaryEvent(Game& g);

}  // namespace tovalind
