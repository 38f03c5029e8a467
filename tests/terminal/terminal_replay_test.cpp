// A game recorded in a real terminal (tmux) plays again there, faster, and headless, to the same
// screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/tmux_session.h"

namespace tovalind::testing {
namespace {

namespace fs = std::filesystem;

// Strips spaces at the end only, so a row's indent stays part of the comparison and an all-space
// row becomes empty. screen() asks tmux to keep trailing spaces, which the rows compared with it
// need not have.
std::string trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// The game's frame, rows 1 to 22, as the terminal shows them.
std::vector<std::string> frame(const TmuxGame& game) {
    std::vector<std::string> rows = game.screen();
    // Drops what lies below row 22 and fills a short capture with empty rows, so recorded[20]
    // below exists even when tmux returned nothing.
    rows.resize(22);
    for (auto& row : rows) row = trimmed(row);
    return rows;
}

TEST(TerminalReplay, AGameRecordedInTheTerminalPlaysAgainThereFasterAndHeadless) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path dir =
        fs::temp_directory_path() /
        ("tovalind-term-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A failed ASSERT leaves the test before the removal at its end, so files from an earlier run
    // may still lie here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string recording = (dir / "game.rec").string();

    // Both outlive the block below, whose end destroys the session and with it the screen.
    std::vector<std::string> recorded;
    double recordedSeconds = 0.0;
    {
        // Started before tmux, as in the replay below, so both times include starting the session
        // and the game.
        const auto start = std::chrono::steady_clock::now();
        TmuxGame game(80, 25, "--record " + quoted(recording));
        // Each answer waits for its question to be on the screen, so the recording holds keys
        // given in step with the game.
        ASSERT_TRUE(game.waitForRow(23, "Skal der spilles med lyd J/N ?"));
        game.type("n");
        ASSERT_TRUE(game.waitFor("Er spillet et fortsat spil J/N ?"));
        game.type("n");
        ASSERT_TRUE(game.waitFor("Hvad hedder første spiller"));
        game.type("Søren");
        game.keys("Enter");
        ASSERT_TRUE(game.waitFor("Hvad hedder anden spiller"));
        game.keys("Enter");
        ASSERT_TRUE(game.waitForRow(2, "Det er nu Søren's tur"));
        game.type("5");
        ASSERT_TRUE(game.waitFor("9. Ud af banken igen"));
        game.type("1");
        ASSERT_TRUE(game.waitFor("Hvor meget vil du indsætte"));
        game.type("40");
        game.keys("Enter");
        ASSERT_TRUE(game.waitFor("Tryk Enter/Space"));
        game.keys("Enter");
        ASSERT_TRUE(game.waitForRow(2, "Det er nu Søren's tur"));
        game.type("z");
        ASSERT_TRUE(game.waitForRow(19, "Slut J/N"));
        game.type("j");
        ASSERT_TRUE(game.waitFor("Gem spil J/N"));
        game.type("n");
        ASSERT_TRUE(game.waitForEnd());
        recordedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(game.exitStatus(), 0);
        // Taken inside the block: the script's sleep keeps the window open after the game ends,
        // but the destructor kills it.
        recorded = frame(game);
    }
    // Index 20 is row 21, as the vector counts from 0. This also keeps two empty screens from
    // passing as equal.
    ASSERT_NE(recorded[20].find("Tak for denne gang"), std::string::npos) << recorded[20];

    {
        const auto start = std::chrono::steady_clock::now();
        TmuxGame replay(80, 25, "--replay " + quoted(recording) + " --speed 4");
        ASSERT_TRUE(replay.waitForEnd(30.0));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(replay.exitStatus(), 0);
        EXPECT_EQ(frame(replay), recorded);
        // Speed 4 need not give a quarter of the time, since starting tmux and the game is not
        // sped up.
        EXPECT_LT(seconds, recordedSeconds);
    }

    const std::string screens = (dir / "screens.txt").string();
    const std::string command = quoted(TOVALIND_BINARY) + " --headless --replay " + quoted(recording) +
                                " --screens " + quoted(screens);
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(screens);
    std::vector<std::string> headless;
    // The size is tested before getline, so reading stops after 22 rows whatever follows in the
    // file. These rows are not trimmed, so the file must hold them without trailing spaces.
    for (std::string row; headless.size() < 22 && std::getline(in, row);) headless.push_back(row);
    EXPECT_EQ(headless, recorded);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tovalind::testing
