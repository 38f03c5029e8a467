// Time to present a changed screen in the window (SDL's offscreen driver unless a display is set).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ui/frames.h"
#include "ui/window/window_platform.h"

int main() {
    // The final 0 keeps an SDL_VIDEODRIVER that is already set, and this must come before the
    // platform is made, as SDL reads it when its video starts.
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto platform = tovalind::makeWindowPlatform();
    tovalind::Machine machine(*platform);
    tovalind::drawScreenFrame(machine);
    constexpr int kFrames = 500;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        machine.screen().locate(10, 10);
        // The texts alternate so that each frame differs from the last; both are 20 characters
        // wide, so Bo's trailing spaces cover the end of Anna's.
        machine.screen().print(i % 2 == 0 ? "Det er nu Anna's tur" : "Det er nu Bo's tur  ");
        machine.present();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("present a changed screen in the window: %.3f ms a frame (%d frames)\n", ms / kFrames,
                kFrames);
}
