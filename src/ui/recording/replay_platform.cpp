/*
 * Plays the platform's part from a recording: each call the game makes takes the next call line,
 * which must match, and gets its answer from there. Stamps on the way set the pace, and screens
 * and sounds go on to the optional view once they have matched. The first mismatch is kept in
 * divergence_ and ends the game with a ProgramEnd, as do the viewer's Escape and a recorded end.
 * When the game has ended, finish checks that the recording ends there as well.
 */
#include "ui/recording/replay_platform.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tovalind::recording {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Sleeps in short steps, so the viewer's keys and the window's events are looked at.
constexpr double kLongestSleep = 0.02;

// Cuts "pause 0.5" down to "0.5", so that messages spell numbers as the lines do.
std::string realText(double value) {
    // The recording's own spelling of a number.
    const std::string line = pauseLine(value);
    return line.substr(line.find(' ') + 1);
}

}  // namespace

ReplayPlatform::ReplayPlatform(std::string text, Platform* view, double speed)
    : reader_((Reader::validate(text), std::move(text))),
      view_(view),
      speed_(speed),
      now_(steadySeconds),
      sleep_(sleepSeconds) {
    // The saved game comes first; the line after it is kept for the game's first call.
    while ((pending_ = reader_.next()) && pending_->kind == Line::Kind::SavedGame)
        savedGame_ += pending_->bytes;
}

std::optional<Line> ReplayPlatform::nextLine() {
    if (pending_) {
        std::optional<Line> line = std::move(pending_);
        // An optional that was moved from still counts as filled, so without the reset the same
        // line would come again.
        pending_.reset();
        return line;
    }
    return reader_.next();
}

void ReplayPlatform::setTime(std::function<double()> now, std::function<void(double)> sleep) {
    now_ = std::move(now);
    sleep_ = std::move(sleep);
}

void ReplayPlatform::diverge(const std::string& message) {
    // The first message is the one that counts; later ones would only be its consequences.
    if (!divergence_) divergence_ = message;
    // The game is not ours to play on: it ends as if the device had gone.
    throw ProgramEnd{ProgramEnd::Reason::DeviceGone};
}

template <class F>
void ReplayPlatform::onView(F&& f) {
    if (view_ == nullptr) return;
    try {
        f(*view_);
    } catch (const ProgramEnd&) {
        // The terminal or window went away under the replay: that is no fault of the recording.
        viewGone_ = true;
        throw;
    }
}

// Takes every key waiting at the view. None reaches the game, whose keys come from the recording;
// Escape stops the replay.
void ReplayPlatform::watchViewer() {
    onView([this](Platform& view) {
        while (const std::optional<Key> key = view.pollKey()) {
            if (*key == kEscape) {
                stopped_ = true;
                throw ProgramEnd{ProgramEnd::Reason::Finished};
            }
        }
    });
}

// Waits until the moment a stamp stands for. At speed 2, stamps 100 ticks apart are played 50
// ticks apart; a speed of zero or less plays without waiting.
void ReplayPlatform::pace(std::int64_t ticks) {
    if (speed_ <= 0.0) return;
    const double due = static_cast<double>(ticks) / kTicksPerSecond / speed_;
    // The first stamp fixes the origin so that it is due at once, whatever its value.
    if (!origin_) origin_ = now_() - due;
    for (;;) {
        // Looked at before the time is checked, so Escape works even when the replay is running
        // late.
        watchViewer();
        const double left = *origin_ + due - now_();
        if (left <= 0.0) return;
        sleep_(std::min(left, kLongestSleep));
    }
}

// Returns the recording's next call line if it is the given call, pacing by the stamps before it.
// Otherwise it throws; asked says in the message what the game did instead.
Line ReplayPlatform::expect(Call call, const std::string& asked) {
    // A game that catches the ProgramEnd and calls again gets the same ending again, and no
    // further line is used up.
    if (divergence_) diverge(*divergence_);
    if (endedBy_) throw ProgramEnd{*endedBy_};
    if (finished_) throw ProgramEnd{ProgramEnd::Reason::Finished};
    for (;;) {
        std::optional<Line> line = nextLine();
        if (!line) {
            // diverge always throws, so line holds a value from here on.
            diverge("the recording stops after line " + std::to_string(reader_.lineNumber()) +
                    " without an end line, but the game " + asked);
        }
        const auto where = [&] { return "line " + std::to_string(line->number) + ": "; };
        switch (line->kind) {
            case Line::Kind::Stamp:
                pace(line->ticks);
                continue;
            case Line::Kind::SavedGame:
                continue;
            case Line::Kind::End:
                // An end line without a call has an empty endedAt, which equals no call: the game
                // should have ended by itself before asking for anything more.
                if (line->endedAt == call) {
                    // The front end ended the game in this very call when it was recorded.
                    endedBy_ = line->reason;
                    throw ProgramEnd{line->reason};
                }
                diverge(where() + "the recording ends the game here ('" + line->text + "'), but the game " +
                        asked);
            case Line::Kind::Call:
                if (line->call != call) {
                    diverge(where() + "the recording has '" + line->text + "', but the game " + asked);
                }
                return *std::move(line);
        }
    }
}

