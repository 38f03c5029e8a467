/*
 * Paints a display into a picture of 0xRRGGBB values, going through the text cells or the pixel
 * buffer according to the display's mode. Nothing is remembered between calls: the caller passes
 * the blink phase in, and can ask `anythingBlinks` whether a change of phase would alter a text
 * picture at all.
 */
#include "ui/window/render.h"

#include "ui/colours.h"
#include "ui/cp865.h"
#include "ui/glyphs_8x8.h"

namespace tovalind::window {
namespace {

// A character the console font lacks is drawn from the pixel screen's own 8 x 8 glyph, rows doubled.
Glyph glyphOf(const PsfFont& font, std::uint8_t code) {
    const char32_t ch = cp865ToUnicode(code);
    if (font.has(ch)) return font.glyph(ch);
    const auto& small = glyphFor(code);
    Glyph tall{};
    for (int y = 0; y < kGlyphHeight; ++y)
        tall[static_cast<std::size_t>(y)] = small[static_cast<std::size_t>(y / 2)];
    return tall;
}

}  // namespace

void renderText(const Screen& screen, const PsfFont& font, bool blinkOn, Picture& out) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            const std::uint32_t fg = kCardColours[static_cast<std::size_t>(foregroundOf(cell.attribute))];
            const std::uint32_t bg = kCardColours[static_cast<std::size_t>(backgroundOf(cell.attribute))];
            // A cell in its dark phase still has its background painted; only the glyph goes.
            const bool hidden = blinks(cell.attribute) && !blinkOn;
            const Glyph glyph = glyphOf(font, cell.code);
            const bool cursorHere = screen.cursorVisible() && blinkOn && row == screen.cursorRow() &&
                                    column == screen.cursorColumn();
            // Cells count from 1 and pixels from 0: row 2, column 3 starts at x 16, y 16, which is
            // index 16 * 640 + 16 = 10256.
            const int x0 = (column - 1) * kGlyphWidth;
            const int y0 = (row - 1) * kGlyphHeight;
            for (int y = 0; y < kGlyphHeight; ++y) {
                // The cursor is the bottom two lines of the cell, in the cell's own foreground and
                // drawn over whatever glyph stands there.
                const bool cursorRow = cursorHere && y >= kGlyphHeight - 2;
                std::uint32_t* line = &out.pixels[static_cast<std::size_t>((y0 + y) * kPictureWidth + x0)];
                for (int x = 0; x < kGlyphWidth; ++x) {
                    const bool on =
                        cursorRow || (!hidden && (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)));
                    line[x] = on ? fg : bg;
                }
            }
        }
    }
}

void renderPixels(const FrameBuffer& pixels, Picture& out) {
    const auto colours = pixelColours(pixels);
    for (int y = 0; y < kPictureHeight; ++y) {
        std::uint32_t* line = &out.pixels[static_cast<std::size_t>(y * kPictureWidth)];
        // Halving both coordinates does the doubling: x 638 and 639 both read column 319.
        for (int x = 0; x < kPictureWidth; ++x) line[x] = colours[pixels.pixel(x / 2, y / 2)];
    }
}

void render(const Display& display, const PsfFont& font, bool blinkOn, Picture& out) {
    if (display.graphicsMode) {
        renderPixels(display.pixels, out);
    } else {
        renderText(display.text, font, blinkOn, out);
    }
}

bool anythingBlinks(const Screen& screen) {
    // A visible cursor is enough, since renderText draws it only in the lit phase.
    if (screen.cursorVisible()) return true;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (blinks(screen.cell(row, column).attribute)) return true;
        }
    }
    return false;
}

}  // namespace tovalind::window
