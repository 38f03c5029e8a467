// Christiania: buying and selling amphetamine and pistols with whoever is about.
#pragma once

#include "state/game.h"

namespace tovalind {

// The current player's trip to the district. Returns without waiting for a key: the caller does.
void visitIllegalDistrict(Game& g);

}  // namespace tovalind
