// Plays a recording back: the game's keys and clock come from the file, and every call the game
// makes is checked against it, so a recording that no longer fits the game stops at the first call
// that differs instead of playing on into a different game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/platform.h"
#include "ui/program_end.h"
#include "ui/recording/format.h"

namespace tovalind::recording {

class ReplayPlatform : public Platform {
public:
    // `view` shows the screens and sounds the tones, when given. At `speed` above 0 the replay
    // keeps the recorded pace made that many times faster; at 0 it plays at once. Throws
    // FormatError for a malformed recording, before anything is played.
    ReplayPlatform(std::string text, Platform* view, double speed);

    // The replay's own sense of time, in seconds, and its way of sleeping; tests give their own.
    void setTime(std::function<double()> now, std::function<void(double)> sleep);

    void present(const Display& display) override;
    std::optional<Key> pollKey() override;
    void waitForKeyOrTick() override;
    std::int64_t ticksSinceMidnight() override;
    Date today() override;
    void tone(double hertz, double ticks) override;
    void beep() override;
    void pause(double seconds) override;

    // Checks that the recording ends where the game did; afterwards calls only reach the view.
    void finish(const ProgramEnd& end);

    // The saved game the recorded game had beside it; empty when there was none.
    const std::string& savedGame() const { return savedGame_; }

    // Where and how the game left the recording; none while they agree.
    const std::optional<std::string>& divergence() const { return divergence_; }
    // The viewer pressed Escape.
    bool stoppedByViewer() const { return stopped_; }

private:
    // The next call of the recording, which must be `call`; pacing and the end are dealt with here.
    Line expect(Call call, const std::string& asked);
    std::optional<Line> nextLine();
    [[noreturn]] void diverge(const std::string& message);
    void pace(std::int64_t ticks);
    void watchViewer();
    // Runs f on the view, when there is one; a view that goes away ends the replay, not as a fault.
    template <class F>
    void onView(F&& f);

    Reader reader_;
    DisplayHasher hasher_;
    std::string savedGame_;
    std::optional<Line> pending_;  // read ahead past the saved game
    Platform* view_;
    double speed_;
    std::function<double()> now_;
    std::function<void(double)> sleep_;
    std::optional<double> origin_;
    std::optional<ProgramEnd::Reason> endedBy_;
    bool finished_ = false;
    bool stopped_ = false;
    bool viewGone_ = false;
    std::optional<std::string> divergence_;
};

}  // namespace tovalind::recording
