// The game's random generator: the old interpreter's 24-bit generator, exactly.
#pragma once

#include <bit>
#include <cstdint>

namespace tovalind {

class Random {
public:
    static constexpr std::uint32_t kStartState = 0x50000;

    // A uniform real in [0, 1).
    float next() {
        state_ = (state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
        return static_cast<float>(state_) / 16777216.0f;
    }
    // Reseeds from TIMER's bit pattern, so two reseeds within one tick repeat the draws.
    void reseed(float timer) {
        const auto bits = std::bit_cast<std::uint32_t>(timer);
        state_ = (bits ^ (bits >> 8)) & 0xFFFFFFu;
    }

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & 0xFFFFFFu; }

private:
    std::uint32_t state_ = kStartState;
};

}  // namespace tovalind
