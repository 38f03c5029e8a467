// The shared key questions: the pause for Enter or Space, and the J/N and digit questions.
#pragma once

#include <string>

#include "ui/machine.h"

namespace tovalind {

// Shows "Tryk Enter/Space" on row 23 after a second and waits for one of the two keys.
void waitEnterSpace(Machine& m);
// Mode 0 asks J/N ("+" is J, "-" is N); mode n from 1 to 9 asks a digit 1..n. Sets mode to 0.
void readChoiceKey(Machine& m, float& mode, std::string& answer);
// Upper case of the letters the game compares, æøå included.
Key upperKey(Key key);

}  // namespace tovalind
