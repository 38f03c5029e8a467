// The self-player's own generator: never the game's, so its keys do not disturb the game's draws.
#pragma once

#include <cstdint>

namespace tovalind::autoplay {

// SplitMix64: small, fast, and the same on every machine.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from 0 to n - 1, for n below 2^32: the top half of a draw scaled to the
    // range, as a division at every key would cost more than the rest of the player's choice.
    // The bias is far below anything a game could show.
    std::uint64_t below(std::uint64_t n) { return ((next() >> 32) * n) >> 32; }
    // True once in `n` times.
    bool oneIn(std::uint64_t n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

}  // namespace tovalind::autoplay
