// The finance company's letters to a player who has not paid.
#pragma once

#include "state/game.h"

namespace tovalind {

// The letter the current player is due at this poll: 1 first reminder, 2 second reminder,
// 3 collection, 0 none.
int dueReminder(const GameState& s);
// Writes letter k to the current player and books its fee, or hands the debt to the bank.
void sendReminder(Game& g, int k);

}  // namespace tovalind
