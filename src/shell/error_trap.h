// Where the program's failures end: the no-saved-game message and the error screen.
#pragma once

#include "state/game.h"

namespace tovalind {

// The message for a missing saved game; a new game follows.
void showNoSavedGame(Game& g);
// The old machine's error screen, then the program ends.
void showErrorScreen(Game& g, int errorCode, int location);
// Ends the program through the error screen (a failed saved-game check passes 0 and 0).
[[noreturn]] void raiseError(int errorCode = 0, int location = 0);

}  // namespace tovalind
