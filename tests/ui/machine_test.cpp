#include "ui/machine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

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

// Text in the cells and pixels on the pixel screen, in colours other than the first.
void scribble(Machine& m) {
    m.screen().setColour(14, 1);
    m.screen().locate(7, 9);
    m.screen().print("scribbled");
    m.setGraphicsMode(true);
    m.pixels().setPixel(3, 4, 1);
    m.pixels().setPixel(300, 150, 2);
    m.setGraphicsMode(false);
    m.screen().locate(12, 33);
}

TEST(Machine, GraphicsOnABackdropAreTheClearedScreenWithTheBackdropDrawnOnIt) {
    FrameBuffer backdrop;
    for (const auto& [x, y, value] : {std::array{0, 0, 3}, {3, 4, 2}, {160, 100, 1}, {319, 199, 3}})
        backdrop.setPixel(x, y, static_cast<std::uint8_t>(value));
    SetClock clock;
    Machine drawn(clock);
    Machine copied(clock);
    scribble(drawn);
    scribble(copied);
    drawn.setGraphicsMode(true);
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) drawn.pixels().setPixel(x, y, backdrop.pixel(x, y));
    }
    copied.setGraphicsModeOn(backdrop);

    EXPECT_TRUE(copied.graphicsMode());
    EXPECT_EQ(copied.screen().width(), drawn.screen().width());
    EXPECT_EQ(copied.screen().cursorRow(), drawn.screen().cursorRow());
    EXPECT_EQ(copied.screen().cursorColumn(), drawn.screen().cursorColumn());
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell a = drawn.screen().cell(row, column);
            const Cell b = copied.screen().cell(row, column);
            ASSERT_TRUE(a.code == b.code && a.attribute == b.attribute) << row << "," << column;
        }
    }
    EXPECT_EQ(std::memcmp(copied.pixels().data(), drawn.pixels().data(), kPixelWidth * kPixelHeight), 0);
    EXPECT_FALSE(copied.pixels().blank());
}

}  // namespace
}  // namespace tovalind
