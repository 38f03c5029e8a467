// The burglary that strikes every player twice in the year.
#pragma once

#include "state/game.h"

namespace tovalind {

// True when the current player's home is due to be burgled now. Inline: the menu asks at every
// poll.
inline bool burglaryDue(const GameState& s) {
    const int p = s.current();
    return s.month == s.burglaryBaseMonth + static_cast<float>(p) + 2.0f * s.burglaryCount[p] &&
           s.burglaryCount[p] < 2.0f && s.day > 25.0f;
}
// The police's call and the bill, for the current player (whose burglaryCount already counts it).
void burglaryEvent(Game& g);

}  // namespace tovalind
