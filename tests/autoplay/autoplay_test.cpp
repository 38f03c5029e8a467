/*
 * Tests the self-play harness from its parts up to the finished program. The `Invariants` tests
 * take a small valid state, break it in a known way and look for the right words in the complaint.
 * The `SelfPlay` tests play whole games from fixed seeds in a temporary directory and examine the
 * results, the report, the recording and the saved-game check. The last one runs the built program
 * through the shell.
 */
#include "autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "autoplay/invariants.h"
#include "autoplay/state_values.h"
#include "shell/run_game.h"
#include "shell/saved_game_format.h"
#include "ui/headless/headless_platform.h"
#include "ui/recording/replay_platform.h"

namespace tovalind::autoplay {
namespace {

namespace fs = std::filesystem;

TEST(StateValues, EveryMemberOfTheStateIsVisited) {
    // The members visited must tile the whole state, leaving only the padding alignment asks for:
    // a value added to the state and not to the list shows up here as a gap.
    struct Range {
        std::size_t offset, size, align;
        const char* name;
    };
    // Only the addresses and sizes of its members matter here, not their values.
    GameState s;
    std::vector<Range> ranges;
    visitState(s, [&](const char* name, const auto& member) {
        const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&member) -
                                                     reinterpret_cast<const char*>(&s));
        ranges.push_back({offset, sizeof(member), alignof(std::remove_cvref_t<decltype(member)>), name});
    });
    // The visiting order need not be the order in memory, and the walk below needs rising offsets.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.offset < b.offset; });
    std::size_t end = 0;
    const char* after = "the start";
    for (const Range& r : ranges) {
        // Rounds the previous member's end up to this member's alignment: an end of 6 with
        // alignment 4 gives (6 + 3) / 4 * 4 = 8. A larger offset means something was passed over,
        // a smaller one that a member was visited twice.
        const std::size_t expected = (end + r.align - 1) / r.align * r.align;
        EXPECT_EQ(r.offset, expected)
            << "a value of the state between " << after << " and " << r.name << " is not visited";
        end = r.offset + r.size;
        after = r.name;
    }
    // The same rounding for the tail, with the whole state's alignment, finds a value left out
    // after the last one visited.
    EXPECT_EQ((end + alignof(GameState) - 1) / alignof(GameState) * alignof(GameState), sizeof(GameState))
        << "a value of the state after " << after << " is not visited";
}

// A two-player game that breaks no rule, for the tests to spoil. Its figures are relied on below:
// player 1 has 100 in cash and illegal goods that cost 3000, player 2 has 250 in cash.
GameState startedGame() {
    GameState s;
    fillFixedTables(s);
    s.playerCount = 2.0f;
    s.currentPlayer = 2.0f;
    s.month = 4.0f;
    s.day = 12.0f;
    s.phase = 7.0f;
    s.cash = {0.0f, 100.0f, 250.0f, 0.0f};
    s.amphetamineGrams[1] = 30.0f;
    s.amphetamineCost[1] = 3000.0f;
    return s;
}

TEST(Invariants, EveryBrokenRuleIsNamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // `saying` is looked for inside the complaint, so the wording around it may change without
    // breaking the test.
    struct Case {
        std::function<void(GameState&)> breakIt;
        const char* saying;
    };
    // The values lie just outside what is allowed, or are no numbers at all. Month 14 is the first
    // one too high, since the calendar test below accepts 13 as the month after the last.
    const std::vector<Case> cases = {
        {[&](GameState& s) { s.cash[2] = nan; }, "cash[2] is nan"},
        {[&](GameState& s) { s.shareHolding[1][10] = -inf; }, "shareHolding[1][10] is -inf"},
        {[&](GameState& s) { s.goldPrice = inf; }, "goldPrice is inf"},
        // The last number before the busy ones, and the state's last.
        {[&](GameState& s) { s.lastPersonMet = nan; }, "lastPersonMet is nan"},
        {[&](GameState& s) { s.lastDrawnJob = -inf; }, "lastDrawnJob is -inf"},
        {[](GameState& s) { s.month = 0.0f; }, "month is 0"},
        {[](GameState& s) { s.month = 14.0f; }, "month is 14"},
        {[](GameState& s) { s.month = 4.5f; }, "month is 4.5"},
        {[](GameState& s) { s.day = 32.0f; }, "day is 32"},
        {[](GameState& s) { s.day = 0.0f; }, "day is 0"},
        {[](GameState& s) { s.phase = 17.0f; }, "phase is 17"},
        {[](GameState& s) { s.phase = -1.0f; }, "phase is -1"},
        {[](GameState& s) { s.currentPlayer = 3.0f; }, "currentPlayer is 3"},
        {[](GameState& s) { s.playerCount = 4.0f; }, "playerCount is 4"},
    };
    for (const Case& c : cases) {
        GameState s = startedGame();
        // The checker remembers earlier states, as the calendar test shows, so each case gets a
        // new one and cannot be blamed for the case before it.
        Invariants invariants;
        // The untouched state has to pass first; otherwise the complaint that follows could not be
        // put down to `breakIt`.
        ASSERT_FALSE(invariants.check(s)) << *invariants.check(s);
        c.breakIt(s);
        const auto wrong = invariants.check(s);
        ASSERT_TRUE(wrong) << c.saying;
        EXPECT_NE(wrong->find(c.saying), std::string::npos) << *wrong;
    }
}

