// The old colour card's sixteen colours, and the pixel screen's palettes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/frame_buffer.h"

namespace tovalind {

// 0xRRGGBB, in the card's order: black, blue, green, cyan, red, magenta, brown, light grey, then bright.
constexpr std::array<std::uint32_t, 16> kCardColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The four colours the pixel values 0-3 show: the background, then palette 0 (green, red, brown)
// or palette 1 (cyan, magenta, light grey).
constexpr std::array<std::uint32_t, 4> pixelColours(int background, int palette) {
    if (palette == 1)
        return {kCardColours[background & 15], kCardColours[3], kCardColours[5], kCardColours[7]};
    return {kCardColours[background & 15], kCardColours[2], kCardColours[4], kCardColours[6]};
}

inline std::array<std::uint32_t, 4> pixelColours(const FrameBuffer& f) {
    return pixelColours(f.background, f.palette);
}

}  // namespace tovalind
