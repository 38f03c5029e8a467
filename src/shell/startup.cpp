/*
 * Takes the player from the first question to the state in which the turn cycle can begin. The
 * fixed values go in first, because a saved game fills only part of the state and leaves the rest
 * as it finds it. The player then either continues that game or gives the names for a new one with
 * fresh start values, and both ways meet in the same closing steps.
 */
#include "shell/startup.h"

#include <array>
#include <cmath>

#include "shell/bookkeeping.h"
#include "shell/error_trap.h"
#include "shell/saved_game.h"
#include "ui/cp865.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

void setStartValues(Game& g) {
    GameState& s = g.s;
    s.eventCount = 28.0f;
    s.maxPlayers = kMaxPlayers;
    s.phasesPerMonth = 16.0f;
    s.month = 1.0f;
    s.nextWindfall = 1.0f;
    s.nextMisdeed = 1.0f;
    // The first draw of the program, before any reseed: always the same base month.
    s.burglaryBaseMonth = g.draw(3.0f) + 4.0f;
    s.phase = 0.0f;
    fillFixedTables(s);
}

void askSound(Game& g) {
    Screen& screen = g.m.screen();
    screen.clearRow(23);
    printAtSameLine(g.m, 23, 11, "Skal der spilles med lyd J/N ?");
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    if (g.s.answer == "J") {
        g.m.beep();
        g.s.clickFreq = 50.0f;
        g.s.sirenOn = 50.0f;
        g.s.clickTicks = 1.0f;
    } else {
        g.s.clickFreq = 0.0f;
        g.s.clickTicks = 0.0f;
    }
}

// True when a saved game was loaded.
bool askContinue(Game& g) {
    g.m.screen().clearRow(23);
    printAtSameLine(g.m, 23, 11, "Er spillet et fortsat spil J/N ?");
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    if (g.s.answer != "J") return false;
    // False here means only that there was no file: a save that fails its checks ends the program
    // inside loadGame.
    if (loadGame(g)) return true;
    showNoSavedGame(g);
    return false;
}

}  // namespace

int enterPlayerNames(Game& g) {
    static constexpr std::array<std::string_view, 4> kPrompts = {
        "", "Hvad hedder første spiller  ", "Hvad hedder anden spiller   ", "Hvad hedder tredie spiller  "};
    int count = 3;
    for (int n = 1; n <= 3; ++n) {
        std::string name;
        for (;;) {
            g.m.screen().clearRow(23);
            g.m.screen().locate(23, 11);
            name = inputText(g.m, kPrompts[static_cast<std::size_t>(n)]);
            // Counted in characters, not bytes, to match the 19 the save format keeps: nineteen
            // times "ø" is 38 bytes and still passes.
            if (decodeUtf8(name).size() > 19) continue;
            if (name.empty() && n == 1) continue;
            break;
        }
        // An empty second or third name ends the list: two names and then a blank leave n at 3 and
        // give 2.
        if (name.empty()) {
            count = n - 1;
            break;
        }
        g.s.playerName[n] = name;
    }
    g.m.screen().clearRow(23);
    return count;
}

void setNewGameValues(Game& g) {
    GameState& s = g.s;
    // No reseed has happened yet, so the same player always begins for a given number of players.
    s.currentPlayer = 1.0f + g.draw(s.playerCount);
    for (int p = 1; p <= s.players(); ++p) {
        s.housingType[p] = kSocialFlat;
        s.homeTown[p] = kCopenhagen;
        s.rent[p] = 1500.0f;
        s.cash[p] = 100.0f;
        s.job[p] = kUnemployed;
        for (int k = 1; k <= kCompanies; ++k) {
            s.shareHolding[p][k] = 0.0f;
            g.m.reseedFromClock();
            g.m.reseedFromClock();
            const float rise = g.draw(53.0f);
            // Inside the player loop, so each share moves once per player: three players give
            // three steps, and the last one sets the reference and start prices. A price pushed
            // below 30 is replaced by a draw on top of 29.
            s.sharePrice[k] = s.sharePrice[k] + rise - g.draw(70.0f);
            if (s.sharePrice[k] < 30.0f) s.sharePrice[k] = g.draw(10.0f) + 29.0f;
            s.referencePrice[k] = s.sharePrice[k];
            s.startPrice[k] = s.sharePrice[k];
        }
    }
    s.goldPrice = g.draw(100.0f) + 1000.0f;
}

void startUp(Game& g) {
    setStartValues(g);
    Screen& screen = g.m.screen();
    screen.setColour(15, 1);
    screen.setBorder(1);
    screen.clear();
    askSound(g);
    if (!askContinue(g)) {
        g.s.playerCount = static_cast<float>(enterPlayerNames(g));
        setNewGameValues(g);
    }
    screen.clearRow(23);
    recomputeBudget(g);
    g.s.newspaperFresh = 1.0f;
    // Play begins at a turn end, so the current player is set one back; player 1 stands as 0 until
    // then.
    g.s.currentPlayer -= 1.0f;
    if (g.s.day == 0.0f) g.s.day = 25.0f + g.draw(2.0f);
}

}  // namespace tovalind
