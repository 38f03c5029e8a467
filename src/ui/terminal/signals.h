// Leaves the player's terminal usable however the program ends, and turns the signals a
// front end cares about into flags and a wake-up descriptor.
#pragma once

#include <string_view>

namespace tovalind::terminal {

// Remembers the terminal's modes as the shell left them and takes over the signals; call
// before curses starts, so curses keeps its hands off them.
void takeSignals(int inFd, int outFd);
// The sequences that put the terminal back (normal screen, cursor, plain colours), once known.
void setResetSequence(std::string_view sequence);
// Gives the signals back to their defaults.
void releaseSignals();

// Readable when a resize or hang-up came in; poll it beside the keyboard.
int wakeFd();
// Empties the wake-up descriptor and says whether the window changed size since the last call.
bool takeResize();
bool hungUp();

// What a fatal signal does before the program dies: modes back, reset sequences out.
void restoreTerminalNow();

}  // namespace tovalind::terminal
