/*
 * Checks the machine's clock and its switches between text and graphics against plain reference
 * versions. The timer is compared with a direct calculation for each tick of a day. Graphics on a
 * backdrop are compared with a cleared screen on which the same pixels are set one by one, and
 * then with the screens expected when both kinds of switch take turns. A hand-set platform
 * supplies the ticks and notes which frame buffer each present() was given.
 */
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
    void present(const Display& display) override {
        // Keeps the address, not a copy, so a test can tell which frame buffer was shown. It must
        // not be used after the machine is gone.
        shownPixels = &display.pixels;
        shownGraphics = display.graphicsMode;
    }
    std::optional<Key> pollKey() override { return std::nullopt; }
    void waitForKeyOrTick() override {}
    std::int64_t ticksSinceMidnight() override { return ticks; }
    Date today() override { return {}; }
    void tone(double, double) override {}
    void beep() override {}
    void pause(double) override {}

    std::int64_t ticks = 0;
    const FrameBuffer* shownPixels = nullptr;
    bool shownGraphics = false;
};

// The reference for timer(): divides in double and narrows to float once, at the end. The
// remainder keeps its sign, so tick -1 gives a small negative time, while 3 * kTicksPerDay + 17
// gives that of tick 17.
float oldTimer(std::int64_t ticks) {
    return static_cast<float>(static_cast<double>(ticks % kTicksPerDay) / kTicksPerSecond);
}

TEST(Machine, TimerIsTheTicksOfTheDayInSecondsAtEveryTick) {
    SetClock clock;
    Machine m(clock);
    for (std::int64_t t = 0; t < kTicksPerDay; ++t) {
        clock.ticks = t;
        // Compared exactly, since a quicker calculation could differ in the last bit at a few
        // ticks.
        ASSERT_EQ(m.timer(), oldTimer(t)) << "tick " << t;
    }
    // A clock gone past midnight, or before it, counts within its day.
    for (const std::int64_t t : {kTicksPerDay, kTicksPerDay + 1, 3 * kTicksPerDay + 17, std::int64_t{-1}}) {
        clock.ticks = t;
        EXPECT_EQ(m.timer(), oldTimer(t)) << "tick " << t;
    }
}

void drawLineAcross(FrameBuffer& fb, int y, std::uint8_t colour) {
    for (int x = 0; x < kPixelWidth; ++x) fb.setPixel(x, y, colour);
}

// Text in the cells and pixels on the pixel screen, in colours other than the first.
void scribble(Machine& m) {
    // Leaves cells, colours, cursor and pixels changed, so a later switch to graphics that fails
    // to reset one of them shows up as a difference.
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
    // The pixels include two opposite corners. At (3, 4) scribble left 1 and the backdrop has 2,
    // so it must be replaced; at (300, 150) scribble's 2 must give way to the backdrop's 0.
    for (const auto& [x, y, value] : {std::array{0, 0, 3}, {3, 4, 2}, {160, 100, 1}, {319, 199, 3}})
        backdrop.setPixel(x, y, static_cast<std::uint8_t>(value));
    SetClock clock;
    Machine drawn(clock);
    Machine copied(clock);
    // Both machines start from the same used state, so a difference found below comes from the
    // switch.
    scribble(drawn);
    scribble(copied);
    drawn.setGraphicsMode(true);
    for (int y = 0; y < kPixelHeight; ++y) {
        // The long way round: clears the screen, then sets each pixel, zeros included.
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
    // A frame buffer holds one byte per pixel without gaps, so this compares the whole picture.
    EXPECT_EQ(std::memcmp(copied.pixels().data(), drawn.pixels().data(), kPixelWidth * kPixelHeight), 0);
    EXPECT_FALSE(copied.pixels().blank());
}

// Graphics on a backdrop and on a cleared screen, in turn, each show what one pixel screen
// switched so would show: the pixels, the colours last set and the screen drawn on.
TEST(Machine, GraphicsOnABackdropAndOnAClearedScreenInTurnShowWhatOneScreenWould) {
    FrameBuffer backdrop;
    for (int y = 0; y < kPixelHeight; y += 3)
        drawLineAcross(backdrop, y, static_cast<std::uint8_t>(1 + y % 3));
    const FrameBuffer blank;
    SetClock clock;
    Machine m(clock);
    auto shows = [&](const FrameBuffer& expected) {
        // Presents first, as the address checked next is the one the clock kept from this call.
        // Comparing it with m.pixels() catches a machine that draws on one buffer and shows
        // another.
        m.present();
        EXPECT_TRUE(clock.shownGraphics);
        EXPECT_EQ(clock.shownPixels, &m.pixels()) << "the screen drawn on is the one shown";
        EXPECT_EQ(std::memcmp(m.pixels().data(), expected.data(), kPixelWidth * kPixelHeight), 0);
    };
    // Later rounds meet screens already drawn on and colours already set, which the first round
    // cannot test.
    for (int round = 0; round < 3; ++round) {
        m.setGraphicsModeOn(backdrop);
        shows(backdrop);
        // Nothing has set colours in round 0. After that the background is the 4 set at the end of
        // the round before.
        EXPECT_EQ(m.pixels().background, round == 0 ? 0 : 4) << "the colours the cleared screen had";
        m.setGraphicsColours(2, 1);
        // Damages the backdrop's picture: in round 1 this wipes row 21, one of its lines, and
        // round 2 must show it whole again.
        drawLineAcross(m.pixels(), 20 + round, 0);
        m.screen().locate(15, 20);
        m.screen().print("kr. 100");
        m.setGraphicsMode(false);
        m.present();
        EXPECT_FALSE(clock.shownGraphics);
        EXPECT_EQ(clock.shownPixels, &m.pixels()) << "leaving keeps the screen drawn on";

        m.setGraphicsMode(true);
        shows(blank);
        EXPECT_TRUE(m.pixels().blank());
        // The 2 and 1 were set while the backdrop was shown, so colours carry over to the cleared
        // screen although pixels do not.
        EXPECT_EQ(m.pixels().background, 2);
        EXPECT_EQ(m.pixels().palette, 1);
        m.setGraphicsColours(4, 0);
        // Leaves a line on the cleared screen, in another row each round, which must be gone when
        // next round's two screens are shown.
        drawLineAcross(m.pixels(), 100 + round, 3);
        m.screen().locate(23, 1);
        m.screen().print("Du vandt");
        m.setGraphicsMode(false);
    }
}

}  // namespace
}  // namespace tovalind
