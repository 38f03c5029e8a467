/*
 * Plays a game from a script on a clock that moves only when this code moves it. Time is held as
 * whole microseconds since midnight of the start date, and both the tick count and the date are
 * worked out from it. Waiting, tones and pauses move it forward. waitForKeyOrTick turns script
 * events into buffered keys, which pollKey hands out, and present keeps the latest screen for
 * writeScreen to print.
 */
#include "ui/headless/headless_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "ui/headless/png.h"
#include "ui/program_end.h"

namespace tovalind {
namespace {

constexpr std::int64_t kMicros = 1'000'000;

// Rounds to the nearest microsecond, so a product that falls just short of a whole number is not
// cut to the one below.
std::int64_t micros(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * kMicros));
}

// The first microsecond of a tick: ticks run at 18.2 a second, i.e. 182 per 10 seconds.
std::int64_t tickStart(std::int64_t tick) {
    // Rounded up, so that tick() of the result gives the same tick back: tick 1 begins at
    // 54945.05, and 54946 counts as tick 1 where 54945 would still be tick 0.
    return (tick * 10 * kMicros + 181) / 182;
}

}  // namespace

// Members are initialised in the order the class declares them: script_ must stay ahead of
// micros_, and micros_ ahead of the two copied from it.
HeadlessPlatform::HeadlessPlatform(Script script, std::ostream* screens)
    : script_(std::move(script)),
      out_(screens),
      micros_(micros(script_.startSeconds)),
      startMicros_(micros_),
      nextKeyAt_(micros_) {}

std::int64_t HeadlessPlatform::tick() const {
    return micros_ * 182 / (10 * kMicros);
}

// A moment already passed leaves the clock alone, so time never runs backwards.
void HeadlessPlatform::advanceTo(std::int64_t when) {
    micros_ = std::max(micros_, when);
}

double HeadlessPlatform::secondsSinceStart() const {
    return static_cast<double>(micros_ - startMicros_) / static_cast<double>(kMicros);
}

void HeadlessPlatform::present(const Display& display) {
    // In graphics mode the text screen memory is the pixel screen's 40 x 25 grid.
    last_ = display.text;
    if (keepScreens_) presented_.push_back(display.text);
    if (display.graphicsMode && !pngDirectory_.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", ++pngCount_);
        std::ofstream file(pngDirectory_ + name, std::ios::binary | std::ios::trunc);
        file << encodePng(display.pixels);
        if (!file) {
            // A full disk ends the pictures, not the game.
            std::cerr << "tovalind: kan ikke skrive " << pngDirectory_ << name << "\n";
            // An empty directory is what turns pictures off, so no later frame is tried.
            pngDirectory_.clear();
        }
    }
}

// Takes from the buffer alone; script events reach it only through waitForKeyOrTick.
std::optional<Key> HeadlessPlatform::pollKey() {
    if (buffer_.empty()) return std::nullopt;
    const Key key = buffer_.front();
    buffer_.pop_front();
    return key;
}

void HeadlessPlatform::waitForKeyOrTick() {
    for (;;) {
        // Keys still buffered are handed out before the script counts as finished. After that a
        // wait could never end, so the last screen is written and the program ends by exception.
        if (next_ >= script_.events.size()) {
            if (!buffer_.empty()) return;
            finish();
            throw ProgramEnd{ProgramEnd::Reason::Finished};
        }
        const ScriptEvent& event = script_.events[next_];
        switch (event.kind) {
            case ScriptEvent::Kind::Screen:
                writeScreen();
                ++next_;
                continue;
            case ScriptEvent::Kind::Ahead:
                // Goes in whatever the time and whatever is already buffered, unlike a Key event.
                buffer_.insert(buffer_.end(), event.keys.begin(), event.keys.end());
                ++next_;
                continue;
            case ScriptEvent::Kind::Wait:
                // The clock stands still here: only the next Key event is put off, counted from
                // now, and a later moment already set stands.
                nextKeyAt_ = std::max(nextKeyAt_, micros_ + micros(event.seconds));
                ++next_;
                continue;
            case ScriptEvent::Kind::Key:
                // A player answers what the screen asks: only once the buffer is empty.
                if (!buffer_.empty()) return;
                if (micros_ >= nextKeyAt_) {
                    buffer_.push_back(event.keys.front());
                    ++next_;
                    // The player types no faster than one key a tick.
                    nextKeyAt_ = tickStart(tick() + 1);
                    return;
                }
                // Nothing typed yet: the clock moves to the next tick, or to the key, if sooner.
                advanceTo(std::min(tickStart(tick() + 1), nextKeyAt_));
                return;
        }
    }
}

std::int64_t HeadlessPlatform::ticksSinceMidnight() {
    return tick() % kTicksPerDay;
}

Date HeadlessPlatform::today() {
    using namespace std::chrono;
    // Whole days passed are added to the start date: a start at 23:59 with two minutes played
    // gives the next day.
    const auto start =
        sys_days{year{script_.startDate.year} / script_.startDate.month / script_.startDate.day};
    const auto date = year_month_day{start + days{micros_ / (86400 * kMicros)}};
    return Date{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day()))};
}

void HeadlessPlatform::tone(double hertz, double ticks) {
    tones_.push_back(ToneEvent{hertz, ticks});
    // Nothing sounds, but the tone still takes up its time on the clock.
    advanceTo(micros_ + micros(ticks / kTicksPerSecond));
}

void HeadlessPlatform::beep() {
    ++beeps_;
}

void HeadlessPlatform::pause(double seconds) {
    pauses_.push_back(seconds);
    advanceTo(micros_ + micros(seconds));
}

std::string HeadlessPlatform::screenText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) text += screen.rowText(row) + "\n";
    return text + "----\n";
}

void HeadlessPlatform::finish() {
    // The flag makes further calls harmless, so the last screen is not written twice.
    if (finalWritten_) return;
    finalWritten_ = true;
    writeScreen();
}

void HeadlessPlatform::writeScreen() {
    if (out_ != nullptr) {
        *out_ << screenText(last_);
        out_->flush();
    }
}

}  // namespace tovalind
