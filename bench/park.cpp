// How long the amusement park's games take on a front end that costs nothing: a horse race with
// one bet, a roulette spin and a tip-3, over and over. Usage: park [TIMES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "best_of_three.h"
#include "games/horse_race.h"
#include "games/mini_roulette.h"
#include "games/tip3.h"
#include "state/game.h"

namespace {

using namespace tovalind;

// Types the keys it is given and keeps a clock that pauses move on.
class BenchPlatform : public Platform {
public:
    void type(std::string keys) {
        keys_ = std::move(keys);
        at_ = 0;
    }
    void present(const Display&) override { ++presents; }
    std::optional<Key> pollKey() override {
        if (at_ >= keys_.size()) return std::nullopt;
        return static_cast<Key>(keys_[at_++]);
    }
    void waitForKeyOrTick() override { micros_ += 54945; }
    std::int64_t ticksSinceMidnight() override { return micros_ * 182 / 10'000'000 % kTicksPerDay; }
    Date today() override { return {}; }
    void tone(double, double) override {}
    void beep() override {}
    void pause(double seconds) override { micros_ += static_cast<std::int64_t>(seconds * 1e6); }

    long long presents = 0;

private:
    std::string keys_;
    std::size_t at_ = 0;
    std::int64_t micros_ = 0;
};

template <class Play>
void measure(const char* what, int times, Play play) {
    std::printf("%-26s %8.2f us\n", what, bench::bestOfThreeMicros(times, play));
}

}  // namespace

int main(int argc, char** argv) {
    const int times = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    BenchPlatform platform;
    Machine machine(platform);
    Game game(machine);
    game.s.playerCount = 1.0f;
    game.s.currentPlayer = 1.0f;
    for (int i = 1; i <= 20; ++i) game.s.horseName[static_cast<std::size_t>(i)] = "Hest " + std::to_string(i);
    measure("horse race, one bet", times, [&] {
        float cash = 1000.0f;
        platform.type("1\r100\r0\r\r");
        horseRace(game, cash);
    });
    measure("roulette, one spin", times, [&] {
        float cash = 1000.0f;
        platform.type("100\rR\r\r");
        miniRoulette(game, cash);
    });
    measure("tip 3", times, [&] {
        game.s.cash[1] = 1000.0f;
        platform.type("100\r1\r1\r1\r");
        tip3(game);
    });
    std::printf("%lld presents\n", platform.presents);
}
