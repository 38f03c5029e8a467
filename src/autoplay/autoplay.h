// Self-play: whole games with a random player at the keyboard, the game's rules checked after
// every key, and the first game that breaks one kept as a recording.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace tovalind::autoplay {

// Far more keys than the longest year of three restless players takes (some 30 000).
constexpr std::int64_t kDefaultKeyLimit = 500'000;

struct Options {
    long long games = 1;
    int players = 0;                    // 1-3; 0 lets each game choose
    std::optional<std::uint64_t> seed;  // of the first game, the next ones count up; none: the clock
    std::string record;                 // a recording of the first game, when given
    std::int64_t keyLimit = kDefaultKeyLimit;
    bool checks = true;
    bool mayQuit = true;  // false: every game plays to the year's end
    // Where the recording of the first failing game is written.
    std::string failureDirectory = ".";
    // A further check after every key, for tests of the checking itself.
    std::function<std::optional<std::string>(const GameState&, std::int64_t keys)> extraCheck;
};

struct GameResult {
    std::uint64_t seed = 0;
    int players = 0;
    std::int64_t keys = 0;
    bool yearEnded = false;
    bool saved = false;
    float winnerAssets = 0.0f;
    std::optional<std::string> failure;
};

struct Summary {
    std::vector<GameResult> games;
    double seconds = 0.0;
    std::int64_t keys = 0;
    std::optional<std::size_t> firstFailure;  // index into games
    std::string failureRecording;             // its path, when it was written
    bool failureRepeated = false;             // the recorded replay broke the same way
};

// The number of players a game of this seed has, when the options leave it open.
int playersOf(std::uint64_t seed, int players);

// What is wrong with the saved game in the current directory, which it loads (and so deletes);
// none when it loads back as a game that saves to the very same file.
std::optional<std::string> checkSavedGame();

// One game in the current directory; a recording goes to `record` when given.
GameResult playGame(std::uint64_t seed, const Options& options, std::ostream* record = nullptr);

// Every game, in a directory of its own so the saves never touch the player's, and the recording
// of the first that failed.
Summary playAll(const Options& options);

// Plays, prints the figures and returns the exit status: 0 when every game kept the rules.
int run(const Options& options, std::ostream& out);

}  // namespace tovalind::autoplay
