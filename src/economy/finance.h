// The finance company Dan-Finans Aps.: loans without security, paid back at the counter.
#pragma once

#include "state/game.h"

namespace tovalind {

// A visit to the finance company; the caller waits for Enter or Space and ends the turn.
void visitFinance(Game& g);
// Paid off or called in: the player has no loan account any more.
void closeFinanceAccount(GameState& s, int p);

}  // namespace tovalind
