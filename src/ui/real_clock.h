// The real clock in the old PC's ticks.
#pragma once

#include <cstdint>

#include "ui/platform.h"

namespace tovalind {

// Ticks of a time of day in seconds: whole ticks elapsed, within one day.
std::int64_t ticksOfSeconds(double secondsOfDay);
// Seconds from now until the tick after the given one begins.
double secondsUntilTick(double secondsOfDay, std::int64_t tick);

struct LocalTime {
    Date date;
    double secondsOfDay = 0.0;
};

LocalTime localNow();

// Keeps the tick count from going back within a day when the wall clock is set back.
class TickClock {
public:
    std::int64_t ticks(const LocalTime& now);

private:
    Date date_{0, 0, 0};
    std::int64_t last_ = 0;
};

}  // namespace tovalind
