// Small aids for the place tests: generator states on demand, and screen text by its own length.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "support/headless_game.h"
#include "ui/random.h"

namespace tovalind::testing {

// The first generator state from which `wanted` holds for the draws that follow.
template <class Wanted>
std::uint32_t stateWhere(Wanted wanted) {
    for (std::uint32_t x = 0; x < (1u << 24); ++x) {
        Random r;
        r.setState(x);
        if (wanted(r)) return x;
    }
    throw std::logic_error("no such generator state");
}

// The screen text at (row, column) as long as `like`, counted in characters.
inline std::string textAt(const HeadlessGame& t, int row, int column, const std::string& like) {
    int characters = 0;
    for (unsigned char byte : like) characters += (byte & 0xC0) != 0x80;
    return t.at(row, column, characters);
}

}  // namespace tovalind::testing
