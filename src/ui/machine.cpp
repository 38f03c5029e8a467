#include "ui/machine.h"

namespace tovalind {

float Machine::timer() {
    const std::int64_t ticks = platform_.ticksSinceMidnight() % kTicksPerDay;
    return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond);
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

void Machine::pause(double seconds) {
    present();
    platform_.pause(seconds);
}

void Machine::setGraphicsMode(bool on) {
    graphicsMode_ = on;
    forcePresent_ = true;
}

void Machine::present() {
    // The pixel screen has no version counter, so graphics mode presents at every look.
    if (!forcePresent_ && !graphicsMode_ && presentedVersion_ == screen_.version()) return;
    platform_.present(Display{screen_, pixels_, graphicsMode_});
    presentedVersion_ = screen_.version();
    forcePresent_ = false;
}

}  // namespace tovalind
