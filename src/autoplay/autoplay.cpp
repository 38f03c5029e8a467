/*
 * Plays seeded games one after another with generated key presses, checks the state at the keys
 * and prints the results. run settles the seed and calls playAll, which gives playGame consecutive
 * seeds and replays the first failure with a recorder on. A hook called by the player platform
 * inspects the game's state and ends a broken game by throwing ProgramEnd. The games share one
 * save file name in the current directory, so they must run one at a time, and playGame clears the
 * file before and after each.
 */
#include "autoplay/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "autoplay/invariants.h"
#include "autoplay/player.h"
#include "shell/run_game.h"
#include "shell/saved_game.h"
#include "shell/saved_game_format.h"
#include "ui/headless/headless_platform.h"
#include "ui/recording/recording_platform.h"
#include "ui/recording/scratch_directory.h"

namespace tovalind::autoplay {
namespace {

namespace fs = std::filesystem;

std::string reasonText(const ProgramEnd& end) {
    return "the game stopped with run-time error " + std::to_string(end.errorCode) + " at " +
           std::to_string(end.location);
}

// Totals are recomputed on a copy, so asking for them leaves the game's own state alone. Players
// are numbered from 1, and starting from player 1's total rather than 0 gives the right answer
// when all totals are negative.
float winnerAssets(const GameState& s) {
    GameState counted = s;
    recomputeAssets(counted);
    float best = counted.totalAssets[1];
    for (int p = 2; p <= counted.players(); ++p) best = std::max(best, counted.totalAssets[p]);
    return best;
}

// A save the game made must load again as a game that can be played, and say the same when
// that game is saved once more.
}  // namespace

std::optional<std::string> checkSavedGame() {
    // The bytes must be read before loadGame, which deletes the file; they are what the re-encoded
    // game is compared with at the end.
    std::string bytes;
    if (SaveFile{}.read(bytes, kMaxSavedGameBytes) != SaveFile::ReadResult::Read)
        return "the game it saved cannot be read back";
    HeadlessPlatform quiet{Script{}};
    Machine machine(quiet);
    Game loaded(machine);
    try {
        if (!loadGame(loaded)) return "the game it saved is gone";
    } catch (const ProgramEnd& end) {
        return "the game it saved does not load back (error " + std::to_string(end.errorCode) + ")";
    }
    // A fresh checker judges the loaded state without anything remembered from the game that saved
    // it. It runs before the byte comparison, so a broken rule is reported as such and not merely
    // as a difference.
    Invariants invariants;
    if (auto wrong = invariants.check(loaded.s)) return "the game it saved loads back wrong: " + *wrong;
    if (encodeSavedGame(loaded.s) != bytes) return "the game it saved loads back as another game";
    return std::nullopt;
}

namespace {

// The remainder keeps the seed to nine digits at most, short enough to type back after --seed.
std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000000u;
}

std::string percentile(std::vector<float>& sorted, double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(sorted[index]));
    return text;
}

}  // namespace

// A count outside 1 to 3 is replaced by one drawn from the seed alone, so replaying a seed gives
// the same number of players. The constant makes this draw start from another state than a Dice
// given the plain seed.
int playersOf(std::uint64_t seed, int players) {
    if (players >= 1 && players <= 3) return players;
    Dice dice(seed ^ 0x706C6179657273ull);
    return 1 + static_cast<int>(dice.below(3));
}

