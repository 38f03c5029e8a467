// Golden scenarios: each folder holds a session script and the screens it must produce.
// TOVALIND_REGENERATE_GOLDENS=1 writes the screens anew (tools/regenerate-goldens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/run_game.h"
#include "support/golden_folders.h"
#include "ui/headless/headless_platform.h"

namespace tovalind {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

std::string play(const std::string& script) {
    // Collects the screens as text while the game runs. The last present() and finish() come
    // before the stream is read, so that the closing screen is part of the result.
    std::stringstream screens;
    HeadlessPlatform platform(Script::parse(script), &screens);
    platform.keepScreens(false);
    Machine machine(platform);
    runGame(machine);
    machine.present();
    platform.finish();
    return screens.str();
}

// The first line where two screen dumps part, for a readable failure.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "no difference";
        if (la != lb || moreA != moreB) {
            return "line " + std::to_string(line) + ":\n  want: " + (moreA ? la : "<end>") +
                   "\n  got:  " + (moreB ? lb : "<end>");
        }
    }
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, ScreensMatch) {
    const fs::path folder = fs::path(TOVALIND_SOURCE_DIR) / "tests" / "scenarios" / GetParam();
    const std::string got = play(readFile(folder / "script.txt"));
    // The variable's mere presence is enough. The skip leaves the test, so the new file is not
    // compared with the text it was just written from.
    if (std::getenv("TOVALIND_REGENERATE_GOLDENS") != nullptr) {
        std::ofstream(folder / "screens.txt", std::ios::binary) << got;
        GTEST_SKIP() << "regenerated " << folder;
    }
    const std::string want = readFile(folder / "screens.txt");
    // Comparing inside EXPECT_TRUE keeps two whole screen dumps out of the failure message, which
    // shows just the first line that differs.
    EXPECT_TRUE(want == got) << firstDifference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Golden,
                         ::testing::ValuesIn(testing::goldenFolders("scenarios", "script.txt")),
                         testing::testNameOf);

}  // namespace
}  // namespace tovalind
