// The self-player's clock: virtual, like the headless one, counted in microseconds since midnight
// of the day the game starts, with the time of day in units that the old PC's ticks (182 in 10
// seconds) divide, kept as it moves.
#pragma once

#include <cstdint>

#include "ui/platform.h"

namespace tovalind::autoplay {

class VirtualClock {
public:
    static constexpr std::int64_t kMicros = 1'000'000;

    // A move of the clock made ready once, for one that comes again and again.
    class Step {
    public:
        explicit Step(std::int64_t micros = 0) : micros_(micros), ofDay_(scaled(micros) % kScaledDay) {}

    private:
        friend class VirtualClock;
        std::int64_t micros_;
        std::uint64_t ofDay_;  // as scaled(), less whole days
    };

    std::int64_t micros() const { return micros_; }
    // A division by a constant, which the compiler makes a multiplication.
    std::int64_t ticksSinceMidnight() const { return static_cast<std::int64_t>(ofDay_ / kScaledTick); }

    // The clock never runs back before the start, so it is worked out unsigned.
    void set(std::int64_t micros) {
        micros_ = micros;
        ofDay_ = scaled(micros) % kScaledDay;
    }

    // To the first microsecond of the next tick, which lies less than a microsecond into it. A day
    // is a whole number of ticks, so the way into the tick follows from the time of day alone, and
    // the clock moves on by the microseconds to the next one as by a step.
    void toNextTick() {
        const std::uint64_t toNext = kScaledTick - ofDay_ % kScaledTick;
        const std::uint64_t micros = (toNext + 181) / 182;
        micros_ += static_cast<std::int64_t>(micros);
        const std::uint64_t ofDay = ofDay_ + micros * 182;
        ofDay_ = ofDay - (ofDay >= kScaledDay) * kScaledDay;
    }

    // The horse race pauses and reads the clock at every step: the time of day is carried on in
    // additions, with no branch, as whether a step crosses midnight goes now one way, now the other.
    void advance(const Step& step) {
        micros_ += step.micros_;
        const std::uint64_t ofDay = ofDay_ + step.ofDay_;
        ofDay_ = ofDay - (ofDay >= kScaledDay) * kScaledDay;
    }

private:
    // A microsecond is 182 of these, a tick 10 000 000.
    static constexpr std::uint64_t kScaledTick = 10 * kMicros;
    static constexpr std::uint64_t kScaledDay = kScaledTick * static_cast<std::uint64_t>(kTicksPerDay);
    static std::uint64_t scaled(std::int64_t micros) { return static_cast<std::uint64_t>(micros) * 182; }

    std::int64_t micros_ = 0;
    std::uint64_t ofDay_ = 0;  // the time of day, as scaled()
};

}  // namespace tovalind::autoplay
