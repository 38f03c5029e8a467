#include "shell/saved_game.h"

#include "shell/error_trap.h"
#include "shell/saved_game_format.h"

namespace tovalind {

bool saveGame(Game& g, const SaveFile& file) {
    return file.write(encodeSavedGame(g.s));
}

bool loadGame(Game& g, const SaveFile& file) {
    std::string text;
    switch (file.read(text, kMaxSavedGameBytes)) {
        case SaveFile::ReadResult::Missing:
            return false;
        case SaveFile::ReadResult::Unreadable:
            raiseError(0, 0);
        case SaveFile::ReadResult::Read:
            break;
    }
    // Into a copy, so nothing of a refused file is ever played.
    GameState loaded = g.s;
    if (!decodeSavedGame(text, loaded)) raiseError(0, 0);
    g.s = std::move(loaded);
    // A save that cannot be removed is still played: refusing it would lose the game.
    file.remove();
    return true;
}

}  // namespace tovalind
