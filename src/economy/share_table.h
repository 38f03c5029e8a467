// The table of the ten companies' prices beside one player's holdings.
#pragma once

#include "state/game.h"

namespace tovalind {

// Draws the table on rows 4-18 of a screen already framed by drawScreenFrame, for one player's
// holdings and what they cost; afterwards every price counts as seen (referencePrice).
void showShareTable(Game& g, const PerCompany& holding, const PerCompany& cost);

}  // namespace tovalind