// One checker sees every state in this test. That matters for a check that looks only at what
// changed since last time: it must still find the bad value among several changes, and must not
// forget it.
TEST(Invariants, ABrokenRuleAmongOtherChangesIsNamedUntilItIsMended) {
    // Numbers far apart in the state change at one key, the broken one among them.
    GameState s = startedGame();
    Invariants invariants;
    ASSERT_FALSE(invariants.check(s));
    s.sirenOn = 1.0f;
    s.eventScale = 2.0f;
    s.actionCount = 5.0f;
    s.goldPrice = std::numeric_limits<float>::infinity();
    // The second round checks exactly the same state. Nothing has changed since the first, yet the
    // complaint must come again.
    for (int again = 0; again < 2; ++again) {
        const auto wrong = invariants.check(s);
        ASSERT_TRUE(wrong) << "check " << again;
        EXPECT_NE(wrong->find("goldPrice is inf"), std::string::npos) << *wrong;
    }
    // Once the value is mended the same checker has to be content, and then still notice a new
    // fault elsewhere.
    s.goldPrice = 40.0f;
    EXPECT_FALSE(invariants.check(s));
    s.itemValue[3][2] = std::numeric_limits<float>::quiet_NaN();
    s.actionCount = 6.0f;
    const auto wrong = invariants.check(s);
    ASSERT_TRUE(wrong);
    EXPECT_NE(wrong->find("itemValue[3][2] is nan"), std::string::npos) << *wrong;
}

TEST(Invariants, TheCalendarOnlyGoesForwardsAndStopsAtTheYearsEnd) {
    // One month shown to the checker, and whether the rules should hold at that point.
    struct Step {
        float month;
        bool holds;
    };
    // Going from 12 to 1 is the one step back that is allowed, as the end of the year, and 13 is
    // the other way to end it. After either, a further month breaks the rule. Skipping months
    // forwards, as from 2 to 12, is fine.
    const std::vector<std::vector<Step>> runs = {
        {{4, true}, {3, false}},                        // a month back
        {{12, true}, {1, true}, {2, false}},            // a second year after the end
        {{12, true}, {13, true}, {1, false}},           // on after month 13
        {{1, true}, {2, true}, {12, true}, {1, true}},  // the end of the year
    };
    for (const auto& run : runs) {
        // Made once for each run and kept through its steps, because the rule compares a month
        // with those before it.
        Invariants invariants;
        GameState s = startedGame();
        for (const Step& step : run) {
            s.month = step.month;
            EXPECT_EQ(!invariants.check(s).has_value(), step.holds) << "month " << step.month;
        }
    }
    Invariants invariants;
    GameState s = startedGame();
    // Reaching month 12 does not end the year; the query turns true after the step on to month 1
    // and the call to gameOver.
    s.month = 12.0f;
    invariants.check(s);
    EXPECT_FALSE(invariants.yearEnded());
    s.month = 1.0f;
    invariants.check(s);
    invariants.gameOver(s);
    EXPECT_TRUE(invariants.yearEnded());
}

