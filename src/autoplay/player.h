// A front end with a restless player at it: it reads the screen as a person would, presses
// random keys that the screen seems to ask for (and now and then any key at all), and types
// plausible answers. Its keys come from its own generator, never the game's, and its clock is
// virtual like the headless one: one tick a key.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "ui/platform.h"
#include "ui/screen.h"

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
    // A whole number from 0 to n - 1.
    std::uint64_t below(std::uint64_t n) {
        return next() % n;  // the bias is far below anything a game could show
    }
    // True once in `n` times.
    bool oneIn(std::uint64_t n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

class PlayerPlatform : public Platform {
public:
    // `players` is how many names it gives at start-up (1-3); a player that may not quit never
    // asks to at the main menu.
    PlayerPlatform(std::uint64_t seed, int players, bool mayQuit = true);

    void present(const Display& display) override;
    std::optional<Key> pollKey() override;
    void waitForKeyOrTick() override;
    std::int64_t ticksSinceMidnight() override;
    Date today() override;
    void tone(double hertz, double ticks) override;
    void beep() override {}
    void pause(double seconds) override;

    // Called before each key is handed to the game, so a check sees the state after every action;
    // it may end the game by throwing ProgramEnd.
    void onKey(std::function<void()> check) { onKey_ = std::move(check); }
    // The game is reported stuck after this many keys, or when it polls that often without waiting.
    void limitKeys(std::int64_t keys) { keyLimit_ = keys; }

    std::int64_t keys() const { return keys_; }
    // Why the player gave up on the game; none while it plays.
    const std::optional<std::string>& stuck() const { return stuck_; }

private:
    enum class Ask { Unknown, Input, Name, YesNo, EnterSpace, MainMenu, SubMenu };

    Ask classify();
    Ask classifyNow(const Screen& s);
    void decide();
    void typeAnswer(bool name);
    // A word from the screen as the answer; false when the screen has none.
    bool typeFromScreen(std::u32string& text);
    // Any key at all; never Z when `noQuit`.
    Key noise(bool noQuit);
    [[noreturn]] void giveUp(const std::string& why);

    Dice dice_;
    int players_;
    bool mayQuit_;
    std::deque<Key> buffer_;
    std::deque<Key> typing_;  // the rest of an answer, one key a tick
    int idleTicks_ = 0;
    const Screen* screen_ = nullptr;
    bool graphics_ = false;
    std::string menuDigits_;
    Ask classified_ = Ask::Unknown;
    std::uint64_t classifiedVersion_ = ~0ull;
    bool classifiedGraphics_ = false;
    int nameNumber_ = 0;

    Date startDate_;
    std::int64_t micros_ = 0;  // since midnight of the start date
    std::int64_t keys_ = 0;
    std::int64_t keyLimit_ = 0;
    std::int64_t emptyPolls_ = 0;
    std::function<void()> onKey_;
    std::optional<std::string> stuck_;
};

}  // namespace tovalind::autoplay
