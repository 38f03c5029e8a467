#include "ui/machine.h"

namespace tovalind {

void Machine::readTimer(std::int64_t ticks) {
    timerTicks_ = ticks;
    // The clock keeps within its day; the remainder is taken only for one that does not.
    const std::int64_t ofDay = ticks >= 0 && ticks < kTicksPerDay ? ticks : ticks % kTicksPerDay;
    // The reciprocal's product rounds to the same float as the quotient for every tick of a day
    // (a test tries them all), and the race waits for this at every clock tick.
    timer_ = static_cast<float>(static_cast<double>(ofDay) * (1.0 / kTicksPerSecond));
}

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
    graphicsMode_ = on;
    screen_.attachPixels(on ? &pixels_ : nullptr);
    screen_.setWidth(on ? 40 : kColumns);
    screen_.clear();
    forcePresent_ = true;
}

void Machine::setGraphicsColours(int background, int palette) {
    pixels_.background = background & 0x0F;
    pixels_.palette = palette & 1;
    forcePresent_ = true;
}

void Machine::presentNow() {
    platform_.present(Display{screen_, pixels_, graphicsMode_});
    presentedVersion_ = screen_.version();
    presentedPixels_ = pixels_.version();
    forcePresent_ = false;
}

}  // namespace tovalind
