// The fast pixel operations against plain pixel-by-pixel versions of themselves, on random
// screens: every pixel must come out the same, and a change must be seen whenever one was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "ui/glyphs_8x8.h"
#include "ui/pixel_draw.h"

namespace tovalind {
namespace {

// The fill as it was first written: a map of the pixels seen, run by run.
void referenceFill(FrameBuffer& fb, int x, int y, int fill, int border) {
    // A seed off the screen or on the border paints nothing, and so leaves the version alone too.
    if (!FrameBuffer::inside(x, y) || fb.pixel(x, y) == border) return;
    // Painted pixels still differ from the border when fill and border differ, so without this map
    // the same runs would be stacked again without end.
    std::vector<bool> seen(static_cast<std::size_t>(kPixelWidth * kPixelHeight), false);
    auto index = [](int px, int py) { return static_cast<std::size_t>(py * kPixelWidth + px); };
    auto open = [&](int px, int py) {
        return FrameBuffer::inside(px, py) && !seen[index(px, py)] && fb.pixel(px, py) != border;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // A pixel may have been painted as part of another entry's run since it was stacked; it is
        // dropped here.
        if (!open(px, py)) continue;
        int left = px;
        while (open(left - 1, py)) --left;
        int right = px;
        while (open(right + 1, py)) ++right;
        for (int i = left; i <= right; ++i) {
            seen[index(i, py)] = true;
            fb.setPixel(i, py, static_cast<std::uint8_t>(fill));
            if (open(i, py - 1)) stack.emplace_back(i, py - 1);
            if (open(i, py + 1)) stack.emplace_back(i, py + 1);
        }
    }
}

// The line stepped pixel by pixel, as it was first written.
void referenceLine(FrameBuffer& fb, int x1, int y1, int x2, int y2, int colour) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    // error weighs the steps still owed on each axis. From (0,0) to (3,1): dx = 3, dy = -1, error
    // = 2; x steps alone to (1,0) with error 1, then both step to (2,1) with error 3, then x alone
    // reaches (3,1).
    int error = dx + dy;
    for (;;) {
        fb.setPixel(x1, y1, static_cast<std::uint8_t>(colour));
        // Tested after the pixel is set, so both ends are drawn and a line of one pixel sets
        // exactly one.
        if (x1 == x2 && y1 == y2) return;
        // Taken once, because the first branch changes error and the second must judge by the old
        // value.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += x1 < x2 ? 1 : -1;
        }
        if (twice <= dx) {
            error += dx;
            y1 += y1 < y2 ? 1 : -1;
        }
    }
}

// Writes every pixel of the picture, colour 0 included, row by row, and leaves clipping to
// setPixel, which writes nothing off the screen.
void referencePut(FrameBuffer& fb, int x, int y, const Picture& picture) {
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            fb.setPixel(x + px, y + py, picture.pixels[static_cast<std::size_t>(py * picture.width + px)]);
        }
    }
}

// Rows and columns count from 1, so row 0 lands on y = -8 to -1 and is dropped by setPixel. Unlit
// pixels are written as 0, which is why a glyph erases what was under it.
void referenceGlyph(FrameBuffer& fb, int row, int column, std::uint8_t code) {
    const Glyph& glyph = glyphFor(code);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            fb.setPixel(8 * (column - 1) + x, 8 * (row - 1) + y, lit ? 3 : 0);
        }
    }
}

