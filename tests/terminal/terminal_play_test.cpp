// The real game in a real terminal (tmux): played, killed and squeezed as a player might.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>

#include "terminal/tmux_session.h"

namespace tovalind::testing {
namespace {

bool modeOn(const std::string& modes, const std::string& flag) {
    return std::regex_search(modes, std::regex("(^|\\s)" + flag + "(\\s|$)"));
}

// What a player needs from the shell after any end of the game.
void expectTerminalUsable(const TmuxGame& game) {
    ASSERT_TRUE(game.waitForEnd()) << "the game did not end";
    const std::string modes = game.modes();
    EXPECT_TRUE(modeOn(modes, "echo")) << modes;
    EXPECT_TRUE(modeOn(modes, "icanon")) << modes;
    EXPECT_TRUE(modeOn(modes, "isig")) << modes;
    EXPECT_TRUE(modeOn(modes, "ixon")) << modes;
    EXPECT_TRUE(game.cursorShown());
    EXPECT_FALSE(game.alternateScreen());
}

// Answers the start-up questions for two players and waits for the main menu.
std::string startTwoPlayerGame(const TmuxGame& game) {
    EXPECT_TRUE(game.waitForRow(23, "          Skal der spilles med lyd J/N ?"));
    game.type("n");
    EXPECT_TRUE(game.waitFor("Er spillet et fortsat spil J/N ?"));
    game.type("n");
    EXPECT_TRUE(game.waitFor("Hvad hedder første spiller  ? "));
    game.type("Søren");
    game.keys("Enter");
    EXPECT_TRUE(game.waitFor("Hvad hedder anden spiller   ? "));
    game.type("Åse");
    game.keys("Enter");
    EXPECT_TRUE(game.waitFor("Hvad hedder tredie spiller  ? "));
    game.keys("Enter");
    EXPECT_TRUE(game.waitForRow(2, "'s tur"));
    const std::string row = game.row(2);
    return row.find("Søren") != std::string::npos ? "Søren" : "Åse";
}

class TerminalPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(TerminalPlay, TwoPlayersVisitTheMenusAndQuit) {
    TmuxGame game;
    EXPECT_TRUE(game.waitForRow(23, "Skal der spilles med lyd J/N ?"));
    // The start screen is blue, drawn in the colours of the old card.
    EXPECT_NE(game.colouredScreen().find("48;5;19m"), std::string::npos) << game.colouredScreen();

    const std::string first = startTwoPlayerGame(game);
    const std::string second = first == "Søren" ? "Åse" : "Søren";
    EXPECT_NE(game.row(1).find("╔═"), std::string::npos) << game.row(1);

    game.type("9");
    EXPECT_TRUE(game.waitFor("Kære " + first));
    game.type("9");
    EXPECT_TRUE(game.waitForRow(2, "Det er nu " + second + "'s tur"));

    // An arrow key is no key of the game: the menu stays as it was.
    game.keys("Up");
    game.type("3");
    EXPECT_TRUE(game.waitFor("Velkommen på Bakken " + second));
    game.type("9");
    EXPECT_TRUE(game.waitForRow(2, "'s tur"));

    game.type("z");
    EXPECT_TRUE(game.waitForRow(19, "Slut J/N"));
    game.type("j");
    EXPECT_TRUE(game.waitFor("Gem spil J/N"));
    game.type("n");
    expectTerminalUsable(game);
    EXPECT_EQ(game.exitStatus(), 0);
    // The last screen stays in view above the shell's prompt, as the old machine left it.
    EXPECT_TRUE(game.waitFor("Det er nu "));
}

TEST_F(TerminalPlay, KilledGamesLeaveTheTerminalUsable) {
    struct Case {
        const char* how;
        int sig;  // 0: Ctrl-C typed
        int status;
    };
    const Case cases[] = {
        {"Ctrl-C", 0, 128 + SIGINT},
        {"SIGTERM", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", SIGHUP, 1},  // the device is gone: the game unwinds and ends by itself
        {"SIGSEGV", SIGSEGV, 128 + SIGSEGV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TmuxGame game;
        startTwoPlayerGame(game);
        if (c.sig == 0) {
            game.keys("C-c");
        } else {
            game.signal(c.sig);
        }
        expectTerminalUsable(game);
        EXPECT_EQ(game.exitStatus(), c.status);
    }
}

TEST_F(TerminalPlay, TooSmallWindowHoldsTheGameUntilItGrows) {
    TmuxGame game;
    const std::string first = startTwoPlayerGame(game);
    const auto before = game.screen();

    game.resize(70, 20);
    EXPECT_TRUE(game.waitFor("Vinduet er for lille: mindst 80 × 25 tegn (nu 70 × 20)"));
    game.resize(80, 25);
    EXPECT_TRUE(game.waitUntil([&] { return game.screen() == before; }))
        << game.tmux("capture-pane -p -t game");

    // Keys typed while it is too small wait: the game must not move on behind the message.
    game.resize(80, 24);
    EXPECT_TRUE(game.waitFor("(nu 80 × 24)"));
    game.type("9");
    EXPECT_FALSE(game.waitFor("Kære", 0.5));
    game.resize(80, 25);
    EXPECT_TRUE(game.waitFor("Kære " + first));

    // A bigger window shows the game at its top-left corner.
    game.resize(100, 30);
    game.type("9");
    EXPECT_TRUE(game.waitForRow(2, "'s tur"));
    EXPECT_EQ(game.row(2).find("Det er nu"), before[1].find("Det er nu"));
    EXPECT_EQ(game.row(1).find("╔"), 0u);
}

TEST_F(TerminalPlay, AskedToGrowWhenStartedAtEightyByTwentyFour) {
    // tmux ignores the request, so the game says why it waits, and goes on once it fits.
    TmuxGame game(80, 24);
    EXPECT_TRUE(game.waitFor("(nu 80 × 24)"));
    game.resize(80, 25);
    EXPECT_TRUE(game.waitForRow(23, "Skal der spilles med lyd J/N ?"));
}

}  // namespace
}  // namespace tovalind::testing
