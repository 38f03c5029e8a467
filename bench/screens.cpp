// How long the screens the game draws most take: the main menu and the status screens, drawn
// over and over on the headless front end. Usage: screens [TIMES [NAME]], NAME choosing the
// screens whose name begins so, for profiling one alone.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "best_of_three.h"
#include "economy/newspaper.h"
#include "shell/status_screens.h"
#include "shell/turn_cycle.h"
#include "state/game.h"
#include "support/headless_game.h"
#include "ui/frames.h"

namespace {

using namespace tovalind;

std::string_view chosen;

template <class Draw>
void measure(const char* what, int times, Draw draw) {
    if (!std::string_view(what).starts_with(chosen)) return;
    std::printf("%-26s %6.3f us\n", what, bench::bestOfThreeMicros(times, draw));
}

}  // namespace

int main(int argc, char** argv) {
    const int times = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    if (argc > 2) chosen = argv[2];
    // A three-player game set up as the tests set one up.
    testing::HeadlessGame t;
    t.platform.keepScreens(false);
    t.newGame(3);
    Game& game = t.game;
    Machine& machine = t.machine;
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
