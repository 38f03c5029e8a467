// The text of a saved game: 207 lines ended by CR LF, the three names and then every stored number,
// guarded by a check on the names and a running check sum over the numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace tovalind {

constexpr int kSavedGameLines = 207;
// Far above the longest save the game writes; anything larger is not one of ours.
constexpr std::size_t kMaxSavedGameBytes = 16384;

// The saved game of a state. Every text this writes is read back by decodeSavedGame.
std::string encodeSavedGame(const GameState& s);

// Puts the stored values of a saved game into `s` and leaves the others as they are. False when
// the text is not a whole, unchanged save of a game that can be played; `s` may then be half
// changed, so callers decode into a copy.
bool decodeSavedGame(std::string_view text, GameState& s);

}  // namespace tovalind
