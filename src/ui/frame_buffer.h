// The 320 x 200 four-colour pixel screen of the amusement park's games.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tovalind {

constexpr int kPixelWidth = 320;
constexpr int kPixelHeight = 200;

class FrameBuffer {
public:
    // Pixel values 0-3; 0 shows the background colour, 1-3 the palette's colours.
    std::uint8_t pixel(int x, int y) const {
        return inside(x, y) ? pixels_[static_cast<std::size_t>(y * kPixelWidth + x)] : 0;
    }
    // Pixels off the screen are dropped, as the old card clipped them.
    void setPixel(int x, int y, std::uint8_t value) {
        if (!inside(x, y)) return;
        pixels_[static_cast<std::size_t>(y * kPixelWidth + x)] = value & 3;
        written_ |= 1u << (y / kBandRows);
        ++version_;
    }
    // Only the bands written since the screen was last cleared are cleared again: the rest are
    // blank already.
    void clear() {
        if (laidFrom_.serial == kBlank) {
            eachRun(written_, [&](int top, int rows) {
                std::memset(pixels_.data() + offset(top), 0, static_cast<std::size_t>(rows) * kPixelWidth);
            });
        } else {
            pixels_.fill(0);
        }
        laidFrom_ = {kBlank, 0};
        written_ = 0;
        clearedAt_ = ++version_;
    }
    // Every pixel as the backdrop's, as if drawn there just now: a game that starts on the same
    // drawing each time has it copied, and copied again only in the bands written since.
    void copyFrom(const FrameBuffer& backdrop) {
        const Laid laid{backdrop.serial_.value(), backdrop.version_};
        if (laid == laidFrom_) {
            eachRun(written_, [&](int top, int rows) {
                std::memcpy(pixels_.data() + offset(top), backdrop.pixels_.data() + offset(top),
                            static_cast<std::size_t>(rows) * kPixelWidth);
            });
        } else {
            pixels_ = backdrop.pixels_;
        }
        laidFrom_ = laid;
        written_ = 0;
        ++version_;
    }
    // True while nothing has been written since the screen was cleared (or made): every pixel is 0.
    bool blank() const { return version_ == clearedAt_; }

    // The bands of eight rows, a text row's height, that rows y to y + rows - 1 lie in, as bits.
    static std::uint32_t bandsOf(int y, int rows) {
        return (2u << ((y + rows - 1) / kBandRows)) - (1u << (y / kBandRows));
    }
    // Row y (0-199) for drawing that has clipped once for a whole operation and writes the rows
    // from y on that lie in `bands` (bandsOf); taking it counts as a write. The rows below follow
    // it, kPixelWidth apart. Only values 0-3 may be stored.
    std::uint8_t* rowForWriting(int y, std::uint32_t bands) {
        written_ |= bands;
        ++version_;
        return pixels_.data() + offset(y);
    }
    // Rows y to y + rows - 1 for such drawing.
    std::uint8_t* rowsForWriting(int y, int rows) { return rowForWriting(y, bandsOf(y, rows)); }
    // Row y alone.
    std::uint8_t* rowForWriting(int y) { return rowsForWriting(y, 1); }
    const std::uint8_t* row(int y) const { return pixels_.data() + offset(y); }
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kPixelWidth && y < kPixelHeight; }
    // Every pixel, row by row, for a front end that takes the screen whole.
    const std::uint8_t* data() const { return pixels_.data(); }
    // Counts writes, so a front end can tell whether anything changed; the count itself, so the
    // machine can follow the screen it shows.
    const std::uint64_t& version() const { return version_; }

    // Background colour 0-15 of the old colour card; palette 0 is green, red, brown.
    int background = 0;
    int palette = 0;

private:
    static constexpr int kBandRows = 8;
    static_assert(kPixelHeight / kBandRows <= 32 && kPixelHeight % kBandRows == 0);
    // What the screen was last laid whole from: a backdrop, told by its serial and its version
    // then, or nothing for a clear.
    struct Laid {
        std::uint64_t serial = kBlank;
        std::uint64_t version = 0;
        bool operator==(const Laid&) const = default;
    };
    static constexpr std::uint64_t kBlank = 0;

    // Every screen has its own serial, never used again, so a backdrop is not mistaken for another
    // made where it lay. A copy holds the same pixels but is another screen to lay from: drawing on
    // either leaves the other as it was, so it takes a serial of its own.
    class Serial {
    public:
        Serial() : value_(next()) {}
        Serial(const Serial&) : Serial() {}
        Serial& operator=(const Serial&) {
            value_ = next();
            return *this;
        }
        std::uint64_t value() const { return value_; }

    private:
        static std::uint64_t next() {
            static std::atomic<std::uint64_t> last{kBlank};
            return ++last;
        }
        std::uint64_t value_;
    };
    static std::size_t offset(int y) { return static_cast<std::size_t>(y) * kPixelWidth; }
    // Each run of neighbouring bands as its first row and its number of rows.
    template <class Rows>
    static void eachRun(std::uint32_t bands, Rows rows) {
        while (bands != 0) {
            const int first = std::countr_zero(bands);
            const int run = std::countr_one(bands >> first);
            // No more than the screen's rows, which the bands never pass: the compiler cannot tell.
            rows(first * kBandRows, std::min(run * kBandRows, kPixelHeight - first * kBandRows));
            bands &= ~(((2u << (first + run - 1)) - 1u));
        }
    }

    std::array<std::uint8_t, kPixelWidth * kPixelHeight> pixels_{};
    std::uint64_t version_ = 0;
    std::uint64_t clearedAt_ = 0;
    Laid laidFrom_;
    // The bands written since the screen was last laid whole, as bits.
    std::uint32_t written_ = 0;
    Serial serial_;
};

}  // namespace tovalind
