// The bank: deposit, withdrawal and the loan.
#pragma once

#include "state/game.h"

namespace tovalind {

// A visit to the bank; every way out of it ends the turn.
void visitBank(Game& g);

}  // namespace tovalind
