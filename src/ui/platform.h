// The one boundary between the game core and a front end (terminal, window or headless).
#pragma once

#include <cstdint>
#include <optional>

#include "ui/frame_buffer.h"
#include "ui/screen.h"

namespace tovalind {

// Ticks of the old PC clock: 18.2 a second.
constexpr double kTicksPerSecond = 18.2;
constexpr std::int64_t kTicksPerDay = 1572480;  // 86400 s x 18.2

// Keys arrive as Unicode characters; Enter is 13, Backspace 8 and Escape 27, as on the old keyboard.
using Key = char32_t;
constexpr Key kEnter = 13;
constexpr Key kBackspace = 8;
constexpr Key kEscape = 27;
constexpr Key kSpace = 32;

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// What the front end shows: the text screen, or the pixel screen while graphics mode is on.
struct Display {
    const Screen& text;
    const FrameBuffer& pixels;
    bool graphicsMode;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Shows the display as it stands now; called only when something may have changed.
    virtual void present(const Display& display) = 0;
    // The next pending key, without waiting; none when the buffer is empty.
    virtual std::optional<Key> pollKey() = 0;
    // Returns when a key is pending or the clock has moved on to its next tick, whichever is first.
    virtual void waitForKeyOrTick() = 0;
    // Clock ticks since midnight, never going back within a day.
    virtual std::int64_t ticksSinceMidnight() = 0;
    // Today's date from the calendar of the machine.
    virtual Date today() = 0;
    // A tone of the given frequency for the given number of ticks; returns when it has sounded.
    virtual void tone(double hertz, double ticks) = 0;
    // The machine's standard short beep.
    virtual void beep() = 0;
    // Stops everything for the given seconds; keys typed meanwhile stay in the buffer.
    virtual void pause(double seconds) = 0;
};

}  // namespace tovalind
