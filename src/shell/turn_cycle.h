// The spine of the game: turn end, main menu and the polling loop.
#pragma once

#include "state/game.h"

namespace tovalind {

// Where the turn cycle goes next; every place returns to one of the first two.
enum class Next { TurnEnd, MenuRedraw, PollLoop };

Next turnEnd(Game& g);
Next menuRedraw(Game& g);
Next pollLoop(Game& g);
// Runs the turn cycle, from its turn end unless told otherwise, until the program ends.
[[noreturn]] void runTurnCycle(Game& g, Next from = Next::TurnEnd);

}  // namespace tovalind
