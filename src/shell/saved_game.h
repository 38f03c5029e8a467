// The saved game "tovaspil.gem" in the current directory.
#pragma once

#include "state/game.h"

namespace tovalind {

constexpr const char* kSaveFileName = "tovaspil.gem";

// Loads and deletes the saved game; false when there is none. A file that fails its checks
// ends the program through the error screen.
bool loadGame(Game& g);

}  // namespace tovalind
