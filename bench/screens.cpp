// How long the screens the game draws most take: the main menu and the status screens, drawn
// over and over on the headless front end. Usage: screens [TIMES [NAME]], NAME choosing the
// screens whose name begins so, for profiling one alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "economy/newspaper.h"
#include "shell/startup.h"
#include "shell/status_screens.h"
#include "shell/turn_cycle.h"
#include "state/game.h"
#include "ui/frames.h"
#include "ui/headless/headless_platform.h"

namespace {

using namespace tovalind;

void newGame(Game& game) {
    GameState& s = game.s;
    s = GameState{};
    s.eventCount = 28.0f;
    s.nextWindfall = 1.0f;
    s.nextMisdeed = 1.0f;
    s.burglaryBaseMonth = 6.0f;
    fillFixedTables(s);
    s.playerCount = 3.0f;
    s.playerName[1] = "Anna";
    s.playerName[2] = "Bo";
    s.playerName[3] = "Carl";
    setNewGameValues(game);
    s.currentPlayer = 1.0f;
    s.day = 25.0f;
}

std::string_view chosen;

// The best of three rounds, in microseconds a drawing.
template <class Draw>
void measure(const char* what, int times, Draw draw) {
    if (!std::string_view(what).starts_with(chosen)) return;
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < times; ++i) draw();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / times);
    }
    std::printf("%-26s %6.3f us\n", what, best);
}

}  // namespace

int main(int argc, char** argv) {
    const int times = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    if (argc > 2) chosen = argv[2];
    HeadlessPlatform platform(Script::parse(""));
    platform.keepScreens(false);
    Machine machine(platform);
    Game game(machine);
    newGame(game);
    GameState& s = game.s;
    int day = 0;
    measure("main menu", times, [&] {
        s.actionCount = 0.0f;                        // no share price jolt
        s.day = static_cast<float>(1 + day++ % 28);  // a new day, so it is drawn anew
        menuRedraw(game);
    });
    measure("main menu unchanged", times, [&] {
        s.actionCount = 0.0f;
        menuRedraw(game);
    });
    measure("screen frame", times, [&] { drawScreenFrame(machine); });
    measure("status for all players", times, [&] { showPlayerStatus(game); });
    measure("economy status", times, [&] { showEconomyStatus(game); });
    measure("share status", times, [&] { showShareStatus(game); });
    measure("newspaper", times, [&] { showNewspaper(game, s.month, s.day, s.goldPrice); });
}
