#include "ui/pixel_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "ui/glyphs_8x8.h"

namespace tovalind {

namespace {

// Every glyph as its 64 pixels, eight to a row, lit ones in colour 3 and the rest in 0: a cell
// is eight copies of a word from here, with no look-up of each row's bits on the way.
using GlyphPixels = std::array<std::uint64_t, 8>;
const std::array<GlyphPixels, 256>& glyphPixels() {
    static const std::array<GlyphPixels, 256> table = [] {
        std::array<GlyphPixels, 256> made{};
        for (std::size_t code = 0; code < made.size(); ++code) {
            const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(code));
            for (std::size_t y = 0; y < 8; ++y) {
                std::array<std::uint8_t, 8> row{};
                for (std::size_t x = 0; x < 8; ++x) row[x] = (glyph[y] & (0x80u >> x)) != 0 ? 3 : 0;
                std::memcpy(&made[code][y], row.data(), row.size());
            }
        }
        return made;
    }();
    return table;
}

// The glyph's rows into the cell whose top left pixel is `target`.
inline void putGlyph(std::uint8_t* target, const GlyphPixels& glyph) {
    for (const std::uint64_t row : glyph) {
        std::memcpy(target, &row, sizeof row);
        target += kPixelWidth;
    }
}

// Two neighbouring glyphs' rows into the cells from `target` on, each row of both as one copy of
// sixteen pixels: a text's cells are drawn so two at a time, with half the stores.
inline void putGlyphPair(std::uint8_t* target, const GlyphPixels& first, const GlyphPixels& second) {
    for (std::size_t y = 0; y < first.size(); ++y) {
        const std::array<std::uint64_t, 2> row = {first[y], second[y]};
        std::memcpy(target, row.data(), sizeof row);
        target += kPixelWidth;
    }
}

// A glyph the screen's edge cuts, pixel by pixel.
void drawClippedGlyph(FrameBuffer& fb, int left, int top, const Glyph& glyph) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            fb.setPixel(left + x, top + y, lit ? 3 : 0);
        }
    }
}

}  // namespace

void drawGlyph(FrameBuffer& fb, int row, int column, std::uint8_t code) {
    const Glyph& glyph = glyphFor(code);
    const int left = 8 * (column - 1);
    const int top = 8 * (row - 1);
    if (left < 0 || top < 0 || left + 8 > kPixelWidth || top + 8 > kPixelHeight) [[unlikely]] {
        drawClippedGlyph(fb, left, top, glyph);
        return;
    }
    // Printing is frequent: a cell wholly on the screen takes its rows ready-made.
    putGlyph(fb.rowsForWriting(top, 8) + left, glyphPixels()[code]);
}

void drawGlyphs(FrameBuffer& fb, int row, int column, const std::uint8_t* codes, int n) {
    if (n <= 0) return;
    const int left = 8 * (column - 1);
    const int top = 8 * (row - 1);
    if (left < 0 || top < 0 || left + 8 * n > kPixelWidth || top + 8 > kPixelHeight) [[unlikely]] {
        for (int k = 0; k < n; ++k) drawGlyph(fb, row, column + k, codes[k]);
        return;
    }
    // A printed text's cells are clipped, and counted as a write, once for all of them.
    std::uint8_t* const target = fb.rowsForWriting(top, 8) + left;
    const auto& glyphs = glyphPixels();
    int k = 0;
    for (; k + 1 < n; k += 2) putGlyphPair(target + 8 * k, glyphs[codes[k]], glyphs[codes[k + 1]]);
    if (k < n) putGlyph(target + 8 * k, glyphs[codes[k]]);
}

