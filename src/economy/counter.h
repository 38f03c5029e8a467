// The questions asked across the counters of the bank, the investment and the finance company.
#pragma once

#include <string_view>

#include "state/game.h"

namespace tovalind {

// A J/N question; the answer is kept in the game's answer, as every J/N question keeps it.
bool answeredYes(Game& g);
// Writes `count` blanks from (row, column).
void blankSpan(Machine& m, int row, int column, int count);
// Blanks the row from the column to the frame's edge, so a long rejected answer leaves no digits
// behind, then writes the prompt there and reads a number after its "? ".
float askNumberAt(Machine& m, int row, int column, std::string_view prompt);
float askNumberAt(Machine& m, int row, int column, ScreenCodes prompt);

}  // namespace tovalind
