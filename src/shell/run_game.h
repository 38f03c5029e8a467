// A whole run of the program on a machine, from start-up to its end.
#pragma once

#include "state/game.h"
#include "ui/machine.h"
#include "ui/program_end.h"

namespace tovalind {

// Plays until the program ends and tells how it ended; run-time errors have shown the error screen.
ProgramEnd runGame(Machine& m);
// The same on a game of the caller's, so its state can be read afterwards.
ProgramEnd runGame(Game& g);

}  // namespace tovalind
