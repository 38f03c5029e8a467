// A game on the headless front end: set the state, type the keys, read the screen and the state.
#pragma once

#include <string>
#include <string_view>

#include "shell/run_game.h"
#include "shell/startup.h"
#include "shell/turn_cycle.h"
#include "state/game.h"
#include "ui/cp865.h"
#include "ui/headless/headless_platform.h"
#include "ui/program_end.h"

namespace tovalind::testing {

class HeadlessGame {
public:
    explicit HeadlessGame(std::string_view script = "")
        : platform(Script::parse(script)), machine(platform), game(machine) {}

    // The whole program from start-up, as a player starts it.
    ProgramEnd play() { return runGame(game); }

    // Any piece of the game; ends when the script runs out or the program ends.
    template <class F>
    ProgramEnd run(F&& piece) {
        try {
            piece(game);
        } catch (const ProgramEnd& end) {
            return end;
        }
        return ProgramEnd{};
    }

    // The turn cycle from the main menu of the state as it stands.
    ProgramEnd fromMenu() {
        return run([](Game& g) { runTurnCycle(g, Next::MenuRedraw); });
    }

    // A new game of the given players, set up as start-up does, without the questions.
    void newGame(int players, float day = 25.0f) {
        static constexpr const char* kNames[] = {"", "Anna", "Bo", "Carl"};
        GameState& s = game.s;
        s = GameState{};
        s.eventCount = 28.0f;
        s.nextWindfall = 1.0f;
        s.nextMisdeed = 1.0f;
        s.burglaryBaseMonth = 6.0f;
        fillFixedTables(s);
        s.playerCount = static_cast<float>(players);
        for (int p = 1; p <= players; ++p) s.playerName[p] = kNames[p];
        setNewGameValues(game);
        s.currentPlayer = 1.0f;
        s.day = day;
        s.newspaperFresh = 1.0f;
    }

    std::string row(int r) const { return machine.screen().rowText(r); }
    // The text at (row, column) on the screen as it stands, `length` characters long.
    std::string at(int r, int column, int length) const {
        std::u32string text;
        for (int c = column; c < column + length && c <= kColumns; ++c) {
            text.push_back(cp865ToUnicode(machine.screen().cell(r, c).code));
        }
        return encodeUtf8(text);
    }
    GameState& state() { return game.s; }

    HeadlessPlatform platform;
    Machine machine;
    Game game;
};

}  // namespace tovalind::testing
