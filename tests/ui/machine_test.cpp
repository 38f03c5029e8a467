#include "ui/machine.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tovalind {
namespace {

// A clock set by hand, and nothing else.
class SetClock : public Platform {
public:
    void present(const Display&) override {}
    std::optional<Key> pollKey() override { return std::nullopt; }
    void waitForKeyOrTick() override {}
    std::int64_t ticksSinceMidnight() override { return ticks; }
    Date today() override { return {}; }
    void tone(double, double) override {}
    void beep() override {}
    void pause(double) override {}

    std::int64_t ticks = 0;
};

float oldTimer(std::int64_t ticks) {
    return static_cast<float>(static_cast<double>(ticks % kTicksPerDay) / kTicksPerSecond);
}

TEST(Machine, TimerIsTheTicksOfTheDayInSecondsAtEveryTick) {
    SetClock clock;
    Machine m(clock);
    for (std::int64_t t = 0; t < kTicksPerDay; ++t) {
        clock.ticks = t;
        ASSERT_EQ(m.timer(), oldTimer(t)) << "tick " << t;
    }
    // A clock gone past midnight, or before it, counts within its day.
    for (const std::int64_t t : {kTicksPerDay, kTicksPerDay + 1, 3 * kTicksPerDay + 17, std::int64_t{-1}}) {
        clock.ticks = t;
        EXPECT_EQ(m.timer(), oldTimer(t)) << "tick " << t;
    }
}

}  // namespace
}  // namespace tovalind