void drawLine(FrameBuffer& fb, int x1, int y1, int x2, int y2, int colour) {
    // The race's track, the roulette's grid and the drawing language's strokes run straight
    // across or down: a span of a row or a column, clipped once.
    if (y1 == y2) {
        const int from = std::max(std::min(x1, x2), 0);
        const int to = std::min(std::max(x1, x2), kPixelWidth - 1);
        if (y1 < 0 || y1 >= kPixelHeight || from > to) return;
        std::memset(fb.rowForWriting(y1) + from, colour & 3, static_cast<std::size_t>(to - from + 1));
        return;
    }
    if (x1 == x2) {
        const int from = std::max(std::min(y1, y2), 0);
        const int to = std::min(std::max(y1, y2), kPixelHeight - 1);
        if (x1 < 0 || x1 >= kPixelWidth || from > to) return;
        std::uint8_t* pixel = fb.rowsForWriting(from, to - from + 1) + x1;
        for (int y = from; y <= to; ++y, pixel += kPixelWidth) *pixel = static_cast<std::uint8_t>(colour & 3);
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    const auto c = static_cast<std::uint8_t>(colour);
    for (;;) {
        fb.setPixel(x1, y1, c);
        if (x1 == x2 && y1 == y2) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

namespace {

// The outline's points in one quarter, as offsets from the centre; and all its pixels, each once,
// as offsets on the screen from the centre's pixel.
struct Quarter {
    int radius = -1;
    std::vector<std::pair<int, int>> points;
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
};

// The roulette wheel is drawn with one radius over and over: its quarter is worked out once.
const Quarter& quarterOf(int radius) {
    thread_local Quarter quarter;
    if (quarter.radius == radius) return quarter;
    quarter = Quarter{radius, {}, 0, 0, {}};
    // The old mode's pixels are taller than wide, so a round circle is 5/6 as tall in pixels.
    const double rx = radius;
    const double ry = std::round(radius * 5.0 / 6.0);
    // Stepping along both axes leaves no gap where the curve runs steep or flat.
    for (int x = 0; x <= radius; ++x) {
        const double t = rx > 0 ? x / rx : 0.0;
        quarter.points.emplace_back(
            x, static_cast<int>(std::lround(ry * std::sqrt(std::max(0.0, 1.0 - t * t)))));
    }
    for (int y = 0; y <= static_cast<int>(ry); ++y) {
        const double t = ry > 0 ? y / ry : 0.0;
        quarter.points.emplace_back(static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1.0 - t * t)))),
                                    y);
    }
    for (const auto& [x, y] : quarter.points) {
        quarter.width = std::max(quarter.width, x);
        quarter.height = std::max(quarter.height, y);
        for (const int down : {y * kPixelWidth, -y * kPixelWidth}) {
            quarter.pixels.push_back(down + x);
            quarter.pixels.push_back(down - x);
        }
    }
    std::sort(quarter.pixels.begin(), quarter.pixels.end());
    quarter.pixels.erase(std::unique(quarter.pixels.begin(), quarter.pixels.end()), quarter.pixels.end());
    return quarter;
}

}  // namespace

void drawCircle(FrameBuffer& fb, int cx, int cy, int radius, int colour) {
    const Quarter& quarter = quarterOf(radius);
    const auto c = static_cast<std::uint8_t>(colour & 3);
    const bool onScreen = FrameBuffer::inside(cx - quarter.width, cy - quarter.height) &&
                          FrameBuffer::inside(cx + quarter.width, cy + quarter.height);
    if (onScreen && !quarter.points.empty()) {
        // The roulette draws its wheel at every step: one write is counted for the whole outline,
        // and each of its pixels is written once.
        std::uint8_t* centre = fb.rowsForWriting(cy - quarter.height, 2 * quarter.height + 1) +
                               quarter.height * kPixelWidth + cx;
        for (const int pixel : quarter.pixels) centre[pixel] = c;
        return;
    }
    for (const auto& [x, y] : quarter.points) {
        fb.setPixel(cx + x, cy + y, c);
        fb.setPixel(cx - x, cy + y, c);
        fb.setPixel(cx + x, cy - y, c);
        fb.setPixel(cx - x, cy - y, c);
    }
}