TEST(Invariants, IllegalGoodsCountedInTheAssetsAreCaught) {
    // Formulas that plant illegal goods into the counted assets, as a slip in the game's would.
    struct Case {
        Invariants::AssetsFormula assets;
        const char* saying;
    };
    // The expected sums follow from startedGame and the pistol added below: 100 + 3000 = 3100 for
    // player 1, 250 + 10 * 1 = 260 for player 2, and 100 - 5000 = -4900 when player 2's pistol is
    // charged to player 1.
    const std::vector<Case> cases = {
        {[](const GameState& s, int p) { return totalAssetsOf(s, p) + s.amphetamineCost[p]; },
         "illegal goods count in player 1's total assets (3100"},
        {[](const GameState& s, int p) { return totalAssetsOf(s, p) + 10.0f * s.pistolCount[p]; },
         "illegal goods count in player 2's total assets (260"},
        // Another player's goods counted count too.
        {[](const GameState& s, int p) { return totalAssetsOf(s, p) - s.pistolCost[2]; },
         "illegal goods count in player 1's total assets (-4900"},
    };
    for (const Case& c : cases) {
        GameState s = startedGame();
        // Gives player 2 illegal goods too, so that a slip can show in either player's assets.
        s.pistolCount[2] = 1.0f;
        s.pistolCost[2] = 5000.0f;
        // The encoded save serves as a snapshot, to show afterwards that the check left the state
        // as it found it.
        const std::string before = encodeSavedGame(s);
        EXPECT_FALSE(Invariants().check(s)) << "the game's own formula leaves them out";
        const auto wrong = Invariants(c.assets).check(s);
        ASSERT_TRUE(wrong) << c.saying;
        EXPECT_NE(wrong->find(c.saying), std::string::npos) << *wrong;
        // The goods were only set aside while the check looked.
        EXPECT_EQ(encodeSavedGame(s), before);
    }
}

// A state straight from its constructor, with no date filled in, must not be reported as broken.
TEST(Invariants, BeforeTheFirstCalendarStepTheDayMayBeUnset) {
    GameState s;
    Invariants invariants;
    EXPECT_FALSE(invariants.check(s));
}

// Each test plays in a directory of its own, so the failing game's recording lands there.
class SelfPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tovalind-selfplay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        cwd_ = fs::current_path();
    }
    void TearDown() override {
        // Goes back before deleting, since a test may have moved into `dir_` and the process
        // should not be left standing in a removed directory.
        fs::current_path(cwd_);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    fs::path cwd_;
};

// Six games from seed 40 use the seeds 40 to 45, so the game at index 3 has seed 43. Playing 43
// alone must give the same keys, players and assets, which shows that a game does not depend on
// those played before it.
TEST_F(SelfPlay, GamesKeepTheRulesAndASeedPlaysTheSameGameAgain) {
    Options options;
    options.games = 6;
    options.seed = 40;
    options.failureDirectory = dir_.string();
    const Summary first = playAll(options);
    // An ASSERT, because index 3 is read further down.
    ASSERT_EQ(first.games.size(), 6u);
    for (const GameResult& g : first.games) {
        EXPECT_FALSE(g.failure) << "seed " << g.seed << ": " << *g.failure;
        // Guards against games that end almost at once and so keep the rules without testing them.
        EXPECT_GT(g.keys, 20);
    }
    options.games = 1;
    options.seed = 43;
    const Summary again = playAll(options);
    EXPECT_EQ(again.games[0].keys, first.games[3].keys);
    EXPECT_EQ(again.games[0].players, first.games[3].players);
    EXPECT_EQ(again.games[0].winnerAssets, first.games[3].winnerAssets);
}

TEST_F(SelfPlay, TheFirstBrokenRuleGivesItsSeedAndARecordingThatPlaysToIt) {
    Options options;
    options.games = 3;
    options.seed = 7;
    options.players = 2;
    options.mayQuit = false;  // so that every game reaches the key
    options.failureDirectory = dir_.string();
    // A rule of the test's own that every game breaks at its 400th key.
    options.extraCheck = [](const GameState& s, std::int64_t keys) -> std::optional<std::string> {
        // The rule reads the state as well as the key count, but any name that is not exactly 99
        // characters long satisfies it, so in practice the count decides.
        if (keys == 400 && s.playerName[1].size() != 99) return "the test's own rule";
        return std::nullopt;
    };
    std::ostringstream out;
    // A broken rule has to show in the return value too, for scripts that do not read the report.
    EXPECT_EQ(run(options, out), 1);
    const std::string report = out.str();
    EXPECT_NE(report.find("FAILED: 3 games; the first is seed 7"), std::string::npos) << report;
    EXPECT_NE(report.find("before key 400: the test's own rule"), std::string::npos) << report;
    // The file is named after the seed, here that of the first failing game.
    const fs::path recording = dir_ / "autoplay-7.rec";
    ASSERT_TRUE(fs::exists(recording)) << report;
    EXPECT_NE(report.find(recording.string()), std::string::npos);
    EXPECT_EQ(report.find("did not fail the same way"), std::string::npos) << report;

    // The recording plays the same game up to the key where the rule broke.
    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    HeadlessPlatform view{Script{}};
    // The recorded text takes the place of the player, with a headless screen behind it, and the
    // real game runs on top through Machine.
    recording::ReplayPlatform replay(text.str(), &view, 0.0);
    Machine machine(replay);
    const ProgramEnd end = runGame(machine);
    // The replay has to be told how the game ended before it is asked about a divergence, so that
    // the ending is compared as well.
    replay.finish(end);
    EXPECT_FALSE(replay.divergence()) << *replay.divergence();
    EXPECT_NE(text.str().find("end gone at key"), std::string::npos);
}

