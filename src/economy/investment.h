// The investment company: shares of the ten companies and gold.
#pragma once

#include "state/game.h"

namespace tovalind {

// A visit with copies of the current player's share holdings and what they cost; the caller
// writes them back and ends the turn.
void visitInvestment(Game& g, PerCompany& holdingCopy, PerCompany& costCopy);

}  // namespace tovalind
