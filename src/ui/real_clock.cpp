/*
 * Converts between the system's local time and whole ticks of the day, and TickClock holds its
 * count steady when the wall clock steps back.
 */
#include "ui/real_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tovalind {

std::int64_t ticksOfSeconds(double secondsOfDay) {
    const auto ticks = static_cast<std::int64_t>(std::floor(secondsOfDay * kTicksPerSecond));
    return std::clamp<std::int64_t>(ticks, 0, kTicksPerDay - 1);
}

double secondsUntilTick(double secondsOfDay, std::int64_t tick) {
    return std::max(0.0, static_cast<double>(tick + 1) / kTicksPerSecond - secondsOfDay);
}

LocalTime localNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    LocalTime t;
    t.date = Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    // A leap second is reported as 60; taking it as 59 keeps 23:59:60 inside the same day.
    t.secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) +
                     static_cast<double>(now.tv_nsec) / 1e9;
    return t;
}

std::int64_t TickClock::ticks(const LocalTime& now) {
    const std::int64_t ticks = ticksOfSeconds(now.secondsOfDay);
    const bool sameDay =
        now.date.year == date_.year && now.date.month == date_.month && now.date.day == date_.day;
    // A new date takes even a lower count, so midnight restarts it.
    if (!sameDay || ticks > last_) last_ = ticks;
    date_ = now.date;
    return last_;
}

}  // namespace tovalind
