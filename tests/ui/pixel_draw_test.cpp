/*
 * Checks the drawing routines, the draw-command strings, the glyph table and the machine's pixel
 * screen by drawing into frame buffers and then counting or reading back pixels. Many expected
 * counts follow from the shapes' geometry, so an off-by-one at an end, corner or border shows up
 * as a wrong number. The horse picture links several tests: its outline is drawn from a command
 * string, filled, captured and put elsewhere. The test of re-laid screens keeps one buffer through
 * a list of drawings, because it checks what a buffer remembers from one operation to the next.
 */
#include "ui/pixel_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "ui/draw_commands.h"
#include "ui/glyphs_8x8.h"
#include "ui/headless/headless_platform.h"
#include "ui/machine.h"

namespace tovalind {
namespace {

// Adds each comparison as 0 or 1 over the whole screen, so a stray pixel anywhere spoils an exact
// count.
int count(const FrameBuffer& fb, int colour) {
    int n = 0;
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) n += fb.pixel(x, y) == colour;
    }
    return n;
}

// Every lit pixel of the colour lies inside the box.
bool onlyInside(const FrameBuffer& fb, int colour, int left, int top, int right, int bottom) {
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) {
            if (fb.pixel(x, y) == colour && (x < left || x > right || y < top || y > bottom)) return false;
        }
    }
    return true;
}

// Neighbouring sides share their corner pixel, so a box from 10 to 20 both ways has 4 * 11 - 4 =
// 40 outline pixels and 9 * 9 = 81 inside.
void box(FrameBuffer& fb, int left, int top, int right, int bottom, int colour) {
    drawLine(fb, left, top, right, top, colour);
    drawLine(fb, right, top, right, bottom, colour);
    drawLine(fb, right, bottom, left, bottom, colour);
    drawLine(fb, left, bottom, left, top, colour);
}

TEST(PixelDraw, LinesIncludeBothEnds) {
    FrameBuffer fb;
    drawLine(fb, 0, 19, 147, 19, 2);
    EXPECT_EQ(count(fb, 2), 148);
    drawLine(fb, 5, 40, 1, 36, 3);  // drawn backwards, a true diagonal
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(fb.pixel(i, 35 + i), 3) << i;
    EXPECT_EQ(count(fb, 3), 5);
    drawLine(fb, 310, 5, 330, 5, 1);  // off the screen's edge: clipped, never a crash
    // Only x = 310 to 319 is on the screen, which leaves 10 of the line's 21 pixels.
    EXPECT_EQ(count(fb, 1), 10);
}

TEST(PixelDraw, FloodFillStopsAtItsBorderAndFillsExactlyTheEnclosedArea) {
    FrameBuffer fb;
    box(fb, 10, 10, 20, 20, 2);
    fb.setPixel(15, 15, 1);  // something inside is painted over
    fb.setPixel(30, 30, 3);  // and nothing outside is touched
    floodFill(fb, 12, 12, 3, 2);
    // The 81 pixels inside the box plus the one set at (30,30), which the fill must leave alone.
    EXPECT_EQ(count(fb, 3), 9 * 9 + 1);
    EXPECT_EQ(count(fb, 2), 40);
    EXPECT_EQ(count(fb, 1), 0);
    EXPECT_TRUE(onlyInside(fb, 3, 11, 11, 30, 30));

    // Lines of another colour do not stop it; only the border colour does.
    FrameBuffer crossed;
    box(crossed, 10, 10, 20, 20, 2);
    drawLine(crossed, 15, 11, 15, 19, 3);
    floodFill(crossed, 12, 12, 1, 2);
    EXPECT_EQ(count(crossed, 1), 81);

    // On a border pixel nothing happens; filling with the border colour makes a solid disc.
    FrameBuffer same;
    box(same, 10, 10, 20, 20, 2);
    floodFill(same, 10, 10, 3, 2);
    EXPECT_EQ(count(same, 3), 0);
    floodFill(same, 15, 15, 2, 2);
    EXPECT_EQ(count(same, 2), 11 * 11);
}

// The outline's pixels touch only at their corners here, so it holds only if the fill spreads up,
// down, left and right; one diagonal step would slip out between them.
TEST(PixelDraw, ADiagonalOutlineHoldsTheFill) {
    FrameBuffer fb;
    drawLine(fb, 50, 10, 60, 20, 2);
    drawLine(fb, 60, 20, 50, 30, 2);
    drawLine(fb, 50, 30, 40, 20, 2);
    drawLine(fb, 40, 20, 50, 10, 2);
    floodFill(fb, 50, 20, 1, 2);
    EXPECT_TRUE(onlyInside(fb, 1, 41, 11, 59, 29));
    EXPECT_EQ(fb.pixel(50, 20), 1);
    EXPECT_EQ(fb.pixel(0, 0), 0);
}

