#include "shell/saved_game.h"

namespace tovalind {

bool loadGame(Game&) {
    return false;
}

}  // namespace tovalind
