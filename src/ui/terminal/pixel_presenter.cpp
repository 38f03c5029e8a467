/*
 * Shows the pixel screen on a terminal, as a sixel picture where that is enabled and fits,
 * otherwise as rows of block characters. takeReplies() extracts the terminal's answers about sixel
 * support and cell size, which are the kind of values setup() takes. After setup(), present()
 * stores the newest picture and flush() draws it once the frame time has passed, so flush() must
 * also be called later to bring out a picture that was held back. draw() picks the form and sends
 * one string to the writer. shownRows_ remembers what is on the terminal, and when empty it means
 * everything must be cleared and drawn anew.
 */
#include "ui/terminal/pixel_presenter.h"

#include <algorithm>
#include <cmath>

#include "ui/colours.h"
#include "ui/cp865.h"
#include "ui/glyphs_8x8.h"

namespace tovalind::terminal {
namespace {

// A race moves a horse many times a second; the terminal is shown a new picture at most this often.
constexpr double kFrameSeconds = 1.0 / 15.0;

// The card colour each pixel value shows: the background, then the palette's three.
std::array<int, 4> cardColoursOf(const FrameBuffer& fb) {
    // Indexed by pixel value: with palette 1 a pixel of 2 shows card colour 5, with any other
    // palette 4. The background is cut to 0-15 so it can index the colour tables.
    if (fb.palette == 1) return {fb.background & 15, 3, 5, 7};
    return {fb.background & 15, 2, 4, 6};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The numbers of a reply's parameters, "62;4;22" -> 62, 4, 22.
std::vector<int> parameters(std::string_view text) {
    // Starting with one 0 means the result is not empty even for empty text, which the caller's
    // begin() + 1 relies on. An empty field also reads as 0.
    std::vector<int> values{0};
    for (char c : text) {
        if (c == ';') {
            values.push_back(0);
        } else if (values.back() < 100000) {
            values.back() = values.back() * 10 + (c - '0');
        }
    }
    return values;
}

// The picture with the input cursor drawn in, as the old machine showed it on the pixel screen.
FrameBuffer withCursor(const FrameBuffer& pixels, const Screen& text) {
    // Drawn on a copy, so the cursor does not end up in the caller's picture.
    FrameBuffer shown = pixels;
    if (text.cursorVisible()) {
        const int left = 8 * (text.cursorColumn() - 1);
        const int bottom = 8 * text.cursorRow() - 1;
        for (int x = left; x < left + 8; ++x) shown.setPixel(x, bottom, 3);
    }
    return shown;
}

// A repeat such as "!4~" takes three characters, so it is shorter than the plain run only from
// four upwards.
void appendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// Tells whether the cell, counted from 1, holds exactly this character in pixel value 3 on 0. One
// stray pixel, such as a line drawn through the cell, makes it false, and the cell then stays as
// blocks.
bool glyphShown(const FrameBuffer& fb, int row, int column, std::uint8_t code) {
    const Glyph& glyph = glyphFor(code);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            if (fb.pixel(8 * (column - 1) + x, 8 * (row - 1) + y) != (lit ? 3 : 0)) return false;
        }
    }
    return true;
}

// The colour a block of source pixels shows: a thin line of any colour must stay visible, so
// whatever is drawn wins over the background.
int blockColour(const FrameBuffer& fb, int x0, int x1, int y0, int y1) {
    // Background pixels are counted but lose to any other value: five of 0 and one of 2 give 2. A
    // tie between 1, 2 and 3 goes to the lowest, since a later value needs a strictly higher
    // count.
    std::array<int, 4> count{};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ++count[fb.pixel(x, y)];
    }
    int best = 0;
    for (int v = 1; v < 4; ++v) {
        if (count[static_cast<std::size_t>(v)] > 0 &&
            (best == 0 || count[static_cast<std::size_t>(v)] > count[static_cast<std::size_t>(best)])) {
            best = v;
        }
    }
    return best;
}

