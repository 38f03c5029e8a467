// Running one scenario at many times of day: the places reseed from the clock, so each start
// gives other draws, and a test can see every way a dialogue goes.
#pragma once

#include <cstdio>
#include <string>

#include "support/headless_game.h"

namespace tovalind::testing {

// The script line that starts the clock `tenths` tenths of a second after noon.
inline std::string startAt(int tenths) {
    const int seconds = tenths / 10;
    char line[48];
    std::snprintf(line, sizeof line, "start 2000-01-01 12:%02d:%02d.%d0\n", seconds / 60 % 60, seconds % 60,
                  tenths % 10);
    return line;
}

// The number written at (row, column), `length` positions wide.
inline float numberAt(const HeadlessGame& t, int row, int column, int length) {
    return std::stof(t.at(row, column, length));
}

inline bool shows(const HeadlessGame& t, int row, std::string_view text) {
    return t.row(row).find(text) != std::string::npos;
}

}  // namespace tovalind::testing
