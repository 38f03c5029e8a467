// The month's news items in the stock newspaper.
#pragma once

#include "state/game.h"

namespace tovalind {

// The news of the month on rows 5-18 of the newspaper, the auction notes only before the 10th,
// in two parts: the lines up to the one the reader waits for, which read the same every time,
// and from there on, each such line after its pause (November keeps its readers waiting).
void printNewsUntilPause(Screen& s, int month, bool beforeTenth);
void printNewsAfterPause(Game& g, int month, bool beforeTenth);

}  // namespace tovalind