TEST(PixelDraw, CircleIsClosedAndAsWideAsItsRadius) {
    FrameBuffer fb;
    drawCircle(fb, 238, 11, 12, 2);
    // 238 - 12 and 238 + 12: the radius is in horizontal pixels, and vertically it shrinks to 12 *
    // 5 / 6 = 10.
    EXPECT_EQ(fb.pixel(226, 11), 2);
    EXPECT_EQ(fb.pixel(250, 11), 2);
    EXPECT_EQ(fb.pixel(238, 1), 2);  // 10 pixels up: the mode's pixels are taller than wide
    EXPECT_EQ(fb.pixel(238, 21), 2);
    EXPECT_TRUE(onlyInside(fb, 2, 226, 1, 250, 21));
    floodFill(fb, 238, 11, 2, 2);
    EXPECT_TRUE(onlyInside(fb, 2, 226, 1, 250, 21));
    for (int y = 1; y <= 21; ++y) {  // a solid disc: every row one unbroken run
        // The bounds start at the opposite ends so that the row's first lit pixel sets both; the
        // second loop then looks for holes between them.
        int left = 250;
        int right = 226;
        for (int x = 226; x <= 250; ++x) {
            if (fb.pixel(x, y) == 2) left = std::min(left, x), right = std::max(right, x);
        }
        for (int x = left; x <= right; ++x) ASSERT_EQ(fb.pixel(x, y), 2) << x << "," << y;
    }
}

// The horse of the race: a closed outline drawn by unit moves, filled from inside.
constexpr const char* kHorse =
    "BM12,12u2r1u1r1u3l1u1r6u1r1u1r1u1r1d1r3d1l2d1l1d1l1d2r1d4l1u3l6d1l1d1l1d1l1u2";

TEST(DrawCommands, TheHorseOutlineIsClosedSoItsFillDoesNotLeak) {
    FrameBuffer fb;
    Pen pen;
    drawCommands(fb, pen, kHorse, 3);
    EXPECT_TRUE(onlyInside(fb, 3, 12, 2, 25, 12));
    EXPECT_EQ(fb.pixel(12, 12), 3);
    EXPECT_EQ(fb.pixel(25, 3), 3);
    // A fill from outside goes all round the horse and never gets in.
    FrameBuffer outside = fb;
    floodFill(outside, 0, 0, 1, 3);
    EXPECT_EQ(outside.pixel(16, 6), 0);

    // The outline's last move, u2, retraces its first one and leaves the pen at (12,10); four up
    // and four right, both blind, bring it to (16,6), inside the body. This needs the same pen
    // that drew the outline.
    drawCommands(fb, pen, "bu4 br4 p1,3", 3);
    EXPECT_EQ(pen.x, 16);
    EXPECT_EQ(pen.y, 6);
    EXPECT_TRUE(onlyInside(fb, 1, 13, 3, 24, 11));
    EXPECT_EQ(fb.pixel(16, 6), 1);
    EXPECT_EQ(fb.pixel(20, 8), 1);
}

TEST(DrawCommands, LettersInEitherCaseBlanksIgnoredAndBMovesWithoutDrawing) {
    FrameBuffer upper;
    FrameBuffer lower;
    Pen a;
    Pen b;
    drawCommands(upper, a, "BM10,10R5D3BL2U1", 1);
    drawCommands(lower, b, "bm 10 , 10 r5 d 3 b l2 u1", 1);
    // R5 lights x = 10 to 15 (6 pixels), D3 adds 3 below the last, and U1 from (13,13) lights its
    // start and the pixel above.
    EXPECT_EQ(count(upper, 1), 6 + 3 + 2);
    EXPECT_EQ(upper.pixel(13, 13), 1);  // the blind move left no trace, the U drew from (13,13)
    EXPECT_EQ(upper.pixel(14, 13), 0);
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) ASSERT_EQ(upper.pixel(x, y), lower.pixel(x, y));
    }
    // Nonsense in a string is skipped, never a crash.
    drawCommands(upper, a, "Q7 M,, U P9 z M99999999999,3", 1);
}

