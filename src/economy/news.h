// The month's news items in the stock newspaper.
#pragma once

#include "state/game.h"

namespace tovalind {

// Prints the news of the month on rows 5-18 of the newspaper; the auction notes only before the
// 10th, and November keeps its readers waiting for the last line.
void printMonthlyNews(Game& g, float month, float day);

}  // namespace tovalind