// Takes card colours, not pixel values, and returns the escape sequence that sets both; Mono gets
// a plain reset.
std::string sgr(int foreground, int background, BlockColours mode) {
    switch (mode) {
        case BlockColours::TrueColour: {
            const std::uint32_t f = kCardColours[static_cast<std::size_t>(foreground)];
            const std::uint32_t b = kCardColours[static_cast<std::size_t>(background)];
            auto rgb = [](std::uint32_t c) {
                return std::to_string(c >> 16) + ";" + std::to_string((c >> 8) & 0xFF) + ";" +
                       std::to_string(c & 0xFF);
            };
            return "\033[38;2;" + rgb(f) + ";48;2;" + rgb(b) + "m";
        }
        case BlockColours::Palette256:
            return "\033[38;5;" + std::to_string(terminalColour(foreground, ColourDepth::Palette256)) +
                   ";48;5;" + std::to_string(terminalColour(background, ColourDepth::Palette256)) + "m";
        case BlockColours::Sixteen: {
            const int f = terminalColour(foreground, ColourDepth::Sixteen);
            const int b = terminalColour(background, ColourDepth::Sixteen);
            // Bright colours have their own code ranges: foreground 12 gives 82 + 12 = 94,
            // background 12 gives 92 + 12 = 104.
            return "\033[" + std::to_string(f < 8 ? 30 + f : 82 + f) + ";" +
                   std::to_string(b < 8 ? 40 + b : 92 + b) + "m";
        }
        case BlockColours::Eight:
            return "\033[" + std::to_string(30 + terminalColour(foreground, ColourDepth::Eight)) + ";" +
                   std::to_string(40 + terminalColour(background, ColourDepth::Eight)) + "m";
        case BlockColours::Mono:
            break;
    }
    return "\033[0m";
}

// Quadrant blocks by their lit corners: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
constexpr std::array<char32_t, 16> kQuadrants = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                                 U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

// One character cell of the block picture. The mask is kept beside the character so that the Mono
// output can work out anew which quadrants are lit.
struct BlockCell {
    char32_t ch = U' ';
    int foreground = 0;  // pixel values
    int background = 0;
    int mask = 0;  // the quadrants in the foreground
    bool text = false;
};

}  // namespace

// Removes the replies it recognises from bytes and leaves the rest in order, so keys typed
// meanwhile are not lost. An unfinished reply also stays in bytes.
TerminalReplies takeReplies(std::string& bytes) {
    TerminalReplies replies;
    std::string rest;
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes.compare(i, 2, "\033[") == 0) {
            std::size_t end = i + 2;
            // The question mark marks a device attributes reply, such as "\033[?62;4;22c"; the
            // cell size reply has none.
            const bool attributes = end < bytes.size() && bytes[end] == '?';
            if (attributes) ++end;
            while (end < bytes.size() && (isDigit(bytes[end]) || bytes[end] == ';')) ++end;
            const std::string_view params(bytes.data() + i + 2 + (attributes ? 1 : 0),
                                          end - i - 2 - (attributes ? 1 : 0));
            if (end < bytes.size() && attributes && bytes[end] == 'c') {
                replies.answered = true;
                const auto values = parameters(params);
                // The first number is the terminal's class, so the search for 4, which stands for
                // sixel, starts at the second.
                replies.sixel = std::find(values.begin() + 1, values.end(), 4) != values.end();
                i = end + 1;
                continue;
            }
            // A cell size reply gives height before width: "\033[6;16;8t" means 16 high and 8
            // wide. With another count of numbers it is removed but sets nothing.
            if (end < bytes.size() && !attributes && bytes[end] == 't' && params.starts_with("6;")) {
                const auto values = parameters(params);
                if (values.size() == 3) {
                    replies.cellHeight = values[1];
                    replies.cellWidth = values[2];
                }
                i = end + 1;
                continue;
            }
        }
        // Moves on by a single byte, so a reply that starts inside a rejected sequence is still
        // found.
        rest.push_back(bytes[i++]);
    }
    bytes = rest;
    return replies;
}