TEST(PixelDraw, PutReplacesTheRectangleAndLeavesNoTrailWhenMovedOnePixel) {
    FrameBuffer fb;
    Pen pen;
    drawCommands(fb, pen, std::string(kHorse) + "bu4 br4 p2,3", 3);
    // Both corners are included: 25 - 11 + 1 = 15 wide, 13 high. The outline starts at x = 12, so
    // column 11 is an empty margin, and this margin wipes the picture's old left edge when it is
    // put one pixel further right.
    const Picture horse = capturePicture(fb, 11, 0, 25, 12);
    ASSERT_EQ(horse.width, 15);
    ASSERT_EQ(horse.height, 13);

    FrameBuffer track;
    floodFill(track, 0, 0, 1, 3);  // all green: the picture must not mix with it
    putPicture(track, 100, 50, horse);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(track.pixel(100 + x, 50 + y), fb.pixel(11 + x, y)) << x << "," << y;
    }
    FrameBuffer moved;
    putPicture(moved, 27, 30, horse);
    putPicture(moved, 28, 30, horse);
    FrameBuffer once;
    putPicture(once, 28, 30, horse);
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) ASSERT_EQ(moved.pixel(x, y), once.pixel(x, y)) << x << "," << y;
    }
}

TEST(PixelDraw, TheScreenIsBlankOnlyUntilTheFirstWriteAfterClearing) {
    FrameBuffer fb;
    EXPECT_TRUE(fb.blank());
    fb.setPixel(400, 5, 2);  // off the screen: nothing written
    EXPECT_TRUE(fb.blank());
    fb.setPixel(5, 5, 0);
    EXPECT_FALSE(fb.blank()) << "a write counts even when it leaves the pixel as it was";
    fb.clear();
    EXPECT_TRUE(fb.blank());
    // A blank's glyph writes only zeros, yet it is a write, and so is the one-pixel picture of
    // colour 0 below.
    drawGlyph(fb, 1, 1, ' ');
    EXPECT_FALSE(fb.blank());
    fb.clear();
    putPicture(fb, 0, 0, Picture{1, 1, {0}});
    EXPECT_FALSE(fb.blank());
}

bool samePixels(const FrameBuffer& a, const FrameBuffer& b) {
    return std::equal(a.data(), a.data() + kPixelWidth * kPixelHeight, b.data());
}

// Laying a screen again rewrites only the bands drawn since, so every drawing must tell which it
// drew: each one here crosses a band's edge.
TEST(PixelDraw, AScreenLaidAgainAfterAnyDrawingIsAsItWasLaid) {
    // A ground of 1 with a box of 2 differs from a cleared screen at every pixel, so a band that
    // clear() left out shows at once.
    FrameBuffer backdrop;
    floodFill(backdrop, 0, 0, 1, 3);
    box(backdrop, 100, 50, 180, 90, 2);
    Pen pen;
    FrameBuffer scratch;
    drawCommands(scratch, pen, std::string(kHorse) + "bu4 br4 p2,3", 3);
    const ReadyPicture horse(capturePicture(scratch, 11, 0, 25, 12));
    const ReadyPicture wide(capturePicture(backdrop, 90, 45, 190, 70));
    const std::vector<std::function<void(FrameBuffer&)>> drawings = {
        [](FrameBuffer& fb) { fb.setPixel(7, 199, 3); },
        [](FrameBuffer& fb) { drawGlyph(fb, 25, 40, 'A'); },
        [](FrameBuffer& fb) { drawGlyphs(fb, 3, 2, reinterpret_cast<const std::uint8_t*>("band"), 4); },
        [](FrameBuffer& fb) { drawLine(fb, 0, 15, 319, 15, 3); },
        [](FrameBuffer& fb) { drawLine(fb, 30, 5, 30, 41, 3); },
        [](FrameBuffer& fb) { drawLine(fb, 10, 100, 60, 140, 0); },
        [](FrameBuffer& fb) { drawCircle(fb, 240, 60, 30, 3); },
        [](FrameBuffer& fb) { drawDisc(fb, 240, 150, 12, 2); },
        [](FrameBuffer& fb) { drawWholeDisc(fb, 238, 11, 12, 2); },
        [](FrameBuffer& fb) { floodFill(fb, 120, 60, 3, 2); },
        [](FrameBuffer& fb) { floodFill(fb, 20, 20, 0, 2); },
        [&](FrameBuffer& fb) { putPicture(fb, 3, 61, wide); },
        [&](FrameBuffer& fb) { putPicture(fb, 310, 190, horse); },
        [&](FrameBuffer& fb) {
            // movePictureRight is given the new x and is used where the picture already stands one
            // pixel to the left, so the put at 27 has to come first.
            putPicture(fb, 27, 30, horse);
            movePictureRight(fb, 28, 30, horse);
            RightMoves(fb, horse, 94).put(200);
        },
    };
    FrameBuffer screen;
    const FrameBuffer blank;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        // The first copy gives the screen the backdrop as its base; the second, after the drawing,
        // is the one that may rewrite just the touched bands.
        screen.copyFrom(backdrop);
        drawings[i](screen);
        screen.copyFrom(backdrop);
        EXPECT_TRUE(samePixels(screen, backdrop)) << "drawing " << i << ", laid again";
        drawings[i](screen);
        screen.clear();
        EXPECT_TRUE(samePixels(screen, blank)) << "drawing " << i << ", cleared";
        // This time the drawing goes onto a blank screen rather than onto the backdrop, so the
        // clear has only this drawing's own bands to account for.
        drawings[i](screen);
        screen.clear();
        EXPECT_TRUE(samePixels(screen, blank)) << "drawing " << i << ", cleared again";
    }
    // A backdrop drawn on since, or another one given the same number of writes, is copied whole.
    screen.copyFrom(backdrop);
    // The screen has not been drawn on since its last copy, so nothing it knows about itself
    // points to this change; only the backdrop's own state can.
    backdrop.setPixel(319, 0, 0);
    screen.copyFrom(backdrop);
    EXPECT_TRUE(samePixels(screen, backdrop));
    FrameBuffer first;
    FrameBuffer second;
    first.setPixel(0, 0, 1);
    second.setPixel(5, 100, 2);
    screen.copyFrom(first);
    // first is still the same object and both buffers have had one write, but their contents
    // differ, so neither the object nor the count is enough to tell that the screen is out of
    // date.
    first = second;
    screen.copyFrom(first);
    EXPECT_TRUE(samePixels(screen, second));
}

