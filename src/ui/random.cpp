/*
 * Derives a 24-bit state from a float's bits.
 */
#include "ui/random.h"

#include <bit>

namespace tovalind {

void Random::reseed(float timer) {
    const auto bits = std::bit_cast<std::uint32_t>(timer);
    // The shift folds in the top byte before masking.
    state_ = (bits ^ (bits >> 8)) & 0xFFFFFFu;
}

}  // namespace tovalind
