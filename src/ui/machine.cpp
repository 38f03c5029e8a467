/*
 * Ties the screens to the platform's keyboard and display. A mode switch moves the display, its
 * write count and the text screen's pixels together, so they must keep agreeing on which pixel
 * screen is in use.
 */
#include "ui/machine.h"

namespace tovalind {

std::optional<Key> Machine::inkey() {
    present();
    return platform_.pollKey();
}

Key Machine::waitKey() {
    for (;;) {
        if (auto key = inkey()) return *key;
        idle();
    }
}

void Machine::idle() {
    platform_.waitForKeyOrTick();
}

// Polls the platform directly, so nothing is presented, and stops at the first empty poll.
void Machine::discardKeys(int n) {
    for (int i = 0; i < n; ++i) {
        if (!platform_.pollKey()) return;
    }
}

void Machine::setGraphicsMode(bool on) {
    // Leaving graphics mode keeps the pixel screen that was in use.
    switchMode(on, on || pixels_ == &pixelScreens_[kCleared] ? kCleared : kLaid);
    screen_.clear();
}

void Machine::setGraphicsModeOn(const FrameBuffer& backdrop) {
    switchMode(true, kLaid);
    {
        // The text screen is cleared alone: the backdrop writes every pixel.
        const CellsAlone cellsAlone(screen_);
        screen_.clear();
    }
    pixels_->copyFrom(backdrop);
}

void Machine::switchMode(bool on, PixelScreen screen) {
    FrameBuffer& next = pixelScreens_[screen];
    // Copied before pixels_ moves on, or the old colours would be out of reach.
    next.background = pixels_->background;
    next.palette = pixels_->palette;
    pixels_ = &next;
    graphicsMode_ = on;
    shown_ = on ? &pixelDisplays_[screen] : &textDisplays_[screen];
    shownPixelWrites_ = on ? &next.version() : &kNoWrites;
    screen_.attachPixels(on ? pixels_ : nullptr);
    screen_.setWidth(on ? 40 : kColumns);
    presented_ = kNotPresented;
}

void Machine::setGraphicsColours(int background, int palette) {
    // Keeps values in range by their low bits: background 17 becomes 1, palette 2 becomes 0.
    pixels_->background = background & 0x0F;
    pixels_->palette = palette & 1;
    presented_ = kNotPresented;
}

}  // namespace tovalind