namespace {

struct Run {
    int y;
    int left;
    int right;
};

// The first pixel of the row from `from` up to `end` that has `colour`, or `end` when none has:
// a fill's runs mostly end far from where they start.
int firstOf(const std::uint8_t* row, int from, int end, std::uint8_t colour) {
    const void* found = std::memchr(row + from, colour, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<int>(static_cast<const std::uint8_t*>(found) - row) : end;
}

// The first pixel of the row from `from` up to `end` that has not `colour`, or `end` when all
// have it; whole words of it are passed eight pixels at a time.
int firstNotOf(const std::uint8_t* row, int from, int end, std::uint8_t colour) {
    const std::uint64_t eight = colour * 0x0101010101010101u;
    while (end - from >= 8) {
        std::uint64_t at = 0;
        std::memcpy(&at, row + from, sizeof at);
        if (at != eight) break;
        from += 8;
    }
    while (from < end && row[from] == colour) ++from;
    return from;
}

// Paints the area of non-`border` pixels around (x, y), four ways connected, in `border` itself,
// and lists it run by run. A painted pixel stops the search like the border does, so no map of
// the pixels already seen is needed.
void paintArea(FrameBuffer& fb, int x, int y, std::uint8_t border, std::vector<Run>& runs) {
    // The games fill often; the seeds' storage is kept from one fill to the next.
    thread_local std::vector<std::pair<int, int>> seeds;
    seeds.assign(1, {x, y});
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        std::uint8_t* row = fb.rowForWriting(sy);
        if (row[sx] == border) continue;
        int left = sx;
        while (left > 0 && row[left - 1] != border) --left;
        const int right = firstOf(row, sx + 1, kPixelWidth, border) - 1;
        std::fill(row + left, row + right + 1, border);
        runs.push_back({sy, left, right});
        // One seed for each stretch of open pixels that touches the run from above or below.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= kPixelHeight) continue;
            const std::uint8_t* next = fb.row(ny);
            for (int i = left; i <= right;) {
                i = firstNotOf(next, i, right + 1, border);
                if (i > right) break;
                seeds.emplace_back(i, ny);
                i = firstOf(next, i, right + 1, border);
            }
        }
    }
}

}  // namespace

void floodFill(FrameBuffer& fb, int x, int y, int fill, int border) {
    if (!FrameBuffer::inside(x, y) || fb.pixel(x, y) == border) return;
    const auto colour = static_cast<std::uint8_t>(static_cast<std::uint8_t>(fill) & 3);
    if (border < 0 || border > 3) {
        // No pixel can have that colour: the whole screen is one area.
        for (int row = 0; row < kPixelHeight; ++row) std::fill_n(fb.rowForWriting(row), kPixelWidth, colour);
        return;
    }
    thread_local std::vector<Run> runs;  // kept, like the seeds
    runs.clear();
    paintArea(fb, x, y, static_cast<std::uint8_t>(border), runs);
    if (colour == border) return;
    for (const Run& run : runs)
        std::fill_n(fb.rowForWriting(run.y) + run.left, run.right - run.left + 1, colour);
}

namespace {

// n pixels of one colour from `at`, as stores that overlap: the roulette's spinning disc is a
// score of spans up to 32 wide at nearly every step, and memset is a call for each.
void fillSpan(std::uint8_t* at, int n, std::uint8_t colour) {
    const std::uint64_t eight = colour * 0x0101010101010101u;
    if (n >= 16 && n <= 32) {
        const std::array<std::uint64_t, 2> sixteen = {eight, eight};
        std::memcpy(at, sixteen.data(), sizeof sixteen);
        std::memcpy(at + n - 16, sixteen.data(), sizeof sixteen);
    } else if (n >= 8 && n < 16) {
        std::memcpy(at, &eight, sizeof eight);
        std::memcpy(at + n - 8, &eight, sizeof eight);
    } else if (n >= 4 && n < 8) {
        const auto four = static_cast<std::uint32_t>(eight);
        std::memcpy(at, &four, sizeof four);
        std::memcpy(at + n - 4, &four, sizeof four);
    } else if (n > 0) {
        std::memset(at, colour, static_cast<std::size_t>(n));
    }
}

// What a fill from a circle's centre reaches on an empty screen, run by run as offsets from the
// centre; none known when the circle does not fit the screen or its outline lets the fill out.
struct Inside {
    int radius = -1;
    bool known = false;
    std::vector<Run> runs;
    // The whole disc, outline and inside, as one span a row; none when a row of it has a gap.
    std::vector<Run> disc;
};

// The disc on an empty screen as one span a row, or none.
std::vector<Run> discSpans(const FrameBuffer& fb, int cx, int cy, const Quarter& quarter) {
    std::vector<Run> spans;
    for (int y = -quarter.height; y <= quarter.height; ++y) {
        const std::uint8_t* row = fb.row(cy + y) + cx;
        int left = -quarter.width;
        while (left <= quarter.width && row[left] == 0) ++left;
        int right = quarter.width;
        while (right >= left && row[right] == 0) --right;
        if (left > right || std::find(row + left, row + right + 1, 0) != row + right + 1) return {};
        spans.push_back({y, left, right});
    }
    return spans;
}

const Inside& insideOf(int radius) {
    thread_local Inside inside;
    if (inside.radius == radius) return inside;
    inside = Inside{radius, false, {}, {}};
    const Quarter& quarter = quarterOf(radius);
    constexpr int cx = kPixelWidth / 2;
    constexpr int cy = kPixelHeight / 2;
    if (quarter.width >= cx || quarter.height >= cy) return inside;
    auto fb = std::make_unique<FrameBuffer>();
    drawCircle(*fb, cx, cy, radius, 2);
    floodFill(*fb, cx, cy, 1, 2);
    for (int y = 0; y < kPixelHeight; ++y) {
        const std::uint8_t* row = fb->row(y);
        for (int x = 0; x < kPixelWidth; ++x) {
            if (row[x] != 1) continue;
            if (std::abs(x - cx) > quarter.width || std::abs(y - cy) > quarter.height) return inside;
            if (!inside.runs.empty() && inside.runs.back().y == y - cy &&
                inside.runs.back().right == x - cx - 1) {
                ++inside.runs.back().right;
            } else {
                inside.runs.push_back({y - cy, x - cx, x - cx});
            }
        }
    }
    inside.known = true;
    inside.disc = discSpans(*fb, cx, cy, quarter);
    return inside;
}

}  // namespace

