// What the games' questions share: wiping a refused answer before the question comes again.
#pragma once

#include <string>
#include <string_view>

#include "ui/machine.h"

namespace tovalind {

// Blanks the row from the column to the last one an answer can reach, so a refused answer
// does not linger behind the next one.
void wipeAnswer(Machine& m, int row, int column);
// The text in upper case, as the games compare what is typed.
std::string upperText(std::string_view utf8);

}  // namespace tovalind
