// What every place works on: the game's state and the machine it runs on.
#pragma once

#include <cmath>
#include <cstdint>

#include "state/game_state.h"
#include "ui/machine.h"

namespace tovalind {

struct Game {
    GameState s;
    Machine& m;

    explicit Game(Machine& machine) : m(machine) {}

    float rnd() { return m.rnd(); }
    // INT(n x RND): a whole number from 0 to n - 1.
    float draw(float n) { return std::floor(n * m.rnd()); }
    // The same for a small n > 0, where the draw is never negative and cutting off its fraction
    // is INT: for the draws made at every poll and attempt, without the rounding down.
    float drawWhole(float n) { return static_cast<float>(static_cast<std::int32_t>(n * m.rnd())); }
    int player() const { return s.current(); }
};

}  // namespace tovalind
