// A game on the headless front end: set the state, type the keys, read the screen and the state.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/run_game.h"
#include "shell/startup.h"
#include "shell/turn_cycle.h"
#include "state/game.h"
#include "ui/cp865.h"
#include "ui/headless/headless_platform.h"
#include "ui/program_end.h"
#include "ui/random.h"

namespace tovalind::testing {

// The text of `length` cells from (row, column) of a screen.
inline std::string cellText(const Screen& screen, int row, int column, int length) {
    std::u32string text;
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        text.push_back(cp865ToUnicode(screen.cell(row, c).code));
    }
    return encodeUtf8(text);
}

// Script lines that type an answer and end it with Enter (Enter alone for an empty one).
inline std::string typed(const std::string& text) {
    return (text.empty() ? "" : "type " + text + "\n") + "enter\n";
}

// The first generator state from which `wanted` holds for the draws that follow.
template <class Wanted>
std::uint32_t stateWhere(Wanted wanted) {
    for (std::uint32_t x = 0; x < (1u << 24); ++x) {
        Random r;
        r.setState(x);
        if (wanted(r)) return x;
    }
    throw std::logic_error("no such generator state");
}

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
        return cellText(machine.screen(), r, column, length);
    }
    GameState& state() { return game.s; }

    HeadlessPlatform platform;
    Machine machine;
    Game game;
};

}  // namespace tovalind::testing
