// What must hold of a game's state after every action, whatever the players typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace tovalind::autoplay {

class Invariants {
public:
    // How a player's total assets are counted; a test may hand in a formula that counts the
    // illegal goods, to see that the check catches it. Like the other checks it reads the state's
    // numbers only: while none of them changes, nothing is checked again.
    using AssetsFormula = float (*)(const GameState& s, int player);

    explicit Invariants(AssetsFormula assets = totalAssetsOf) : assets_(assets) {}

    // What is wrong with the state now; none when everything holds. Remembers what it needs
    // between calls, so one Invariants follows one game. The state is changed for a moment and
    // put back exactly as it was (see illegalGoods).
    std::optional<std::string> check(GameState& s);

    // Follows the calendar only, for play without the checks; check() does it too. The same month
    // again tells it nothing new.
    void follow(const GameState& s) {
        if (s.month != lastMonth_) (void)calendar(s);
    }

    // The year is over: the calendar went past December.
    bool yearEnded() const { return sawDecember_ && pastDecember_; }
    // Called once the game is over, to tell the end of the year from a quit in December.
    void gameOver(const GameState& s);

private:
    // The runs of the state's numbers from `firstChanged` on, kept anew, may have changed since the
    // checks last held.
    std::optional<std::string> checkNow(GameState& s, std::size_t firstChanged);
    std::optional<std::string> calendar(const GameState& s);
    std::optional<std::string> illegalGoods(GameState& s);

    AssetsFormula assets_;
    bool sawMonth13_ = false;
    bool sawDecember_ = false;
    bool pastDecember_ = false;
    bool yearOver_ = false;
    float lastMonth_ = 0.0f;
    // The bits of the state's numbers when the checks last held, or last looked; none after a
    // check that failed.
    std::vector<std::uint32_t> held_;
};

}  // namespace tovalind::autoplay
