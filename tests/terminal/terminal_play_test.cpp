// The real game in a real terminal (tmux): played, killed and squeezed as a player might.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "terminal/tmux_session.h"

namespace tovalind::testing {
namespace {

// stty -a lists each flag as a word, with a minus when it is off.
bool modeOn(const std::string& modes, const std::string& flag) {
    std::istringstream words(modes);
    for (std::string word; words >> word;) {
        if (word == flag) return true;
    }
    return false;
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

// The terminal closes while the hang-up signal cannot get through: reading the keyboard must
// notice by itself, and the game end instead of spinning.
TEST(TerminalGone, ClosedTerminalEndsTheGame) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sigset_t hangUp;
        sigemptyset(&hangUp);
        sigaddset(&hangUp, SIGHUP);
        sigprocmask(SIG_BLOCK, &hangUp, nullptr);
        setenv("TERM", "xterm-256color", 1);
        execl(TOVALIND_BINARY, TOVALIND_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string shown;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shown.find("J/N") == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_NE(shown.find("J/N"), std::string::npos);
    close(master);

    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 500 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game kept running without its terminal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace tovalind::testing