// Builds a complete sixel sequence of width by height pixels, both of which must be above 0. The
// source is scaled by picking the nearest lower pixel, so at twice the width output columns 0 and
// 1 both read source column 0.
std::string sixelPicture(const FrameBuffer& pixels, const Screen& text, int width, int height) {
    const FrameBuffer fb = withCursor(pixels, text);
    std::vector<int> sourceX(static_cast<std::size_t>(width));
    // Worked out once per column, because at() is called for every pixel in each of the four
    // colour passes.
    for (int x = 0; x < width; ++x) sourceX[static_cast<std::size_t>(x)] = x * kPixelWidth / width;
    auto at = [&](int x, int y) {
        return fb.pixel(sourceX[static_cast<std::size_t>(x)], y * kPixelHeight / height);
    };

    std::string out = "\033Pq\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    const auto colours = pixelColours(fb);
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t rgb = colours[static_cast<std::size_t>(c)];
        // Sixel colours run from 0 to 100. Adding 127 rounds to the nearest: 170 gives 17127 / 255
        // = 67.
        auto percent = [](std::uint32_t v) { return std::to_string((v * 100 + 127) / 255); };
        out += "#" + std::to_string(c) + ";2;" + percent(rgb >> 16) + ";" + percent((rgb >> 8) & 0xFF) + ";" +
               percent(rgb & 0xFF);
    }
    std::vector<char> band(static_cast<std::size_t>(width));
    // A sixel character holds six pixels on top of each other, so the picture goes out in bands of
    // six lines, one pass per colour.
    for (int top = 0; top < height; top += 6) {
        bool first = true;
        for (int c = 0; c < 4; ++c) {
            bool any = false;
            for (int x = 0; x < width; ++x) {
                int bits = 0;
                // The top pixel is bit 0, and the last band may have fewer than six lines. Adding
                // 63 below makes the byte printable: no pixels is '?', all six is '~'.
                for (int k = 0; k < 6 && top + k < height; ++k) bits |= at(x, top + k) == c ? 1 << k : 0;
                band[static_cast<std::size_t>(x)] = static_cast<char>(63 + bits);
                any |= bits != 0;
            }
            if (!any) continue;
            // Returns to the left edge of the same band, so that this colour is laid over the
            // earlier ones.
            if (!first) out += '$';
            first = false;
            out += "#" + std::to_string(c);
            // Empty sixels at the end of the line are left out; any being true means at least one
            // remains.
            int last = width;
            while (last > 0 && band[static_cast<std::size_t>(last - 1)] == '?') --last;
            for (int x = 0; x < last;) {
                int run = 1;
                while (x + run < last &&
                       band[static_cast<std::size_t>(x + run)] == band[static_cast<std::size_t>(x)]) {
                    ++run;
                }
                appendRun(out, band[static_cast<std::size_t>(x)], run);
                x += run;
            }
        }
        out += '-';
    }
    return out + "\033\\";
}