TEST(Glyphs, EveryCharacterThePixelScreenPrintsHasItsOwnGlyph) {
    std::vector<int> codes{17, 0x91, 0x9B, 0x86, 0x92, 0x9D, 0x8F};
    for (int c = 33; c < 127; ++c) codes.push_back(c);
    std::set<Glyph> seen;
    for (int code : codes) {
        const Glyph& g = glyphFor(static_cast<std::uint8_t>(code));
        EXPECT_NE(g, Glyph{}) << code;
        EXPECT_TRUE(seen.insert(g).second) << "two characters look alike: " << code;
    }
    EXPECT_EQ(glyphFor(' '), Glyph{});
}

TEST(PixelScreen, PrintingWritesTheCellsPixelsAndBlanksEraseDrawing) {
    HeadlessPlatform platform(Script::parse(""));
    Machine m(platform);
    m.pixels().setPixel(5, 5, 2);
    m.screen().locate(4, 7);
    m.screen().print("x");
    m.setGraphicsMode(true);
    EXPECT_EQ(count(m.pixels(), 2), 0) << "switching clears the pixels";
    EXPECT_EQ(m.screen().rowText(4), "") << "and the text";

    drawLine(m.pixels(), 0, 8, 319, 8, 1);  // through text row 2
    m.screen().locate(2, 3);
    // Text row 2 covers y = 8 to 15 and column 3 starts at x = 8 * (3 - 1) = 16, so the A takes x
    // = 16 to 23 and the blank 24 to 31; the line survives from 32 on.
    m.screen().print("A ");
    const Glyph& a = glyphFor('A');
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The highest bit is the leftmost pixel: x = 0 shifts by 7, x = 7 by 0.
            const int lit = (a[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
            ASSERT_EQ(m.pixels().pixel(16 + x, 8 + y), lit ? 3 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(m.pixels().pixel(24, 8), 0) << "the blank erased the line";
    EXPECT_EQ(m.pixels().pixel(32, 8), 1);

    m.screen().locate(5, 39);
    m.screen().print("abc");  // the grid is 40 wide: the text wraps onto the next row
    // Columns 39 and 40 take a and b after 38 blanks, and c goes to column 1 of row 6.
    EXPECT_EQ(m.screen().rowText(5), std::string(38, ' ') + "ab");
    EXPECT_EQ(m.screen().rowText(6), "c");
    EXPECT_NE(m.pixels().pixel(0 + 1, 40 + 2), 1);

    m.setGraphicsMode(false);
    EXPECT_EQ(m.screen().width(), 80);
    m.screen().locate(1, 1);
    m.screen().print("y");
    EXPECT_EQ(m.pixels().pixel(1, 1), 0) << "text mode draws no pixels";
}

}  // namespace
}  // namespace tovalind