GameResult playGame(std::uint64_t seed, const Options& options, std::ostream* record) {
    GameResult result;
    result.seed = seed;
    result.players = playersOf(seed, options.players);
    PlayerPlatform player(seed, result.players, options.mayQuit);
    player.limitKeys(options.keyLimit);
    std::optional<recording::RecordingPlatform> recorder;
    // The recorder wraps the player, and the machine then talks to the recorder instead. Both are
    // declared before the machine, which refers to them, and so outlive it.
    if (record != nullptr) recorder.emplace(player, *record, "autoplay");
    Machine machine(recorder ? static_cast<Platform&>(*recorder) : player);
    Game game(machine);
    Invariants invariants;
    // The message is stored before the throw because the reason thrown, DeviceGone, is not counted
    // as a failure by the tests after runGame.
    auto fail = [&](const std::string& wrong) {
        result.failure = "before key " + std::to_string(player.keys()) + ": " + wrong;
        throw ProgramEnd{ProgramEnd::Reason::DeviceGone};
    };
    auto checkAll = [&] {
        std::optional<std::string> wrong;
        if (options.checks) {
            wrong = invariants.check(game.s);
        } else {
            // Even without checks the state has to be followed, as yearEnded is later answered
            // from what the invariants object has seen.
            invariants.follow(game.s);
        }
        if (!wrong && options.extraCheck) wrong = options.extraCheck(game.s, player.keys());
        if (wrong) fail(*wrong);
    };
    // The rule checks alone, the usual play, and a game with nothing to check, which only has its
    // state followed, each call what they need and no more at every key.
    auto checkRules = [&] {
        if (auto wrong = invariants.check(game.s)) [[unlikely]]
            fail(*wrong);
    };
    auto follow = [&] { invariants.follow(game.s); };
    if (options.extraCheck) {
        player.onKey(checkAll);
    } else if (options.checks) {
        player.onKey(checkRules);
    } else {
        player.onKey(follow);
    }

    std::error_code ignored;
    // With any leftover removed, a save file found after the game can only be this game's own.
    fs::remove(kSaveFileName, ignored);
    const ProgramEnd end = runGame(game);
    if (recorder) recorder->finish(end);
    result.keys = player.keys();
    // The first cause found is kept: a rule broken at a key, then a stuck player, then a run-time
    // error, then a rule broken after the last key, which no hook would have seen.
    if (!result.failure && player.stuck()) result.failure = *player.stuck();
    if (!result.failure && end.reason == ProgramEnd::Reason::Error) result.failure = reasonText(end);
    if (!result.failure && options.checks) {
        if (auto wrong = invariants.check(game.s)) result.failure = "at the end: " + *wrong;
    }
    invariants.gameOver(game.s);
    result.yearEnded = invariants.yearEnded();
    result.winnerAssets = winnerAssets(game.s);
    if (fs::exists(kSaveFileName, ignored)) {
        result.saved = true;
        // The save is tried even if the game has already failed, but then its verdict does not
        // replace the earlier one. The remove below clears the file when the load did not get as
        // far as deleting it.
        if (auto wrong = checkSavedGame(); wrong && !result.failure) result.failure = wrong;
        fs::remove(kSaveFileName, ignored);
    }
    return result;
}

Summary playAll(const Options& options) {
    Summary summary;
    const std::uint64_t first = options.seed.value_or(0);
    // Both paths are made absolute before the scratch directory is entered; resolved later, a
    // relative path would point inside it.
    const fs::path failures = fs::absolute(options.failureDirectory).lexically_normal();
    const fs::path recordPath = options.record.empty() ? fs::path() : fs::absolute(options.record);
    recording::ScratchDirectory scratch("tovalind-autoplay");
    const auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i < options.games; ++i) {
        // Seeds count up from the first: starting at 7, the third game has i = 2 and seed 9. A
        // failing game can thus be replayed alone by its own seed.
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        GameResult result;
        if (i == 0 && !recordPath.empty()) {
            std::ofstream out(recordPath, std::ios::binary | std::ios::trunc);
            result = playGame(seed, options, &out);
        } else {
            result = playGame(seed, options);
        }
        summary.keys += result.keys;
        // Taken before the push_back, the size is the index this result is about to get.
        if (result.failure && !summary.firstFailure) summary.firstFailure = summary.games.size();
        summary.games.push_back(std::move(result));
    }
    // The time is taken before any replay of a failure, so the replay does not lower the printed
    // rates.
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (summary.firstFailure) {
        // The same seed plays the same game, so it is played once more with the recorder on.
        const GameResult& failed = summary.games[*summary.firstFailure];
        const fs::path path = failures / ("autoplay-" + std::to_string(failed.seed) + ".rec");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // If the file cannot be opened, failureRecording stays empty and printFailure leaves out
        // the replay hints.
        if (out) {
            const GameResult again = playGame(failed.seed, options, &out);
            summary.failureRecording = path.string();
            // The failure text includes the key count, so a repeat means the same fault before the
            // same key.
            summary.failureRepeated = again.failure == failed.failure;
        }
    }
    return summary;
}