void drawDisc(FrameBuffer& fb, int cx, int cy, int radius, int colour) {
    drawCircle(fb, cx, cy, radius, colour);
    // When nothing inside has the outline's colour, the fill reaches all of the inside and no
    // further, as on an empty screen; otherwise it has to find its way.
    const Quarter& quarter = quarterOf(radius);
    const bool onScreen = FrameBuffer::inside(cx - quarter.width, cy - quarter.height) &&
                          FrameBuffer::inside(cx + quarter.width, cy + quarter.height);
    if (onScreen && colour >= 0 && colour <= 3) {
        const Inside& inside = insideOf(radius);
        const auto c = static_cast<std::uint8_t>(colour);
        auto length = [](const Run& run) { return static_cast<std::size_t>(run.right - run.left + 1); };
        auto holdsColour = [&](const Run& run) {
            return std::memchr(fb.row(cy + run.y) + cx + run.left, c, length(run)) != nullptr;
        };
        if (inside.known && std::none_of(inside.runs.begin(), inside.runs.end(), holdsColour)) {
            for (const Run& run : inside.runs)
                std::memset(fb.rowForWriting(cy + run.y) + cx + run.left, c, length(run));
            return;
        }
    }
    floodFill(fb, cx, cy, colour, colour);
}

void drawWholeDisc(FrameBuffer& fb, int cx, int cy, int radius, int colour) {
    const Quarter& quarter = quarterOf(radius);
    const bool onScreen = FrameBuffer::inside(cx - quarter.width, cy - quarter.height) &&
                          FrameBuffer::inside(cx + quarter.width, cy + quarter.height);
    const Inside& inside = insideOf(radius);
    if (!onScreen || !inside.known || colour < 0 || colour > 3) {
        drawDisc(fb, cx, cy, radius, colour);
        return;
    }
    if (inside.disc.empty()) drawCircle(fb, cx, cy, radius, colour);
    // The disc lies on the screen: one write is counted for all its rows.
    std::uint8_t* const centre =
        fb.rowsForWriting(cy - quarter.height, 2 * quarter.height + 1) + quarter.height * kPixelWidth + cx;
    for (const Run& run : inside.disc.empty() ? inside.runs : inside.disc) {
        fillSpan(centre + run.y * kPixelWidth + run.left, run.right - run.left + 1,
                 static_cast<std::uint8_t>(colour));
    }
}

Picture capturePicture(const FrameBuffer& fb, int x1, int y1, int x2, int y2) {
    Picture picture;
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    picture.width = std::abs(x2 - x1) + 1;
    picture.height = std::abs(y2 - y1) + 1;
    // Pixels off the screen read as 0.
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    const int from = std::max(left, 0);
    const int to = std::min(left + picture.width, kPixelWidth);
    if (from >= to) return picture;
    for (int y = std::max(top, 0); y < std::min(top + picture.height, kPixelHeight); ++y) {
        const std::uint8_t* row = fb.row(y);
        std::copy(
            row + from, row + to,
            picture.pixels.begin() + static_cast<std::ptrdiff_t>((y - top) * picture.width + from - left));
    }
    return picture;
}

