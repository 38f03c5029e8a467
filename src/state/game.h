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
    // INT(n x RND): a whole number from 0 to n - 1. A draw that is never negative and fits a
    // whole number is rounded down by cutting off its fraction, cheaper than floor: the game
    // draws at every poll and at each of the job centre's attempts.
    float draw(float n) {
        const float x = n * m.rnd();
        if (x >= 0.0f && x < 2147483648.0f) return static_cast<float>(static_cast<std::int32_t>(x));
        return std::floor(x);
    }
    int player() const { return s.current(); }
};

}  // namespace tovalind
