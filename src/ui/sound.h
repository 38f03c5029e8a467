// The two sounds the shared helpers make.
#pragma once

#include "ui/machine.h"

namespace tovalind {

// The short click of the menus: a tone of the frequency for the ticks, when the frequency is above 0.
void menuClick(Machine& m, float frequency, float ticks);
// The rising sweep of the calendar and the error screen, when the switch is above 0.
void sirenSweep(Machine& m, float onSwitch);

}  // namespace tovalind
