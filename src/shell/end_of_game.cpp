/*
 * Closes the year: the totals are brought up to date and shown, the winner is marked, and a thrown
 * ProgramEnd leaves the program, to be caught in runGame. The ranking reads totalAssets and leader
 * as they stand, so recomputeAssets has to run before it. Names appear before the fanfare, figures
 * and winners only after it and a pause.
 */
#include "shell/end_of_game.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "economy/share_jolt.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/program_end.h"

namespace tovalind {
namespace {

std::string dateText(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return "Dags Dato " + std::string(text);
}

struct Run {
    int from;
    int to;
    double ticks;
};

// Each run starts lower than the one before and has shorter tones. Both ends are played, so 150 to
// 175 is 26 tones of 2 ticks.
constexpr Run kRising[] = {{150, 175, 2.0}, {125, 152, 1.5}, {100, 127, 1.25}};

void playRun(Game& g, const Run& run) {
    for (int hertz = run.from; hertz <= run.to; ++hertz) g.m.tone(hertz, run.ticks);
}

// Slot 1 lands on row 6 and slot 3 on row 10, between the rules on rows 4 and 14. Rows follow the
// slot, not the rank.
int rowOf(int slot) {
    return 4 + 2 * slot;
}

// Everybody who shares the largest total is a winner; one player alone always is.
void markWinners(Game& g) {
    const GameState& s = g.s;
    if (s.leader > 0.0f) {
        printAt(g.m, rowOf(static_cast<int>(s.leader)), 50, "Vinder !");
        return;
    }
    // Without a leader the totals decide. Slot 1 counts even at zero players, and exact comparison
    // works because top is a copy of one of these totals.
    const int players = std::max(1, s.players());
    float top = s.totalAssets[1];
    for (int p = 2; p <= players; ++p) top = std::max(top, s.totalAssets[p]);
    for (int p = 1; p <= players; ++p) {
        if (s.totalAssets[p] == top) printAt(g.m, rowOf(p), 50, "Vinder !");
    }
}

}  // namespace

void playFanfare(Game& g, bool backwards) {
    if (g.s.clickTicks <= 0.0f) return;
    if (backwards) {
        for (int i = 2; i >= 0; --i) playRun(g, kRising[i]);
    } else {
        for (const Run& run : kRising) playRun(g, run);
    }
}

void showFinalRanking(Game& g) {
    const GameState& s = g.s;
    const std::string today = dateText(g.m.today());
    printAt(g.m, 2, 1, doubleRule("", 78, ""));
    printAtSameLine(g.m, 3, 1, "Spiller:");
    printAtSameLine(g.m, 3, 25, " Aktiver:");
    printAt(g.m, 3, 60, today);
    printAt(g.m, 4, 1, doubleRule("", 78, ""));
    for (int p = 1; p <= kMaxPlayers; ++p) printAt(g.m, rowOf(p), 1, s.playerName[p]);
    printAt(g.m, 14, 1, doubleRule("", 78, ""));
    playFanfare(g, false);
    g.m.pause(3.0);
    for (int p = 1; p <= kMaxPlayers; ++p) {
        // A total of exactly 0 leaves its place blank, while a negative one is printed.
        if (s.totalAssets[p] != 0.0f) printAt(g.m, rowOf(p), 25, maskNumber(s.totalAssets[p], 10));
    }
    markWinners(g);
    playFanfare(g, true);
}

void endOfYear(Game& g) {
    GameState& s = g.s;
    g.m.screen().clear();
    printAt(g.m, 1, 1, "Spillet er nu slut - der er gået et år.");
    // As before any main menu: the prices may jump once more before the count.
    if (s.actionCount == 3.0f || s.actionCount == 8.0f) shareJolt(g, s.month);
    recomputeAssets(s);
    showFinalRanking(g);
    g.m.pause(10.0);
    g.m.screen().printLine();
    // The year always ends with a goodbye, whatever was last answered.
    printAt(g.m, 21, 3, "Spillet er nu afsluttet. Tak for denne gang.");
    throw ProgramEnd{ProgramEnd::Reason::Finished};
}

}  // namespace tovalind
