// The 320 x 200 four-colour pixel screen of the amusement park's games.
#pragma once

#include <array>
#include <cstdint>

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
        ++version_;
    }
    void clear() {
        pixels_.fill(0);
        clearedAt_ = ++version_;
    }
    // Every pixel as the backdrop's, as if drawn there just now: a game that starts on the same
    // drawing each time has it copied whole.
    void copyFrom(const FrameBuffer& backdrop) {
        pixels_ = backdrop.pixels_;
        ++version_;
    }
    // True while nothing has been written since the screen was cleared (or made): every pixel is 0.
    bool blank() const { return version_ == clearedAt_; }
    // Row y (0-199) for drawing that has clipped once for a whole operation; taking it counts as
    // a write. The rows below follow it, kPixelWidth apart. Only values 0-3 may be stored.
    std::uint8_t* rowForWriting(int y) {
        ++version_;
        return pixels_.data() + static_cast<std::size_t>(y) * kPixelWidth;
    }
    const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * kPixelWidth;
    }
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kPixelWidth && y < kPixelHeight; }
    // Every pixel, row by row, for a front end that takes the screen whole.
    const std::uint8_t* data() const { return pixels_.data(); }
    // Counts writes, so a front end can tell whether anything changed.
    std::uint64_t version() const { return version_; }

    // Background colour 0-15 of the old colour card; palette 0 is green, red, brown.
    int background = 0;
    int palette = 0;

private:
    std::array<std::uint8_t, kPixelWidth * kPixelHeight> pixels_{};
    std::uint64_t version_ = 0;
    std::uint64_t clearedAt_ = 0;
};

}  // namespace tovalind
