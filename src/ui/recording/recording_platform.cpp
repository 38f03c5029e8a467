/*
 * Stands between the game and the real platform, and writes each call to the stream once the inner
 * call has returned. Every call goes through forward, which first writes a time stamp if the clock
 * has moved and turns a ProgramEnd thrown by the inner platform into the recording's end line.
 * From that moment, or from finish, ended_ is set and calls pass straight through.
 */
#include "ui/recording/recording_platform.h"

namespace tovalind::recording {
namespace {

// A recording cut short by a killed program loses at most this much at its end.
constexpr auto kFlushEvery = std::chrono::milliseconds(200);

}  // namespace

RecordingPlatform::RecordingPlatform(Platform& inner, std::ostream& out, std::string_view frontEnd)
    : inner_(inner), out_(out), lastFlush_(std::chrono::steady_clock::now()) {
    out_ << kMagic << ' ' << kVersion << '\n'
         << "# tovalind " << TOVALIND_VERSION << ", " << frontEnd << " front end\n";
}

template <class F>
auto RecordingPlatform::forward(Call call, F&& f) -> decltype(f()) {
    if (ended_) return f();
    stamp();
    try {
        return f();
    } catch (const ProgramEnd& end) {
        // Takes the place of the call's own line, since the throw skips the write that follows
        // forward. The flush comes before the throw because nothing later is recorded.
        write(endLine(end.reason, call));
        ended_ = true;
        out_.flush();
        throw;
    }
}

void RecordingPlatform::stamp() {
    // Pacing only: where the front end's clock stood, in ticks since the recording began.
    const std::int64_t tick = inner_.ticksSinceMidnight();
    if (!stamped_) {
        stamped_ = true;
        startTick_ = tick;
    } else if (tick < lastTick_) {
        // A lower tick than last time can only be a new day here.
        ++days_;  // past midnight
    }
    lastTick_ = tick;
    // With 1572480 ticks a day, a start at 1572470 and a reading of 5 after midnight give 1572480
    // + 5 - 1572470 = 15.
    const std::int64_t since = days_ * kTicksPerDay + tick - startTick_;
    // Calls within one tick share a stamp. lastStamp_ starts at -1, so the first stamp, 0, is
    // written too.
    if (since != lastStamp_) {
        lastStamp_ = since;
        write(stampLine(since));
    }
}

void RecordingPlatform::write(const std::string& line) {
    out_ << line << '\n';
}

void RecordingPlatform::flushNowAndThen() {
    const auto now = std::chrono::steady_clock::now();
    // Called from waits and pauses, where the game is idle anyway.
    if (now - lastFlush_ < kFlushEvery) return;
    lastFlush_ = now;
    out_.flush();
}

void RecordingPlatform::present(const Display& display) {
    forward(Call::Show, [&] { inner_.present(display); });
    if (!ended_) write(showLine(hasher_(display)));
}

std::optional<Key> RecordingPlatform::pollKey() {
    const std::optional<Key> key = forward(Call::Key, [&] { return inner_.pollKey(); });
    if (!ended_) write(keyLine(key));
    return key;
}

void RecordingPlatform::waitForKeyOrTick() {
    forward(Call::Wait, [&] { inner_.waitForKeyOrTick(); });
    if (ended_) return;
    write("wait");
    flushNowAndThen();
}

std::int64_t RecordingPlatform::ticksSinceMidnight() {
    const std::int64_t ticks = forward(Call::Clock, [&] { return inner_.ticksSinceMidnight(); });
    if (!ended_) write(clockLine(ticks));
    return ticks;
}

Date RecordingPlatform::today() {
    const Date date = forward(Call::Date, [&] { return inner_.today(); });
    if (!ended_) write(dateLine(date));
    return date;
}

void RecordingPlatform::tone(double hertz, double ticks) {
    forward(Call::Tone, [&] { inner_.tone(hertz, ticks); });
    if (!ended_) write(toneLine(hertz, ticks));
}

void RecordingPlatform::beep() {
    forward(Call::Beep, [&] { inner_.beep(); });
    if (!ended_) write("beep");
}

void RecordingPlatform::pause(double seconds) {
    forward(Call::Pause, [&] { inner_.pause(seconds); });
    if (ended_) return;
    write(pauseLine(seconds));
    flushNowAndThen();
}

void RecordingPlatform::noteSavedGame(std::string_view bytes) {
    // The first recorded call sets stamped_. Reader refuses saved-game lines that come after a
    // call.
    if (!stamped_ && !bytes.empty()) out_ << savedGameLines(bytes);
}

void RecordingPlatform::finish(const ProgramEnd& end) {
    if (ended_) return;
    ended_ = true;
    write(endLine(end.reason, std::nullopt));
    out_.flush();
}

}  // namespace tovalind::recording