// With the rule checks switched off, a check of the caller's own must still run at each key and
// stop the game.
TEST_F(SelfPlay, AFurtherCheckRunsWithoutTheRuleChecks) {
    Options options;
    options.seed = 5;
    options.checks = false;
    options.failureDirectory = dir_.string();
    options.extraCheck = [](const GameState&, std::int64_t keys) -> std::optional<std::string> {
        if (keys == 50) return "the test's own rule";
        return std::nullopt;
    };
    const Summary summary = playAll(options);
    // An ASSERT, since the next line dereferences the failure.
    ASSERT_TRUE(summary.firstFailure);
    EXPECT_EQ(*summary.games[0].failure, "before key 50: the test's own rule");
}

// A limit of 300 keys is reached while the game of seed 3 is still going. The run must return with
// a failure that names the limit instead of playing on.
TEST_F(SelfPlay, AGameThatDoesNotEndIsReportedNotWaitedFor) {
    Options options;
    options.seed = 3;
    options.keyLimit = 300;
    options.failureDirectory = dir_.string();
    const Summary summary = playAll(options);
    ASSERT_TRUE(summary.firstFailure);
    EXPECT_EQ(*summary.games[0].failure, "the game has not ended after 300 keys");
}

TEST_F(SelfPlay, ASaveMustLoadBackAsTheSameGame) {
    // checkSavedGame takes no path, so the test moves to where it can put its own file. TearDown
    // moves back.
    fs::current_path(dir_);
    GameState s = startedGame();
    s.playerName = {"", "Anna", "Bo", ""};
    const std::string good = encodeSavedGame(s);
    std::string changed = good;
    changed[changed.find("100")] = '2';  // a digit of Anna's cash, so the check sum fails
    struct Case {
        std::optional<std::string> file;
        const char* saying;  // nullptr: it holds
    };
    const std::vector<Case> cases = {
        {good, nullptr},
        {changed, "does not load back"},
        {std::nullopt, "cannot be read back"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file; otherwise the case without one would find it and read
        // that.
        fs::remove("tovaspil.gem");
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the check opens it.
        if (c.file) std::ofstream("tovaspil.gem", std::ios::binary) << *c.file;
        const auto wrong = checkSavedGame();
        if (c.saying == nullptr) {
            EXPECT_FALSE(wrong) << *wrong;
        } else {
            ASSERT_TRUE(wrong) << c.saying;
            EXPECT_NE(wrong->find(c.saying), std::string::npos) << *wrong;
        }
    }
}

TEST_F(SelfPlay, LeavesThePlayersOwnSavedGameAlone) {
    // The command line's self-play, in a directory holding a saved game of the player's.
    const fs::path save = dir_ / "tovaspil.gem";
    std::ofstream(save) << "the player's own game\n";
    // The change of directory happens in the child shell, so this process stays where it is. The
    // quotes keep paths with spaces in one piece.
    const std::string command = "cd '" + dir_.string() + "' && '" + TOVALIND_BINARY +
                                "' --headless --autoplay 4 --seed 11 --players 1 > out.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(save);
    std::string line;
    std::getline(in, line);
    // Had self-play saved its games under the usual name in the current directory, this line would
    // be gone.
    EXPECT_EQ(line, "the player's own game");
    std::ifstream outFile(dir_ / "out.txt");
    std::stringstream out;
    out << outFile.rdbuf();
    EXPECT_NE(out.str().find("4 games from seed 11, 1 player"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("games/s"), std::string::npos);
    EXPECT_NE(out.str().find("every game kept the rules"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tovalind::autoplay
