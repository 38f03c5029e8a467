// The main menu's keys and the sub-menus they open.
#pragma once

#include <optional>

#include "shell/turn_cycle.h"

namespace tovalind {

// Acts on an upper-case main-menu key; none when the key is not acted on.
std::optional<Next> dispatchKey(Game& g, Key key);
Next amusementParkMenu(Game& g);
Next miscMenu(Game& g);
Next quitDialog(Game& g);
bool isAuctionWindow(const GameState& s);
// Waits for one of the sub-menu's digits (no click, no case change).
Key waitForMenuDigit(Game& g, std::string_view digits);

}  // namespace tovalind
