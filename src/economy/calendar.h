// The calendar: sixteen steps a month, each booking one part of the month's economy.
#pragma once

#include "state/game.h"

namespace tovalind {

// Runs the next phase of the month on the screen of whoever is waiting, its message on row 21.
// The phase that opens a thirteenth month ends the year and never returns.
void calendarStep(Game& g);

}  // namespace tovalind
