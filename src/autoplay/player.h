// A front end with a restless player at it: it reads the screen as a person would, presses
// random keys that the screen seems to ask for (and now and then any key at all), and types
// answers: mostly what the screen offers (its choices, the numbers of its lists, its amounts),
// the more so when the game asks again, and otherwise anything from a plausible amount to
// nonsense. Its keys come from its own generator, never the game's, and its clock is virtual
// like the headless one: one tick a key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/dice.h"
#include "autoplay/screen_reading.h"
#include "autoplay/virtual_clock.h"
#include "ui/platform.h"
#include "ui/screen.h"

namespace tovalind::autoplay {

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
    // it may end the game by throwing ProgramEnd. The check is kept by reference and must outlive
    // the game: it is called through one plain function, where a std::function took two calls at
    // every key.
    template <class Check>
    void onKey(Check& check) {
        check_ = &check;
        callCheck_ = [](void* kept) { (*static_cast<Check*>(kept))(); };
    }
    // The game is reported stuck after this many keys, or when it polls that often without waiting.
    void limitKeys(std::int64_t keys) { keyLimit_ = keys; }

    std::int64_t keys() const { return keys_; }
    // Why the player gave up on the game; none while it plays.
    const std::optional<std::string>& stuck() const { return stuck_; }

private:
    enum class Ask { Unknown, Input, Name, YesNo, EnterSpace, MainMenu, SubMenu };
    // The most keys typed ahead at once, before the game asks for them.
    static constexpr std::uint64_t kTypedAhead = 25;
    // A game that polls this often without ever waiting, or reads the clock this often, has hung.
    static constexpr std::int64_t kBusyLimit = 5'000'000;

    // Keys pressed and not yet taken, each kept as the game takes it: GCC builds an optional key
    // in two narrow stores and reads it back whole, which stalls the return at every poll, where
    // one copied whole does not. Keys are pressed only once all are taken, at most kTypedAhead at
    // a time, so they fit a fixed array: a vector's push was a call at every key.
    struct KeyBuffer {
        static constexpr std::size_t kCapacity = 32;
        std::array<std::optional<Key>, kCapacity> keys{};
        std::size_t size = 0;
        std::size_t next = 0;

        bool empty() const { return next == size; }
        std::optional<Key> take() { return keys[next++]; }
        void push(Key key) {
            if (empty()) {
                size = 0;
                next = 0;
            }
            if (size < kCapacity) [[likely]]
                keys[size++] = key;
        }
    };
    static_assert(kTypedAhead <= KeyBuffer::kCapacity);
    // Keys waiting in order, and how many of them are used up.
    struct KeyQueue {
        std::u32string keys;
        std::size_t next = 0;

        bool empty() const { return next == keys.size(); }
        Key take() { return keys[next++]; }
        void push(Key key) {
            if (empty()) clear();
            keys.push_back(key);
        }
        void clear() {
            keys.clear();
            next = 0;
        }
    };

    Ask classify();
    Ask classifyNow(const Screen& s);
    void decide();
    void press(Key key) { buffer_.push(key); }
    Key mainMenuKey(const Screen& s);
    // Puts an answer and its Enter into typing_.
    void typeName();
    void typeAnswer();
    void inventAnswer(std::u32string& text);
    // A word from the screen as the answer; false when the screen has none.
    bool typeFromScreen(std::u32string& text);
    // Replaces a whole amount by a half of it, a third, ... a tenth.
    void partOf(std::u32string& text);
    // The first character of something the screen shows, for a question of one key.
    std::optional<Key> keyFromScreen();
    // What the screen shows, read once for each screen and remembered while a question is asked again.
    const ScreenReading& reading();
    // Any key at all; never Z when `noQuit`.
    Key noise(bool noQuit);
    // A pause of another length than the last. It and handOver are out of line and reached by a
    // jump: the paths that pass them by, a pause as the last and a poll with no key, so need no
    // stack frame. The race pauses at every step, and most polls find no key.
    [[gnu::noinline]] void pauseAnew(double seconds);
    // The key next in the buffer, after the check that sees the state before it: a poll that
    // finds none, most polls, needs nothing of this.
    [[gnu::noinline]] std::optional<Key> handOver();
    // Its own words only, so the clock and the keys, read all the time, build no text.
    [[noreturn]] void giveUp(std::string_view why);
    [[noreturn]] void tooManyKeys();

    Dice dice_;
    int players_;
    bool mayQuit_;
    KeyBuffer buffer_;
    KeyQueue typing_;  // the rest of an answer, one key a tick
    int idleTicks_ = 0;
    const Screen* screen_ = nullptr;
    bool graphics_ = false;
    std::string menuKeys_;
    bool enterShown_ = false;
    // What the screen looked like when it was last classified.
    struct Looked {
        std::uint64_t version = ~0ull;
        int cursorRow = 0;
        bool cursorVisible = false;
        bool graphics = false;
        bool operator==(const Looked&) const = default;
    };
    Ask classified_ = Ask::Unknown;
    Looked classifiedAt_;
    int nameNumber_ = 0;

    // Where the last answer was typed, and how often in a row the question there came again.
    int questionRow_ = 0;
    int questionColumn_ = 0;
    int askedAgain_ = 0;
    ScreenReading reading_;
    std::uint64_t readVersion_ = ~0ull;
    bool readGraphics_ = false;
    bool readForQuestion_ = false;  // the reading is of the question now asked
    int pageRow_ = 0;               // the row of the last question of the page read; 0 for none

    Date startDate_;
    VirtualClock clock_;
    // The last pause, and the clock's move by it.
    double pauseSeconds_ = 0.0;
    VirtualClock::Step pause_;
    // The same for the last tone: the clock moves on by its ticks, none before the first.
    double toneTicks_ = 0.0;
    VirtualClock::Step tone_;
    std::int64_t keys_ = 0;
    std::int64_t keyLimit_ = 0;
    // Polls and clock readings left before the game counts as hung; a wait or a key starts it
    // again. Counted down, so the test is the count's own sign.
    std::int64_t busyLeft_ = kBusyLimit;
    void* check_ = nullptr;
    void (*callCheck_)(void*) = nullptr;
    std::optional<std::string> stuck_;
};

}  // namespace tovalind::autoplay