// A negative radius runs neither loop and draws nothing; radius 0 sets only the centre, the guards
// on rx and ry avoiding a division by zero.
void referenceCircle(FrameBuffer& fb, int cx, int cy, int radius, int colour) {
    const double rx = radius;
    const double ry = std::round(radius * 5.0 / 6.0);
    const auto c = static_cast<std::uint8_t>(colour);
    auto plot4 = [&](int x, int y) {
        fb.setPixel(cx + x, cy + y, c);
        fb.setPixel(cx - x, cy + y, c);
        fb.setPixel(cx + x, cy - y, c);
        fb.setPixel(cx - x, cy - y, c);
    };
    // One pass by column is not enough where the curve is steep. With radius 12 and ry 10 it gives
    // (11,4) and then (12,0); the pass by row adds (12,1), (12,2) and (11,3), which closes the
    // outline so that a fill cannot leak.
    for (int x = 0; x <= radius; ++x) {
        const double t = rx > 0 ? x / rx : 0.0;
        plot4(x, static_cast<int>(std::lround(ry * std::sqrt(std::max(0.0, 1.0 - t * t)))));
    }
    for (int y = 0; y <= static_cast<int>(ry); ++y) {
        const double t = ry > 0 ? y / ry : 0.0;
        plot4(static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1.0 - t * t)))), y);
    }
}

bool samePixels(const FrameBuffer& a, const FrameBuffer& b) {
    return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(kPixelWidth * kPixelHeight)) == 0;
}

// Each test gets a new fixture and with it a generator started from the same fixed seed, so a
// test's cases do not depend on which tests ran before. An extra below() call shifts the draws
// after it, and as C++ leaves the order of evaluating function arguments open, another compiler
// may draw other cases.
class RandomScreens : public ::testing::Test {
protected:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Either speckles, where `border` makes mazes of every shape, or lines and circles on a
    // coloured ground, like the games draw.
    FrameBuffer scene(int border) {
        FrameBuffer fb;
        if (below(2) == 0) {
            // 25 to 64 percent is border outright, and a quarter of the rest becomes it by chance
            // when border is 0 to 3: a share of 25 gives about 25 + 75 / 4 = 44 percent.
            const int share = 25 + below(40);
            for (int y = 0; y < kPixelHeight; ++y) {
                for (int x = 0; x < kPixelWidth; ++x) {
                    fb.setPixel(x, y, static_cast<std::uint8_t>(below(100) < share ? border : below(4)));
                }
            }
            return fb;
        }
        const auto ground = static_cast<std::uint8_t>(below(4));
        for (int y = 0; y < kPixelHeight; ++y) {
            for (int x = 0; x < kPixelWidth; ++x) fb.setPixel(x, y, ground);
        }
        for (int i = below(30); i > 0; --i) {
            const auto colour = below(4);
            if (below(3) == 0) {
                // Centres run from -20 to 339 across and -20 to 219 down, so some shapes hang over
                // the edges. The routines under test can be used here because the buffers compared
                // later start as copies of one scene.
                drawCircle(fb, below(360) - 20, below(240) - 20, 1 + below(80), colour);
            } else {
                drawLine(fb, below(360) - 20, below(240) - 20, below(360) - 20, below(240) - 20, colour);
            }
        }
        return fb;
    }

    // A ground and a few lines in colours other than `colour`, so a fill of it reaches the whole
    // inside of anything drawn in it.
    void paintWithout(FrameBuffer& fb, int colour) {
        // Adds 1 to 3 modulo 4, so colour itself cannot come out: 2 gives 3, 0 or 1. A colour of 5
        // gives 2, 3 or 0, which avoids its low two bits, 1.
        const auto other = [&] { return static_cast<std::uint8_t>((colour + 1 + below(3)) % 4); };
        const std::uint8_t ground = other();
        for (int y = 0; y < kPixelHeight; ++y) std::fill_n(fb.rowForWriting(y), kPixelWidth, ground);
        for (int i = below(6); i > 0; --i)
            drawLine(fb, below(kPixelWidth), below(kPixelHeight), below(kPixelWidth), below(kPixelHeight),
                     other());
    }

    std::mt19937 random_{20240611};
};

