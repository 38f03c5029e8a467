// The saved game "tovaspil.gem": written by the quit dialog, continued once at start-up.
#pragma once

#include "shell/save_file.h"
#include "state/game.h"

namespace tovalind {

// Writes the saved game; false when it could not be written, and the old one is kept.
bool saveGame(Game& g, const SaveFile& file = SaveFile{});
// Loads the saved game and deletes it; false when there is none. A file that fails its checks
// ends the program through the error screen and stays on disk.
bool loadGame(Game& g, const SaveFile& file = SaveFile{});

}  // namespace tovalind
