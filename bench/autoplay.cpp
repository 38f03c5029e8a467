// Headless self-play on one core: complete three-player years a second, with and without the
// rule checks after every key. Usage: autoplay [GAMES] [SEED] [ROUNDS]
// Each is played ROUNDS times (5 unless given), the very same games each round, and the fastest
// round is shown with the median round beside it: on a shared machine a round is only ever slowed.
#include "autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void measure(long long games, std::uint64_t seed, bool checks, int rounds) {
    tovalind::autoplay::Options options;
    options.games = games;
    options.players = 3;
    options.seed = seed;
    options.checks = checks;
    options.mayQuit = false;
    std::vector<double> seconds;
    tovalind::autoplay::Summary summary;
    for (int round = 0; round < rounds; ++round) {
        summary = tovalind::autoplay::playAll(options);
        seconds.push_back(summary.seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    int years = 0;
    for (const auto& game : summary.games) years += game.yearEnded ? 1 : 0;
    const double best = seconds.front();
    const double median = seconds[seconds.size() / 2];
    std::printf(
        "%-22s %4lld games, %4d complete years in %6.2f s: %7.1f years/s, %6.2f ms a year, %9.0f keys/s, "
        "%6.0f keys a game; median of %d rounds %.1f years/s\n",
        checks ? "with the rule checks:" : "the game alone:", games, years, best, years / best,
        1000.0 * best / years, static_cast<double>(summary.keys) / best,
        static_cast<double>(summary.keys) / static_cast<double>(games), rounds, years / median);
}

}  // namespace

int main(int argc, char** argv) {
    const long long games = argc > 1 ? std::max(1LL, std::atoll(argv[1])) : 200;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    std::printf("three-player self-play, %lld games from seed %llu, one core, fastest of %d rounds\n", games,
                static_cast<unsigned long long>(seed), rounds);
    measure(games, seed, false, rounds);
    measure(games, seed, true, rounds);
}
