// The small old PC the game runs on: screen memory, pixel screen, generator, and the
// platform's keyboard, clock and speaker.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "ui/frame_buffer.h"
#include "ui/platform.h"
#include "ui/random.h"
#include "ui/screen.h"

namespace tovalind {

class Machine {
public:
    explicit Machine(Platform& platform) : platform_(platform) {}
    // The displays handed to the front end refer to this machine's own screens.
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    // The pixel screen in use: the one the last switch to graphics mode chose.
    FrameBuffer& pixels() { return *pixels_; }
    Random& random() { return random_; }
    Platform& platform() { return platform_; }

    float rnd() { return random_.next(); }
    // Seconds since midnight as the old TIMER gave them. The horse race reads it at every step,
    // and the clock moves only every few steps: the rest is worked out once a tick.
    float timer() {
        const std::int64_t ticks = platform_.ticksSinceMidnight();
        if (ticks != timerTicks_) {
            timerTicks_ = ticks;
            timer_ = timerOf(ticks);
        }
        return timer_;
    }
    void reseedFromClock() { random_.reseed(timer()); }
    // The clock read once, as timer() reads it, for a caller that keeps its own last reading and
    // works out TIMER only when the clock moved: the race's steps do so.
    std::int64_t clockTicks() { return platform_.ticksSinceMidnight(); }
    static float timerOf(std::int64_t ticks) {
        // The clock keeps within its day; the remainder is taken only for one that does not.
        const std::int64_t ofDay = ticks >= 0 && ticks < kTicksPerDay ? ticks : ticks % kTicksPerDay;
        // The reciprocal's product rounds to the same float as the quotient for every tick of a
        // day (a test tries them all), and the race waits for this at every clock tick.
        return static_cast<float>(static_cast<double>(ofDay) * (1.0 / kTicksPerSecond));
    }

    // One key without waiting (INKEY$); presents the screen first if it changed.
    std::optional<Key> inkey();
    // Waits, without spinning, until a key comes.
    Key waitKey();
    // Sleeps until the next clock tick or key, for loops that poll.
    void idle();
    // Reads and throws away up to n pending keys.
    void discardKeys(int n);

    void pause(double seconds) {
        present();
        platform_.pause(seconds);
    }
    void tone(double hertz, double ticks) { platform_.tone(hertz, ticks); }
    void beep() { platform_.beep(); }
    Date today() { return platform_.today(); }

    // Switching either way clears the screen, as the old mode switch did. The pixel screen shows
    // its text on a grid of 40 x 25 cells of 8 x 8 pixels.
    void setGraphicsMode(bool on);
    // setGraphicsMode(true) and then the backdrop's pixels over the whole pixel screen, without
    // clearing pixels the backdrop replaces anyway: the roulette starts on its table each time.
    void setGraphicsModeOn(const FrameBuffer& backdrop);
    bool graphicsMode() const { return graphicsMode_; }
    // The pixel screen's background colour 0-15 and its palette.
    void setGraphicsColours(int background, int palette);
    // Hands the display to the front end when it changed since the last time. Inline, as the
    // horse race pauses, and so presents, at every step.
    void present() {
        const std::uint64_t shown = shownVersion();
        if (shown != presented_) presentNow(shown);
    }

private:
    // Which of the two pixel screens a switch puts in use.
    enum PixelScreen : std::size_t { kCleared = 0, kLaid = 1 };
    // The mode, the pixel screen in use and attached to the text screen or not, and its width;
    // nothing cleared. The screen taken on shows the colours the last one did.
    void switchMode(bool on, PixelScreen screen);
    // The write counts of what the display shows, added: each only grows, so the sum moves on
    // whenever either does. The pixel screen's count only while it is shown; a switch, which may
    // change the screen counted, hands the display over anyway.
    std::uint64_t shownVersion() const { return screen_.version() + *shownPixelWrites_; }
    // The front end sees the display through const references and leaves it as it was.
    void presentNow(std::uint64_t shown) {
        platform_.present(*shown_);
        presented_ = shown;
    }

    Platform& platform_;
    Screen screen_;
    // Two pixel screens, each left as it was last drawn: one that games clear to start on and one
    // laid from a backdrop. Laying either anew rewrites only the bands drawn on it since (see
    // FrameBuffer), so the race and the roulette taking turns leave each other's screen alone:
    // on one screen each had to clear, or copy its table over, all of what the other drew.
    std::array<FrameBuffer, 2> pixelScreens_;
    FrameBuffer* pixels_ = &pixelScreens_[kCleared];
    Random random_;
    bool graphicsMode_ = false;
    // Made once, in text mode and in graphics mode for each pixel screen: the race presents at
    // every step.
    const std::array<Display, 2> textDisplays_{
        {{screen_, pixelScreens_[kCleared], false}, {screen_, pixelScreens_[kLaid], false}}};
    const std::array<Display, 2> pixelDisplays_{
        {{screen_, pixelScreens_[kCleared], true}, {screen_, pixelScreens_[kLaid], true}}};
    const Display* shown_ = &textDisplays_[kCleared];
    // The shown pixel screen's write count, or none in text mode.
    static constexpr std::uint64_t kNoWrites = 0;
    const std::uint64_t* shownPixelWrites_ = &kNoWrites;
    // shownVersion() when the display was last handed over, or kNotPresented for a display that
    // must be handed over whether or not it changed (after a mode or colour change).
    static constexpr std::uint64_t kNotPresented = ~0ull;
    std::uint64_t presented_ = kNotPresented;
    // The last clock reading and the TIMER it gave.
    std::int64_t timerTicks_ = std::numeric_limits<std::int64_t>::min();
    float timer_ = 0.0f;
};

}  // namespace tovalind
