/*
 * Passes tones to the machine, and a frequency or switch of 0 or less plays nothing.
 */
#include "ui/sound.h"

namespace tovalind {

void menuClick(Machine& m, float frequency, float ticks) {
    if (frequency > 0.0f) m.tone(frequency, ticks);
}

void sirenSweep(Machine& m, float onSwitch) {
    if (onSwitch <= 0.0f) return;
    // Both ends count, so the sweep is 21 tones: 100, 105 and so on up to 200.
    for (int hertz = 100; hertz <= 200; hertz += 5) m.tone(hertz, 1.25);
}

}  // namespace tovalind
