// What must hold of a game's state after every action, whatever the players typed.
#pragma once

#include <optional>
#include <string>

#include "state/game_state.h"

namespace tovalind::autoplay {

class Invariants {
public:
    // What is wrong with the state now; none when everything holds. Remembers what it needs
    // between calls, so one Invariants follows one game.
    std::optional<std::string> check(const GameState& s);

    // Follows the calendar only, for play without the checks; check() does it too.
    void follow(const GameState& s) { (void)calendar(s); }

    // The year is over: the calendar went past December.
    bool yearEnded() const { return sawDecember_ && pastDecember_; }
    // Called once the game is over, to tell the end of the year from a quit in December.
    void gameOver(const GameState& s);

private:
    std::optional<std::string> calendar(const GameState& s);
    std::optional<std::string> illegalGoods(const GameState& s);

    bool sawMonth13_ = false;
    bool sawDecember_ = false;
    bool pastDecember_ = false;
    bool yearOver_ = false;
    float lastMonth_ = 0.0f;
    // Reused, so a check allocates nothing once the game has begun.
    GameState scratch_;
};

}  // namespace tovalind::autoplay
