// The pixel screen in a real terminal (tmux, which shows no sixel graphics: the blocks).
#include <gtest/gtest.h>

#include "terminal/tmux_session.h"

namespace tovalind::testing {
namespace {

// Each screen is waited for before its answer is typed, and an ASSERT stops the test where later
// keys would land on the wrong question.
TEST(TerminalPixels, TheRouletteShowsInBlocksAndTheTextScreenComesBackWhole) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxGame game;
    ASSERT_TRUE(game.waitFor("Skal der spilles med lyd J/N ?"));
    game.type("n");
    ASSERT_TRUE(game.waitFor("Er spillet et fortsat spil J/N ?"));
    game.type("n");
    ASSERT_TRUE(game.waitFor("Hvad hedder første spiller  ? "));
    game.type("Anna");
    game.keys("Enter");
    ASSERT_TRUE(game.waitFor("Hvad hedder anden spiller   ? "));
    // Enter alone gives no second name, so Anna plays alone and the turn is surely hers.
    game.keys("Enter");
    ASSERT_TRUE(game.waitForRow(2, "Det er nu Anna's tur"));

    game.type("3");
    ASSERT_TRUE(game.waitFor("2. Roulette"));
    game.type("2");
    // The grid's text stands as letters, the table's lines as blocks.
    ASSERT_TRUE(game.waitForRow(2, "M I N I - R O U L E T T E")) << game.row(2);
    // The 40-column text fills 80 columns with a space after each letter, so the texts looked for
    // are spaced too.
    EXPECT_TRUE(game.waitFor("k r .   ?"));
    EXPECT_NE(game.row(3).find("▄▄▄▄"), std::string::npos) << game.row(3);
    // This sequence sets the background to colour 124 of the 256-colour palette.
    EXPECT_NE(game.colouredScreen().find("48;5;124m"), std::string::npos) << "red cells";

    game.type("100");
    game.keys("Enter");
    game.type("S");
    game.keys("Enter");
    ASSERT_TRUE(game.waitFor("T r y k   E n t e r", 15.0));
    game.keys("Enter");
    ASSERT_TRUE(game.waitForRow(1, "╔═════"));
    EXPECT_TRUE(game.waitForRow(2, "Det er nu Anna's tur"));
    // Half blocks or the spaced heading in any row would mean that the pixel screen was not fully
    // painted over.
    for (const std::string& row : game.screen()) {
        EXPECT_EQ(row.find("▄"), std::string::npos) << "a block was left behind: " << row;
        EXPECT_EQ(row.find("M I N I"), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace tovalind::testing
