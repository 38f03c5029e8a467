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

void Machine::discardKeys(int n) {
    for (int i = 0; i < n; ++i) {
        if (!platform_.pollKey()) return;
    }
}

void Machine::setGraphicsMode(bool on) {
    switchMode(on);
    screen_.clear();
}

void Machine::setGraphicsModeOn(const FrameBuffer& backdrop) {
    switchMode(true);
    {
        // The text screen is cleared alone: the backdrop writes every pixel.
        const CellsAlone cellsAlone(screen_);
        screen_.clear();
    }
    pixels_.copyFrom(backdrop);
}

void Machine::switchMode(bool on) {
    graphicsMode_ = on;
    screen_.attachPixels(on ? &pixels_ : nullptr);
    screen_.setWidth(on ? 40 : kColumns);
    presented_ = kNotPresented;
}

void Machine::setGraphicsColours(int background, int palette) {
    pixels_.background = background & 0x0F;
    pixels_.palette = palette & 1;
    presented_ = kNotPresented;
}

}  // namespace tovalind
