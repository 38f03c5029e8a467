// What each month's newspaper foretells, carried out in the month after it.
#pragma once

#include "state/game.h"

namespace tovalind {

// Applies the row of month m (0-12; 0 and 12 do nothing) with fresh draws: share prices, gold,
// and for July the brewery drivers' salary.
void applyMonthTable(Game& g, float m);

}  // namespace tovalind