// Returns 25 * down strings of 40 * across characters, with colour sequences in between. Each cell
// is split into four quarters, reduced to two colours and given the matching quadrant character;
// readable text then replaces the blocks.
std::vector<std::string> blockRows(const FrameBuffer& fb, const Screen& text, int across, int down,
                                   BlockColours mode) {
    const int columns = 40 * across;
    const int rows = 25 * down;
    const int subWide = 2 * columns;
    const int subHigh = 2 * rows;
    auto span = [](int i, int count, int size) {
        const int from = i * size / count;
        // At least one source pixel is taken even when there are more quarters than pixels: with
        // 640 over 320, index 0 gives 0 to 1 instead of an empty range.
        return std::pair{from, std::max(from + 1, (i + 1) * size / count)};
    };
    std::vector<BlockCell> cells(static_cast<std::size_t>(columns * rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            std::array<int, 4> quarter{};
            for (int q = 0; q < 4; ++q) {
                // Bit 0 of q is right and bit 1 is bottom, the same order as the bits that index
                // kQuadrants.
                const auto [x0, x1] = span(2 * c + (q & 1), subWide, kPixelWidth);
                const auto [y0, y1] = span(2 * r + (q >> 1), subHigh, kPixelHeight);
                quarter[static_cast<std::size_t>(q)] = blockColour(fb, x0, x1, y0, y1);
            }
            // The commonest colour is the ground; everything else is drawn in the commonest of the rest.
            std::array<int, 4> count{};
            for (int v : quarter) ++count[static_cast<std::size_t>(v)];
            // max_element returns the first of equals, so a tie goes to the lower pixel value.
            // Quarters 0, 0, 3, 3 give ground 0, ink 3 and mask 12, the lower half block.
            const int ground = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
            count[static_cast<std::size_t>(ground)] = 0;
            const int ink = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
            int mask = 0;
            // A cell has just two colours, so a third is shown as ink: 0, 1, 2, 2 gives ground 2,
            // ink 0 and mask 3.
            for (int q = 0; q < 4; ++q) mask |= quarter[static_cast<std::size_t>(q)] != ground ? 1 << q : 0;
            cells[static_cast<std::size_t>(r * columns + c)] = BlockCell{
                kQuadrants[static_cast<std::size_t>(mask)], mask ? ink : ground, ground, mask, false};
        }
    }
    // Text that stands untouched on the grid is shown as text, which blocks could never make legible.
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 40; ++column) {
            std::uint8_t code = text.cell(row, column).code;
            const bool cursor =
                text.cursorVisible() && text.cursorRow() == row && text.cursorColumn() == column;
            // The text screen may say one thing while the pixels were drawn over since, so the
            // pixels decide.
            if (!glyphShown(fb, row, column, code)) continue;
            if (code == ' ' && !cursor) continue;
            // The cursor shows as an underscore on a blank cell; on any other character the
            // character itself is kept.
            if (cursor && code == ' ') code = '_';
            // A text cell covers across by down terminal cells. The character goes in the top left
            // one and the others are blanked, so no blocks of the same glyph remain beside it.
            for (int dy = 0; dy < down; ++dy) {
                for (int dx = 0; dx < across; ++dx) {
                    const bool first = dx == 0 && dy == 0;
                    cells[static_cast<std::size_t>(((row - 1) * down + dy) * columns + (column - 1) * across +
                                                   dx)] =
                        BlockCell{first ? cp865ToUnicode(code) : U' ', 3, 0, 0, true};
                }
            }
        }
    }
    const auto card = cardColoursOf(fb);
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        // No real pixel value is -1, so each row begins by setting its colours. draw() depends on
        // this, as it may send a row without those before it.
        int fg = -1;
        int bg = -1;
        for (int c = 0; c < columns; ++c) {
            const BlockCell& cell = cells[static_cast<std::size_t>(r * columns + c)];
            // Ground 2, ink 0 and mask 3 light the quadrants outside the mask, 15 & ~3 = 12, since
            // there the ground is what was drawn.
            if (mode == BlockColours::Mono) {
                // Without colours, whatever is drawn on the background is lit.
                const int lit =
                    (cell.background != 0 ? 15 & ~cell.mask : 0) | (cell.foreground != 0 ? cell.mask : 0);
                line += encodeUtf8(cell.text ? cell.ch : kQuadrants[static_cast<std::size_t>(lit)]);
                continue;
            }
            if (cell.foreground != fg || cell.background != bg) {
                fg = cell.foreground;
                bg = cell.background;
                line += sgr(card[static_cast<std::size_t>(fg)], card[static_cast<std::size_t>(bg)], mode);
            }
            line += encodeUtf8(cell.ch);
        }
        out.push_back(line);
    }
    return out;
}

void PixelPresenter::setup(int outFd, bool sixel, int cellWidth, int cellHeight, BlockColours colours,
                           Writer writer) {
    outFd_ = outFd;
    sixel_ = sixel;
    // An unknown size, 0 or less in either direction, keeps the size already held.
    if (cellWidth > 0 && cellHeight > 0) {
        cellWidth_ = cellWidth;
        cellHeight_ = cellHeight;
    }
    colours_ = colours;
    writer_ = writer;
}

