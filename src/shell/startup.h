// From launch to the first turn: the sound and continue questions, the names, the start values.
#pragma once

#include "state/game.h"

namespace tovalind {

// Runs start-up; afterwards the turn cycle begins at its turn end.
void startUp(Game& g);
// Asks for up to three names; returns how many were given.
int enterPlayerNames(Game& g);
// The values a new game starts from, after the names.
void setNewGameValues(Game& g);

}  // namespace tovalind
