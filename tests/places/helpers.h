// Small aids for the place tests: screen text by its own length.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "support/headless_game.h"
#include "ui/random.h"

namespace tovalind::testing {

// The screen text at (row, column) as long as `like`, counted in characters.
inline std::string textAt(const HeadlessGame& t, int row, int column, const std::string& like) {
    int characters = 0;
    for (unsigned char byte : like) characters += (byte & 0xC0) != 0x80;
    return t.at(row, column, characters);
}

}  // namespace tovalind::testing
