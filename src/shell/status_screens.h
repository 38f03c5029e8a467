// The status screens of the main menu ("A", "C", "D") and the newspaper ("B"), each for a fee.
#pragma once

#include "shell/turn_cycle.h"

namespace tovalind {

// Every player's standing; the fee has been taken before.
void showPlayerStatus(Game& g);
// The current player's whole economy; the fee is taken afterwards.
void showEconomyStatus(Game& g);
// The current player's shares; this screen takes its own fee.
void showShareStatus(Game& g);

// The main-menu keys: none of them ends the turn.
Next playerStatusKey(Game& g);
Next newspaperKey(Game& g);
Next shareStatusKey(Game& g);
Next economyStatusKey(Game& g);

}  // namespace tovalind
