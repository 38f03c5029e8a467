// The timing the benchmarks share: the best of three rounds, since one round can be slowed by
// anything else on the machine.
#pragma once

#include <algorithm>
#include <chrono>

namespace tovalind::bench {

// Microseconds a call of `run`, best of three rounds of `times` calls.
template <class Run>
double bestOfThreeMicros(int times, Run run) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < times; ++i) run();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / times);
    }
    return best;
}

}  // namespace tovalind::bench
