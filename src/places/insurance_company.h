// The insurance company: signing or cancelling the current player's all-risk policy.
#pragma once

#include "state/game.h"

namespace tovalind {

// Returns without waiting for a key: the caller does.
void visitInsuranceCompany(Game& g);

}  // namespace tovalind
