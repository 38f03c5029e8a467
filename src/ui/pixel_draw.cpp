#include "ui/pixel_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/glyphs_8x8.h"

namespace tovalind {

void drawGlyph(FrameBuffer& fb, int row, int column, std::uint8_t code) {
    const Glyph& glyph = glyphFor(code);
    const int left = 8 * (column - 1);
    const int top = 8 * (row - 1);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            fb.setPixel(left + x, top + y, lit ? 3 : 0);
        }
    }
}

void drawLine(FrameBuffer& fb, int x1, int y1, int x2, int y2, int colour) {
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

void drawCircle(FrameBuffer& fb, int cx, int cy, int radius, int colour) {
    // The old mode's pixels are taller than wide, so a round circle is 5/6 as tall in pixels.
    const double rx = radius;
    const double ry = std::round(radius * 5.0 / 6.0);
    const auto c = static_cast<std::uint8_t>(colour);
    auto plot4 = [&](int x, int y) {
        fb.setPixel(cx + x, cy + y, c);
        fb.setPixel(cx - x, cy + y, c);
        fb.setPixel(cx + x, cy - y, c);
        fb.setPixel(cx - x, cy - y, c);
    };
    // Stepping along both axes leaves no gap where the curve runs steep or flat.
    for (int x = 0; x <= radius; ++x) {
        const double t = rx > 0 ? x / rx : 0.0;
        plot4(x, static_cast<int>(std::lround(ry * std::sqrt(std::max(0.0, 1.0 - t * t)))));
    }
    for (int y = 0; y <= static_cast<int>(ry); ++y) {
        const double t = ry > 0 ? y / ry : 0.0;
        plot4(static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1.0 - t * t)))), y);
    }
}

void floodFill(FrameBuffer& fb, int x, int y, int fill, int border) {
    if (!FrameBuffer::inside(x, y) || fb.pixel(x, y) == border) return;
    std::vector<bool> seen(static_cast<std::size_t>(kPixelWidth * kPixelHeight), false);
    auto index = [](int px, int py) { return static_cast<std::size_t>(py * kPixelWidth + px); };
    auto open = [&](int px, int py) {
        return FrameBuffer::inside(px, py) && !seen[index(px, py)] && fb.pixel(px, py) != border;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (!open(px, py)) continue;
        // Runs along the row, then looks at the rows above and below it.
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

Picture capturePicture(const FrameBuffer& fb, int x1, int y1, int x2, int y2) {
    Picture picture;
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    picture.width = std::abs(x2 - x1) + 1;
    picture.height = std::abs(y2 - y1) + 1;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(fb.pixel(left + x, top + y));
    }
    return picture;
}

void putPicture(FrameBuffer& fb, int x, int y, const Picture& picture) {
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            fb.setPixel(x + px, y + py, picture.pixels[static_cast<std::size_t>(py * picture.width + px)]);
        }
    }
}

}  // namespace tovalind
