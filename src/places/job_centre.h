// The job centre: one vacancy of the day for the current player.
#pragma once

#include "state/game.h"

namespace tovalind {

// Shows the day's vacancy and lets the current player apply. Returns without waiting for a key:
// the caller does that.
void visitJobCentre(Game& g);
// How many apply with the player for a job at `salary`; a good word is used up by it.
float applicantCount(GameState& s, int player, float salary);

}  // namespace tovalind
