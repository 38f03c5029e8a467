// Every move of a share price goes through here.
#pragma once

#include "state/game_state.h"

namespace tovalind {

// At 0 a share would cost nothing, below it a buyer would be paid to take it: 1 is the floor.
constexpr float kLowestSharePrice = 1.0f;

inline void setSharePrice(GameState& s, int company, float price) {
    s.sharePrice[company] = price < kLowestSharePrice ? kLowestSharePrice : price;
}

}  // namespace tovalind
