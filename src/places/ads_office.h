// The classified-ads office of "Den Gule Avis", where auction items are sold on.
#pragma once

#include "state/game.h"

namespace tovalind {

// The current player advertises an item won at auction and may sell it to the buyer who calls.
void visitAdsOffice(Game& g);

}  // namespace tovalind
