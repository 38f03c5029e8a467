// The end of the year: every player's final assets, the winner, the fanfare, and goodbye.
#pragma once

#include "state/game.h"

namespace tovalind {

// Entered when the calendar opens a thirteenth month; the program ends.
[[noreturn]] void endOfYear(Game& g);
// The ranking of all three slots beside today's date, with the winner marked.
void showFinalRanking(Game& g);
// Three rising runs of tones while sound is on; backwards plays the runs in the opposite order.
void playFanfare(Game& g, bool backwards);

}  // namespace tovalind
