// Draws the game's display the way the old colour monitor showed it: 640 x 400 pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/platform.h"
#include "ui/window/psf_font.h"

namespace tovalind::window {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;

struct Picture {
    std::vector<std::uint32_t> pixels =
        std::vector<std::uint32_t>(kPictureWidth * kPictureHeight);  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kPictureWidth + x)]; }
};

// The text screen in 8 x 16 cells; blinking text and the cursor show only while `blinkOn`.
void renderText(const Screen& screen, const PsfFont& font, bool blinkOn, Picture& out);
// The pixel screen, every pixel doubled.
void renderPixels(const FrameBuffer& pixels, Picture& out);
void render(const Display& display, const PsfFont& font, bool blinkOn, Picture& out);
// True when something on the text screen blinks, so the picture changes with the blink phase.
bool anythingBlinks(const Screen& screen);

}  // namespace tovalind::window