void ReplayPlatform::present(const Display& display) {
    // Once the game is finished its last screens are still shown, but no longer compared with the
    // recording.
    if (!finished_) {
        const std::uint64_t hash = hasher_(display);
        const Line line = expect(Call::Show, describe(Call::Show));
        if (line.hash != hash) {
            diverge("line " + std::to_string(line.number) + ": the game shows another screen than the " +
                    "recording ('" + line.text + "' recorded, '" + showLine(hash) + "' now)");
        }
    }
    onView([&](Platform& view) { view.present(display); });
}

std::optional<Key> ReplayPlatform::pollKey() {
    return expect(Call::Key, describe(Call::Key)).key;
}

void ReplayPlatform::waitForKeyOrTick() {
    // Does not wait itself: the time passes at the next stamp.
    expect(Call::Wait, describe(Call::Wait));
}

std::int64_t ReplayPlatform::ticksSinceMidnight() {
    return expect(Call::Clock, describe(Call::Clock)).ticks;
}

Date ReplayPlatform::today() {
    return expect(Call::Date, describe(Call::Date)).date;
}

void ReplayPlatform::tone(double hertz, double ticks) {
    const std::string asked = "sounds '" + toneLine(hertz, ticks) + "'";
    const Line line = expect(Call::Tone, asked);
    // An exact comparison works because the recorded numbers read back as the very same doubles.
    if (line.hertz != hertz || line.duration != ticks) {
        diverge("line " + std::to_string(line.number) + ": the recording has '" + line.text +
                "', but the game " + asked);
    }
    // The tone shrinks with the pace: 4 ticks at speed 2 sound for 2. Unpaced, it keeps its
    // length.
    onView([&](Platform& view) { view.tone(hertz, speed_ > 0.0 ? ticks / speed_ : ticks); });
}

void ReplayPlatform::beep() {
    expect(Call::Beep, describe(Call::Beep));
    onView([](Platform& view) { view.beep(); });
}

void ReplayPlatform::pause(double seconds) {
    const std::string asked = "pauses " + realText(seconds) + " seconds";
    const Line line = expect(Call::Pause, asked);
    if (line.duration != seconds) {
        diverge("line " + std::to_string(line.number) + ": the recording has '" + line.text +
                "', but the game " + asked);
    }
    // The time itself passes in the pacing of the lines that follow.
}

// Looks at what the recording still holds after the game's end. A mismatch is stored in
// divergence_ and not thrown, since no game is left to stop.
void ReplayPlatform::finish(const ProgramEnd& end) {
    if (finished_) return;
    finished_ = true;
    // These endings already have their explanation, and lines left over after them mean nothing.
    if (divergence_ || stopped_ || viewGone_ || endedBy_) return;
    for (;;) {
        std::optional<Line> line = nextLine();
        if (!line) {
            divergence_ = "the game ended (" + reasonName(end.reason) +
                          ") but the recording stops after line " + std::to_string(reader_.lineNumber()) +
                          " without an end line";
            return;
        }
        const std::string where = "line " + std::to_string(line->number) + ": ";
        // Stamps are passed over without pacing, so the check takes no playing time.
        if (line->kind == Line::Kind::Stamp || line->kind == Line::Kind::SavedGame) continue;
        // Only an end outside any call, for the same reason, agrees. A call line here means that
        // the recorded game went on longer.
        if (line->kind == Line::Kind::End && !line->endedAt && line->reason == end.reason) return;
        divergence_ = where + "the game ended (" + reasonName(end.reason) + "), but the recording has '" +
                      line->text + "'";
        return;
    }
}

}  // namespace tovalind::recording