namespace {

constexpr std::uint64_t kLowBits = 0x0303030303030303u;

// Eight pixel values with only their low two bits kept.
std::uint64_t eightAt(const std::uint8_t* source) {
    std::uint64_t eight;
    std::memcpy(&eight, source, sizeof eight);
    return eight & kLowBits;
}

void putEight(std::uint8_t* target, std::uint64_t eight) {
    std::memcpy(target, &eight, sizeof eight);
}

// Copies n pixel values keeping their low two bits, eight at a time.
void copyPixels(std::uint8_t* target, const std::uint8_t* source, int n) {
    if (n < 8) {
        for (int i = 0; i < n; ++i) target[i] = source[i] & 3;
        return;
    }
    // The last eight may overlap the ones before; they are written with the same values.
    for (int at = 0;; at += 8) {
        at = std::min(at, n - 8);
        putEight(target + at, eightAt(source + at));
        if (at == n - 8) return;
    }
}

}  // namespace

void putPicture(FrameBuffer& fb, int x, int y, const Picture& picture) {
    // Clipped to the screen once, then copied row by row.
    const int from = std::max(x, 0);
    const int to = std::min(x + picture.width, kPixelWidth);
    if (from >= to) return;
    const int top = std::max(y, 0);
    const int bottom = std::min(y + picture.height, kPixelHeight);
    if (top >= bottom) return;
    const int width = picture.width;
    const int n = to - from;
    const std::uint8_t* source =
        picture.pixels.data() + static_cast<std::size_t>((top - y) * width + from - x);
    std::uint8_t* target = fb.rowsForWriting(top, bottom - top) + from;
    for (int row = top; row < bottom; ++row) {
        copyPixels(target, source, n);
        source += width;
        target += kPixelWidth;
    }
}

ReadyPicture::ReadyPicture(Picture picture) : picture_(std::move(picture)) {
    for (std::uint8_t& pixel : picture_.pixels) pixel &= 3;
    const int width = picture_.width;
    if (width < 8 || width > 16) return;
    narrowRows_.resize(static_cast<std::size_t>(picture_.height));
    const std::uint8_t* source = picture_.pixels.data();
    for (auto& row : narrowRows_) {
        row = {eightAt(source), eightAt(source + width - 8)};
        source += width;
    }
    if (width != kMovedWidth || picture_.height != kMovedHeight) return;
    moves_ = true;
    source = picture_.pixels.data();
    for (auto& row : movedRows_) {
        row[0] = source[0];
        std::copy_n(source, width, row.begin() + 1);
        source += width;
    }
}

void putPicture(FrameBuffer& fb, int x, int y, const ReadyPicture& picture) {
    const int width = picture.picture_.width;
    const int height = picture.picture_.height;
    const bool fits = width > 0 && height > 0 && FrameBuffer::inside(x, y) &&
                      FrameBuffer::inside(x + width - 1, y + height - 1);
    if (!fits) {
        putPicture(fb, x, y, picture.picture_);
        return;
    }
    std::uint8_t* target = fb.rowsForWriting(y, height) + x;
    if (!picture.narrowRows_.empty()) {
        // Two words a row, with no loop across the row.
        const int tail = width - 8;
        for (const auto& [head, last] : picture.narrowRows_) {
            putEight(target, head);
            putEight(target + tail, last);
            target += kPixelWidth;
        }
        return;
    }
    const std::uint8_t* source = picture.picture_.pixels.data();
    if (width < 8) {
        // Narrower than a word: a short copy a row.
        for (int row = 0; row < height; ++row) {
            std::memcpy(target, source, static_cast<std::size_t>(width));
            source += width;
            target += kPixelWidth;
        }
        return;
    }
    // Each row as copies of sixteen, the last overlapping those before: a copy of a row of any
    // length costs a start-up. Row after row, as the pixels lie: the roulette's grid is put so,
    // and sweeping it down a column of sixteen at a time came out slower.
    const int last = width - 16;
    for (int row = 0; row < height; ++row, source += width, target += kPixelWidth) {
        for (int at = 0; at < last; at += 16) std::memcpy(target + at, source + at, 16);
        std::memcpy(target + last, source + last, 16);
    }
}

}  // namespace tovalind
