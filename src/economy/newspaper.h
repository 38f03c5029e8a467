// The stock newspaper: masthead, the month's news and the latest gold price.
#pragma once

#include "state/game.h"

namespace tovalind {

// The paper of the month; the August paper is too thin for a gold price.
void showNewspaper(Game& g, float month, float day, float goldPrice);

}  // namespace tovalind
