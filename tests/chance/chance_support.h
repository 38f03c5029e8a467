// Running one chance event on a headless game, with the draws it needs.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chance/events.h"
#include "support/headless_game.h"
#include "ui/format.h"

namespace tovalind::testing {

using DrawCheck = std::function<bool(float)>;

inline DrawCheck anyDraw() {
    return [](float) { return true; };
}
inline DrawCheck above(float limit) {
    return [limit](float x) { return x > limit; };
}
inline DrawCheck atMost(float limit) {
    return [limit](float x) { return x <= limit; };
}
// INT(n x RND) comes out as k.
inline DrawCheck drawn(float n, float k) {
    return [n, k](float x) { return std::floor(n * x) == k; };
}

// Sets the generator so that its next draws pass the checks, in order.
inline void primeDraws(Machine& m, const std::vector<DrawCheck>& checks) {
    for (std::uint32_t state = 0; state < (1u << 24); ++state) {
        Random r;
        r.setState(state);
        bool all = true;
        for (const DrawCheck& check : checks) {
            if (!check(r.next())) {
                all = false;
                break;
            }
        }
        if (all) {
            m.random().setState(state);
            return;
        }
    }
    throw std::runtime_error("no generator state gives those draws");
}

// One player, Anna, in a new game; the event's screen stays in screen memory.
class ChanceGame : public HeadlessGame {
public:
    explicit ChanceGame(std::string_view script = "") : HeadlessGame(script) { newGame(1); }

    // The chance flow for a drawn slot; true when it came to its end before the script ran out.
    bool play(float slot, const std::vector<DrawCheck>& draws = {}) {
        if (!draws.empty()) primeDraws(machine, draws);
        bool done = false;
        run([&](Game& g) {
            playChanceEvent(g, slot);
            done = true;
        });
        return done;
    }

    // The text of a row inside the frame, from column 3, without trailing blanks.
    std::string line(int r) const {
        std::string text = at(r, 3, 77);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // The number printed at (row, column) up to the next blank after it.
    float numberAt(int r, int column) const { return std::stof(at(r, column, 14)); }

    float& cash() { return state().cash[1]; }
    float& bank() { return state().bankBalance[1]; }
};

}  // namespace tovalind::testing
