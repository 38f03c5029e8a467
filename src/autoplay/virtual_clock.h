// The self-player's clock: virtual, like the headless one, counted in microseconds since midnight
// of the day the game starts, with the old PC's ticks (182 in 10 seconds) of the day kept as it
// moves.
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
        explicit Step(std::int64_t micros = 0)
            : micros_(micros),
              ticks_(static_cast<std::int64_t>(scaled(micros) / kScaledTick % kTicksPerDay)),
              rest_(scaled(micros) % kScaledTick) {}

    private:
        friend class VirtualClock;
        std::int64_t micros_;
        std::int64_t ticks_;  // whole ticks, less whole days
        std::uint64_t rest_;  // what is left, as scaled()
    };

    std::int64_t micros() const { return micros_; }
    std::int64_t ticksSinceMidnight() const { return tickOfDay_; }

    // The clock never runs back before the start, so it is worked out unsigned.
    void set(std::int64_t micros) {
        micros_ = micros;
        rest_ = scaled(micros) % kScaledTick;
        tickOfDay_ = static_cast<std::int64_t>(scaled(micros) / kScaledTick % kTicksPerDay);
    }

    // To the first microsecond of the next tick, which lies less than a microsecond into it.
    void toNextTick() {
        const std::uint64_t next = (scaled(micros_) / kScaledTick + 1) * kScaledTick;
        micros_ = static_cast<std::int64_t>((next + 181) / 182);
        rest_ = scaled(micros_) - next;
        tickOfDay_ = tickOfDay_ + 1 == kTicksPerDay ? 0 : tickOfDay_ + 1;
    }

    // The horse race pauses and reads the clock at every step: the tick is carried on in additions,
    // not worked out in two divisions at every reading, and with no branch, as whether a step
    // crosses into the next tick goes now one way, now the other.
    void advance(const Step& step) {
        micros_ += step.micros_;
        rest_ += step.rest_;
        const bool carry = rest_ >= kScaledTick;
        rest_ -= carry * kScaledTick;
        const std::int64_t tick = tickOfDay_ + step.ticks_ + carry;
        tickOfDay_ = tick - (tick >= kTicksPerDay) * kTicksPerDay;
    }

private:
    // A microsecond is 182 of these, a tick 10 000 000.
    static constexpr std::uint64_t kScaledTick = 10 * kMicros;
    static std::uint64_t scaled(std::int64_t micros) { return static_cast<std::uint64_t>(micros) * 182; }

    std::int64_t micros_ = 0;
    std::uint64_t rest_ = 0;  // of the tick begun, as scaled()
    std::int64_t tickOfDay_ = 0;
};

}  // namespace tovalind::autoplay
