// Wall time from launch to the first main menu on the headless front end, and peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "shell/run_game.h"
#include "ui/headless/headless_platform.h"

int main() {
    constexpr int kRuns = 200;
    const char* script = "type n\ntype n\ntype Anna\nenter\ntype Bo\nenter\nenter\n";
    double best = 1e9;
    double total = 0.0;
    for (int i = 0; i < kRuns; ++i) {
        // The clock starts before the platform and machine are built, so their set-up is part of
        // the figure; their destruction at the end of the pass is not.
        const auto start = std::chrono::steady_clock::now();
        tovalind::HeadlessPlatform platform(tovalind::Script::parse(script));
        platform.keepScreens(false);
        tovalind::Machine machine(platform);
        tovalind::runGame(machine);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = ms < best ? ms : best;
        total += ms;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("launch to first main menu (headless): best %.3f ms, mean %.3f ms over %d runs\n", best,
                total / kRuns, kRuns);
    // Linux gives ru_maxrss in kilobytes, so dividing by 1024 yields megabytes; it is the peak of
    // the whole process over all the runs, not of one.
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}
