// The jump of one share price that now and then greets a player at the main menu.
#pragma once

#include "state/game.h"

namespace tovalind {

// One random company's price jumps; too low a price is reset or crashes, too high is cut back,
// and the first months and December lift it a little.
void shareJolt(Game& g, float month);

}  // namespace tovalind
