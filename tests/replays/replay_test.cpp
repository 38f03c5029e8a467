// Golden replays: each folder holds a recording, how it was made, and the screen its replay ends
// on. The replay checks every call and every screen on the way; the last screen must match.
// TOVALIND_REGENERATE_GOLDENS=1 records them anew from their sources (tools/regenerate-goldens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay/autoplay.h"
#include "shell/run_game.h"
#include "support/golden_folders.h"
#include "ui/headless/headless_platform.h"
#include "ui/recording/recording_platform.h"
#include "ui/recording/replay_platform.h"
#include "ui/recording/scratch_directory.h"

namespace tovalind::recording {
namespace {

namespace fs = std::filesystem;
using tovalind::testing::readFile;

fs::path root() {
    return fs::path(TOVALIND_SOURCE_DIR) / "tests" / "replays";
}

// The source's one line that is not a comment: "script FILE" or "autoplay SEED PLAYERS KEYS".
std::string recordFromSource(const fs::path& folder) {
    // Reads past empty lines and '#' lines and stops at the first other line, so whatever follows
    // that line in source.txt is not read.
    std::istringstream source(readFile(folder / "source.txt"));
    std::string line;
    while (std::getline(source, line) && (line.empty() || line[0] == '#')) {
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::ostringstream out;
    ScratchDirectory scratch("tovalind-golden");
    if (kind == "script") {
        std::string file;
        words >> file;
        // The layers go from the inside out: the script feeds the headless platform, the recorder
        // wraps it and writes to `out`, and the machine runs on the recorder. finish() takes what
        // runGame returns, so it can come only after the game has ended.
        HeadlessPlatform headless(Script::parse(readFile(folder / file)));
        headless.keepScreens(false);
        RecordingPlatform recorder(headless, out, "headless");
        Machine machine(recorder);
        recorder.finish(runGame(machine));
    } else if (kind == "autoplay") {
        std::uint64_t seed = 0;
        autoplay::Options options;
        // "autoplay 7 2 400" would give seed 7, two players and a key limit of 400.
        words >> seed >> options.players >> options.keyLimit;
        autoplay::playGame(seed, options, &out);
    } else {
        // ADD_FAILURE marks the test as failed but does not leave the function, which goes on to
        // return an empty recording.
        ADD_FAILURE() << folder << ": unknown source '" << line << "'";
    }
    return out.str();
}

struct Replayed {
    // Empty when the replay followed its recording to the end; otherwise the text that the tests
    // print.
    std::optional<std::string> divergence;
    std::string lastScreen;
};

Replayed replay(const std::string& recording) {
    ScratchDirectory scratch("tovalind-golden");
    HeadlessPlatform view{Script{}};
    view.keepScreens(false);
    ReplayPlatform replay(recording, &view, 0.0);
    // The name has no directory, so the save lands in the current one, where the game looks for
    // it. The temporary stream closes at the end of the statement, so the file is complete before
    // runGame starts.
    if (!replay.savedGame().empty()) std::ofstream("tovaspil.gem", std::ios::binary) << replay.savedGame();
    Machine machine(replay);
    replay.finish(runGame(machine));
    // Shows what the game drew last, before lastScreen() is read from the view.
    machine.present();
    return {replay.divergence(), HeadlessPlatform::screenText(view.lastScreen())};
}

class GoldenReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReplay, PlaysToTheSameLastScreen) {
    const fs::path folder = root() / GetParam();
    // Only the presence of the variable counts, not its value. The new recording is read back from
    // disk and replayed before final.txt is written, so one that diverges leaves the old final.txt
    // as it was. GTEST_SKIP then leaves the test.
    if (std::getenv("TOVALIND_REGENERATE_GOLDENS") != nullptr) {
        std::ofstream(folder / "recording.rec", std::ios::binary) << recordFromSource(folder);
        const Replayed replayed = replay(readFile(folder / "recording.rec"));
        ASSERT_FALSE(replayed.divergence) << *replayed.divergence;
        std::ofstream(folder / "final.txt", std::ios::binary) << replayed.lastScreen;
        GTEST_SKIP() << "regenerated " << folder;
    }
    const Replayed replayed = replay(readFile(folder / "recording.rec"));
    // A divergence ends the test here, so the last screens are compared only after a replay that
    // kept to its recording.
    ASSERT_FALSE(replayed.divergence)
        << *replayed.divergence << "\n(a change that is meant: tools/regenerate-goldens)";
    EXPECT_EQ(replayed.lastScreen, readFile(folder / "final.txt"));
}

INSTANTIATE_TEST_SUITE_P(Replays, GoldenReplay,
                         ::testing::ValuesIn(tovalind::testing::goldenFolders("replays", "source.txt")),
                         tovalind::testing::testNameOf);

}  // namespace
}  // namespace tovalind::recording