namespace {

// The seed must be set, as it is dereferenced here; run sees to that.
void printFigures(const Options& options, const Summary& summary, std::ostream& out) {
    const auto games = static_cast<double>(summary.games.size());
    // The floor keeps the rates from dividing by zero when the measured time is 0.
    const double seconds = std::max(summary.seconds, 1e-9);
    std::vector<float> assets;
    int quits = 0, saved = 0, threePlayerYears = 0;
    for (const GameResult& g : summary.games) {
        if (g.saved) ++saved;
        if (g.yearEnded) {
            assets.push_back(g.winnerAssets);
            if (g.players == 3) ++threePlayerYears;
        } else if (!g.failure) {
            // A game that neither reached the year's end nor failed is counted as quit.
            ++quits;
        }
    }
    const std::string players = options.players == 0   ? "1-3 players"
                                : options.players == 1 ? "1 player"
                                                       : std::to_string(options.players) + " players";
    char line[256];
    std::snprintf(line, sizeof line, "tovalind autoplay: %zu game%s from seed %llu, %s\n",
                  summary.games.size(), summary.games.size() == 1 ? "" : "s",
                  static_cast<unsigned long long>(*options.seed), players.c_str());
    out << line;
    std::snprintf(line, sizeof line, "  %.2f s: %.1f games/s, %lld actions (keys), %.0f actions/s\n",
                  summary.seconds, games / seconds, static_cast<long long>(summary.keys),
                  static_cast<double>(summary.keys) / seconds);
    out << line;
    std::string years;
    if (threePlayerYears > 0) {
        char rate[64];
        std::snprintf(rate, sizeof rate, " (%.1f three-player years/s)", threePlayerYears / seconds);
        years = rate;
    }
    std::snprintf(line, sizeof line, "  %zu to the year's end%s, %d quit, %d saved\n", assets.size(),
                  years.c_str(), quits, saved);
    out << line;
    // Without a finished year there is nothing to rank, and both percentile and the mean need at
    // least one value.
    if (assets.empty()) return;
    std::sort(assets.begin(), assets.end());
    double sum = 0.0;
    for (float a : assets) sum += a;
    std::snprintf(line, sizeof line, "%.0f", sum / static_cast<double>(assets.size()));
    out << "  winners' assets at the year's end: lowest " << percentile(assets, 0.0) << ", 10% "
        << percentile(assets, 0.1) << ", median " << percentile(assets, 0.5) << ", 90% "
        << percentile(assets, 0.9) << ", highest " << percentile(assets, 1.0) << ", mean " << line << "\n";
}

// Call this only when firstFailure is set, since it is dereferenced without a test.
void printFailure(const Summary& summary, std::ostream& out) {
    const GameResult& failed = summary.games[*summary.firstFailure];
    int failing = 0;
    for (const GameResult& g : summary.games) failing += g.failure ? 1 : 0;
    out << "  FAILED: " << failing << " game" << (failing == 1 ? "" : "s") << "; the first is seed "
        << failed.seed << " (" << failed.players << " players, " << failed.keys << " keys):\n    "
        << *failed.failure << "\n";
    if (summary.failureRecording.empty()) return;
    out << "  its recording: " << summary.failureRecording
        << (summary.failureRepeated ? "" : " (played again, it did not fail the same way)") << "\n"
        << "  play it again: tovalind --headless --autoplay 1 --seed " << failed.seed << " --players "
        << failed.players << ", or watch it: tovalind --replay " << summary.failureRecording << "\n";
}

}  // namespace

int run(const Options& given, std::ostream& out) {
    Options options = given;
    // The clock's seed is stored in the copy, so the games played and the seed printed agree and
    // the run can be repeated.
    if (!options.seed) options.seed = clockSeed();
    Summary summary;
    try {
        summary = playAll(options);
    } catch (const std::exception& error) {
        out << "tovalind autoplay: " << error.what() << "\n";
        return 1;
    }
    printFigures(options, summary, out);
    if (!summary.firstFailure) {
        out << "  every game kept the rules\n";
        return 0;
    }
    printFailure(summary, out);
    return 1;
}

}  // namespace tovalind::autoplay
