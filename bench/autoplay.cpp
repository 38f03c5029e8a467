// Headless self-play on one core: complete three-player years a second, with and without the
// rule checks after every key. Usage: autoplay [GAMES] [SEED]
#include "autoplay/autoplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void measure(long long games, std::uint64_t seed, bool checks) {
    tovalind::autoplay::Options options;
    options.games = games;
    options.players = 3;
    options.seed = seed;
    options.checks = checks;
    options.mayQuit = false;
    const tovalind::autoplay::Summary summary = tovalind::autoplay::playAll(options);
    int years = 0;
    for (const auto& game : summary.games) years += game.yearEnded ? 1 : 0;
    const double seconds = summary.seconds;
    std::printf(
        "%-22s %4lld games, %4d complete years in %6.2f s: %7.1f years/s, %6.2f ms a year, %9.0f keys/s, "
        "%6.0f keys a game\n",
        checks ? "with the rule checks:" : "the game alone:", games, years, seconds, years / seconds,
        1000.0 * seconds / years, static_cast<double>(summary.keys) / seconds,
        static_cast<double>(summary.keys) / static_cast<double>(games));
}

}  // namespace

int main(int argc, char** argv) {
    const long long games = argc > 1 ? std::atoll(argv[1]) : 200;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::printf("three-player self-play, %lld games from seed %llu, one core\n", games,
                static_cast<unsigned long long>(seed));
    measure(games, seed, false);
    measure(games, seed, true);
}