void PixelPresenter::present(const FrameBuffer& pixels, const Screen& text, int lines, int columns,
                             double now) {
    // After a leave() or a change of terminal size the remembered rows no longer match the
    // terminal, so the next draw starts with a clear.
    if (!active_ || lines != lines_ || columns != columns_) shownRows_.clear();
    active_ = true;
    lines_ = lines;
    columns_ = columns;
    // Copies are kept because the drawing may happen in a later flush(), when the caller's picture
    // may have moved on.
    pixels_ = pixels;
    text_ = text;
    pending_ = true;
    flush(now, false);
}

void PixelPresenter::flush(double now, bool force) {
    if (!pending_ || !active_) return;
    // Leaves pending_ set, so the picture waits. Drawn at 10.00, one presented at 10.03 is held
    // and a flush() at 10.07 shows the newest. A negative lastDrawn_ skips the wait.
    if (!force && lastDrawn_ >= 0 && now - lastDrawn_ < kFrameSeconds) return;
    lastDrawn_ = now;
    pending_ = false;
    draw();
}

// Draws the stored picture again at once for the given size, ignoring the frame time; while not
// active, flush() returns without drawing.
void PixelPresenter::redraw(int lines, int columns, double now) {
    lines_ = lines;
    columns_ = columns;
    shownRows_.clear();
    pending_ = true;
    flush(now, true);
}

// Drops any held picture, so a late flush() cannot draw over what the terminal shows next.
void PixelPresenter::leave() {
    active_ = false;
    pending_ = false;
    shownRows_.clear();
    writer_(outFd_, "\033[0m");
}

void PixelPresenter::draw() {
    const bool whole = shownRows_.empty();
    std::string out;
    if (whole) {
        // The area round the picture takes the background colour, as the old border did.
        const int ground = cardColoursOf(pixels_)[0];
        // The colour is set before the clear, because terminals commonly fill cleared cells with
        // the current background.
        out += (colours_ == BlockColours::Mono ? std::string("\033[0m") : sgr(ground, ground, colours_)) +
               "\033[2J";
    }
    // The picture keeps clear of the last line, so drawing it never scrolls the terminal.
    const int areaWidth = kColumns * cellWidth_;
    const int areaHeight = std::min(kRows, lines_ - 1) * cellHeight_;
    // Sixel needs room for at least one terminal pixel per source pixel; otherwise the blocks are
    // used.
    if (sixel_ && areaWidth >= kPixelWidth && areaHeight >= kPixelHeight) {
        // Whole steps only, so columns stay equally wide: room for 2.5 times the width gives a
        // scale of 2.
        const int scale = areaWidth / kPixelWidth;
        // The old monitor's pixels were a fifth taller than wide.
        const int height = std::min(areaHeight, static_cast<int>(std::lround(kPixelHeight * scale * 1.2)));
        out += "\033[1;1H" + sixelPicture(pixels_, text_, kPixelWidth * scale, height);
        // One empty entry stands for a drawn sixel picture, so the next draw does not clear first
        // and flicker.
        shownRows_ = {std::string()};
    } else {
        const int down = std::max(1, lines_ / kRows);
        // Keeps the proportions: with 200 columns and down at 2, 200 / 40 = 5 is held to 4. The
        // minimum of 2 makes rows of 80 characters even on a narrower terminal.
        const int across = std::max(2, std::min(columns_ / 40, 2 * down));
        const auto rows = blockRows(pixels_, text_, across, down, colours_);
        // Empty strings differ from every real row, so all rows are sent after a change of size.
        if (shownRows_.size() != rows.size()) shownRows_.assign(rows.size(), std::string());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Skipping unchanged rows keeps the output small while only part of the picture moves.
            if (rows[r] == shownRows_[r]) continue;
            out += "\033[" + std::to_string(r + 1) + ";1H" + rows[r];
            shownRows_[r] = rows[r];
        }
        out += "\033[0m";
    }
    writer_(outFd_, out);
}

}  // namespace tovalind::terminal