TEST_F(RandomScreens, LinesMatchThePlainLineOnAndOffTheScreen) {
    for (int trial = 0; trial < 400; ++trial) {
        // Equal starting buffers: fast goes to the routine under test, plain to the stepped one,
        // and they are compared whole so that pixels touched outside the shape are seen too.
        FrameBuffer fast = scene(below(4));
        FrameBuffer plain = fast;
        const int x1 = below(400) - 40;
        const int y1 = below(280) - 40;
        // Straight across, straight down, a single pixel, or any way.
        const int kind = trial % 4;
        const int x2 = kind == 1 || kind == 2 ? x1 : below(400) - 40;
        const int y2 = kind == 0 || kind == 2 ? y1 : below(280) - 40;
        const int colour = below(8);
        const auto before = fast.version();
        const auto plainBefore = plain.version();
        drawLine(fast, x1, y1, x2, y2, colour);
        referenceLine(plain, x1, y1, x2, y2, colour);
        ASSERT_TRUE(samePixels(fast, plain)) << x1 << "," << y1 << " to " << x2 << "," << y2;
        // Only whether the version moved is compared, not by how much, so the fast routine is free
        // to count a whole shape as fewer writes. A line wholly off the screen must move neither.
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore)
            << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST_F(RandomScreens, FloodFillPaintsExactlyWhatThePlainFillPaints) {
    for (int trial = 0; trial < 400; ++trial) {
        // Every pairing of fill and border, the same colour included, and a few out of range.
        const int border = trial % 50 == 0 ? 4 + below(3) : below(4);
        const int fill = trial % 30 == 0 ? -1 : below(4);
        FrameBuffer fast = scene(border);
        FrameBuffer plain = fast;
        // Seeds now and then off the screen or on the area's own colour.
        const int x = trial % 40 == 0 ? -1 : below(kPixelWidth);
        const int y = trial % 45 == 0 ? kPixelHeight : below(kPixelHeight);
        const auto before = fast.version();
        const auto plainBefore = plain.version();
        floodFill(fast, x, y, fill, border);
        referenceFill(plain, x, y, fill, border);
        ASSERT_TRUE(samePixels(fast, plain))
            << "trial " << trial << ": fill " << fill << " border " << border;
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;
    }
}

TEST_F(RandomScreens, CirclesMatchThePlainCircleWhereverTheyStand) {
    FrameBuffer fast = scene(2);
    FrameBuffer plain = fast;
    for (int trial = 0; trial < 300; ++trial) {
        // Now and then the same radius twice running, as the roulette wheel is drawn.
        const int radius = trial % 3 == 0 ? 12 : below(120) - 3;
        const int cx = below(400) - 40;
        const int cy = below(280) - 40;
        const int colour = trial % 20 == 0 ? 6 : below(4);
        const auto before = fast.version();
        const auto plainBefore = plain.version();
        drawCircle(fast, cx, cy, radius, colour);
        referenceCircle(plain, cx, cy, radius, colour);
        ASSERT_TRUE(samePixels(fast, plain)) << "trial " << trial << ": radius " << radius;
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;
    }
}

TEST_F(RandomScreens, ADiscIsItsCircleFilledFromTheCentre) {
    for (int trial = 0; trial < 300; ++trial) {
        const int radius = trial % 2 == 0 ? 12 : below(130) - 3;
        const int colour = trial % 25 == 0 ? 5 : below(4);
        FrameBuffer fast = scene(colour & 3);
        if (trial % 3 == 0) paintWithout(fast, colour);
        FrameBuffer plain = fast;
        // One trial in seven may put the centre off the screen, where the plain fill returns at
        // once and only the visible part of the outline is left.
        const int cx = trial % 7 == 0 ? below(400) - 40 : 20 + below(280);
        const int cy = trial % 7 == 0 ? below(280) - 40 : 20 + below(160);
        const auto before = fast.version();
        const auto plainBefore = plain.version();
        drawDisc(fast, cx, cy, radius, colour);
        referenceCircle(plain, cx, cy, radius, colour & 3);
        // The border here is the unmasked colour. With colour 5 the outline is drawn in 1, no
        // pixel holds 5, and a fill from a centre on the screen therefore runs through the outline
        // over the whole screen; drawDisc has to match that. A negative radius likewise has no
        // outline of its own to hold the fill.
        referenceFill(plain, cx, cy, colour & 3, colour);
        ASSERT_TRUE(samePixels(fast, plain))
            << "trial " << trial << ": radius " << radius << " at " << cx << "," << cy;
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;
    }
}

// Where the fill reaches all of the inside, as over a ground without the disc's colour or over
// the disc itself with one patch of others around the centre (the roulette's number), the whole
// disc is the disc; off the screen it is drawn as one.
TEST_F(RandomScreens, AWholeDiscIsTheDiscWhereTheFillReachesAllOfItsInside) {
    for (int trial = 0; trial < 200; ++trial) {
        const int radius = trial % 2 == 0 ? 12 : 1 + below(60);
        const auto colour = static_cast<std::uint8_t>(below(4));
        const auto other = [&] { return static_cast<std::uint8_t>((colour + 1 + below(3)) % 4); };
        const bool offScreen = trial % 10 == 0;
        // On-screen centres keep the largest disc clear of the edges: radius 60 reaches 50 up and
        // down, so at the extremes it spans x = 20 to 299 and y = 20 to 179.
        const int cx = offScreen ? below(40) - 20 : 80 + below(160);
        const int cy = offScreen ? below(40) - 20 : 70 + below(60);
        FrameBuffer fast;
        if (!offScreen && trial % 3 == 0) {
            drawDisc(fast, cx, cy, radius, colour);
            // max keeps below() from getting 0 for radius 1, where radius / 2 is 0. For radius 12,
            // half is 1 to 6.
            const int half = 1 + below(std::max(1, radius / 2));
            for (int y = -half; y <= half; ++y) {
                // The patch holds the centre and none of the disc's colour, so one fill from there
                // reaches all of it.
                for (int x = -half; x <= half; ++x) fast.setPixel(cx + x, cy + y, other());
            }
        } else {
            paintWithout(fast, colour);
        }
        FrameBuffer plain = fast;
        drawWholeDisc(fast, cx, cy, radius, colour);
        referenceCircle(plain, cx, cy, radius, colour);
        referenceFill(plain, cx, cy, colour, colour);
        ASSERT_TRUE(samePixels(fast, plain))
            << "trial " << trial << ": radius " << radius << " at " << cx << "," << cy;
    }
}

TEST_F(RandomScreens, PicturesAndGlyphsClipLikeSinglePixels) {
    for (int trial = 0; trial < 300; ++trial) {
        const FrameBuffer source = scene(below(4));
        const int x1 = below(400) - 40;
        const int y1 = below(280) - 40;
        // The second corner may lie up to 30 pixels left of or above the first, so the corners
        // come in any order and the check below starts from the smaller of each.
        const int x2 = x1 + below(60) - 30;
        const int y2 = y1 + below(60) - 30;
        Picture picture = capturePicture(source, x1, y1, x2, y2);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
        for (int py = 0; py < picture.height; ++py) {
            for (int px = 0; px < picture.width; ++px) {
                ASSERT_EQ(picture.pixels[static_cast<std::size_t>(py * picture.width + px)],
                          source.pixel(std::min(x1, x2) + px, std::min(y1, y2) + py));
            }
        }
        if (trial % 10 == 0) picture.pixels[0] = 7;  // only the low two bits count

        FrameBuffer fast = scene(below(4));
        FrameBuffer plain = fast;
        const int x = below(400) - 60;
        const int y = below(280) - 60;
        auto before = fast.version();
        auto plainBefore = plain.version();
        putPicture(fast, x, y, picture);
        referencePut(plain, x, y, picture);
        ASSERT_TRUE(samePixels(fast, plain)) << "trial " << trial;
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;

        // The same picture made ready, put on the screen just drawn, at a place on it as often as
        // off it.
        const int nx = trial % 2 == 0 ? below(300) : x;
        const int ny = trial % 2 == 0 ? below(180) : y;
        before = fast.version();
        plainBefore = plain.version();
        putPicture(fast, nx, ny, ReadyPicture(picture));
        referencePut(plain, nx, ny, picture);
        ASSERT_TRUE(samePixels(fast, plain))
            << "trial " << trial << ": made ready, " << picture.width << " wide";
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;

        // Rows -1 to 26 and columns -1 to 42 go just past the 25 by 40 grid on every side.
        const int row = below(28) - 1;
        const int column = below(44) - 1;
        const auto code = static_cast<std::uint8_t>(below(256));
        before = fast.version();
        plainBefore = plain.version();
        drawGlyph(fast, row, column, code);
        referenceGlyph(plain, row, column, code);
        ASSERT_TRUE(samePixels(fast, plain)) << "trial " << trial << ": glyph at " << row << "," << column;
        ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;
    }
}

TEST_F(RandomScreens, APictureMovedRightIsPutThereWhereverItGoes) {
    for (int trial = 0; trial < 200; ++trial) {
        const FrameBuffer source = scene(below(4));
        // Fifteen wide, as the horses are, and now and then another width.
        const int width = trial % 5 == 0 ? 1 + below(20) : 15;
        const int height = trial % 2 == 0 ? 13 : 1 + below(20);
        const int x1 = below(320 - width);
        const int y1 = below(200 - height);
        const Picture picture = capturePicture(source, x1, y1, x1 + width - 1, y1 + height - 1);
        const ReadyPicture ready(picture);

        FrameBuffer fast = scene(below(4));
        // Near either edge of the screen as well as within it.
        int x = trial % 4 == 0 ? below(8) - 4 : trial % 4 == 1 ? 300 + below(30) : below(320);
        const int y = trial % 3 == 0 ? below(230) - 15 : below(188);
        // The picture must already stand at x, since each move below goes one pixel right from
        // where it last was.
        putPicture(fast, x, y, ready);
        FrameBuffer plain = fast;
        // The lane keeps the picture and its row for the whole way.
        FrameBuffer laned = fast;
        const RightMoves lane(laned, ready, y);
        for (int step = below(20); step >= 0; --step) {
            ++x;
            const auto before = fast.version();
            const auto plainBefore = plain.version();
            const auto lanedBefore = laned.version();
            movePictureRight(fast, x, y, ready);
            lane.put(x);
            // The plain put does not clear the column left behind: with width 15, moving from 10
            // to 11 rewrites x = 11 to 25 and leaves column 10, and both fast ways must do the
            // same.
            referencePut(plain, x, y, picture);
            ASSERT_TRUE(samePixels(fast, plain))
                << "trial " << trial << ": " << width << " x " << height << " moved to " << x << "," << y;
            ASSERT_TRUE(samePixels(laned, plain))
                << "trial " << trial << ": along its lane to " << x << "," << y;
            ASSERT_EQ(fast.version() != before, plain.version() != plainBefore) << "trial " << trial;
            ASSERT_EQ(laned.version() != lanedBefore, plain.version() != plainBefore) << "trial " << trial;
        }
    }
}

TEST_F(RandomScreens, AStretchOfGlyphsIsEachGlyphInTurn) {
    for (int trial = 0; trial < 300; ++trial) {
        FrameBuffer fast = scene(below(4));
        FrameBuffer plain = fast;
        const int row = below(28) - 1;
        const int column = below(44) - 1;
        // 0 to 44 codes: an empty stretch must write nothing, and a long one can overrun the row
        // at both ends.
        std::vector<std::uint8_t> codes(static_cast<std::size_t>(below(45)));
        for (std::uint8_t& code : codes) code = static_cast<std::uint8_t>(below(256));
        const auto n = static_cast<int>(codes.size());
        const auto before = fast.version();
        drawGlyphs(fast, row, column, codes.data(), n);
        for (int k = 0; k < n; ++k)
            referenceGlyph(plain, row, column + k, codes[static_cast<std::size_t>(k)]);
        ASSERT_TRUE(samePixels(fast, plain))
            << "trial " << trial << ": " << n << " at " << row << "," << column;
        // States outright when something lands on the grid: the last glyph's column, column + n -
        // 1, must be at least 1. From column -1, two codes cover -1 and 0 and write nothing, while
        // three reach column 1.
        ASSERT_EQ(fast.version() != before, n > 0 && row >= 1 && row <= 25 && column <= 40 && column + n > 1)
            << "trial " << trial;
    }
}

}  // namespace
}  // namespace tovalind
