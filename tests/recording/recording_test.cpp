/*
 * Records scripted games, replays them and checks that both agree, then damages recordings to see
 * how the replay reports it. The helpers record and replay build the same stack, a Game on a
 * Machine on a recording or replaying platform with a headless one behind it, so their screens and
 * states can be compared directly. Further tests call the replay by hand on a made-up clock, or
 * run the built program through the shell to check its files and exit statuses. The last one holds
 * a remembered display hash against one worked out afresh.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/run_game.h"
#include "ui/headless/headless_platform.h"
#include "ui/recording/recording_platform.h"
#include "ui/recording/replay_platform.h"

namespace tovalind::recording {
namespace {

// Two players with sound on: a bank deposit (the clock reseeds), the misc menu, and a quit.
constexpr const char* kSession =
    "start 1991-05-17 23:59:58.00\n"  // the recording passes midnight
    "type j\ntype n\ntype Anna\nenter\ntype Bo\nenter\nenter\n"
    "wait 3\n"
    "type 5\ntype 1\ntype 50\nenter\nenter\n"
    "type 9\ntype 9\n"
    "type z\ntype j\ntype n\n";

struct Played {
    std::string recording;
    std::vector<Screen> screens;
    GameState state;
    ProgramEnd end;
};

// Plays the script to its end and keeps all that a replay has to match. The recorder passes calls
// on to the headless platform, so the screens are fetched from there and not from the recorder.
Played record(const std::string& script) {
    Played played;
    std::ostringstream out;
    HeadlessPlatform headless(Script::parse(script));
    RecordingPlatform recorder(headless, out, "headless");
    Machine machine(recorder);
    Game game(machine);
    played.end = runGame(game);
    // Must come before the text is taken from out, since finish is told how the game ended and the
    // recording has to close with an end line.
    recorder.finish(played.end);
    played.recording = out.str();
    played.screens = headless.presented();
    played.state = game.s;
    return played;
}

struct Replayed {
    std::optional<std::string> divergence;
    std::vector<Screen> screens;
    GameState state;
    ProgramEnd end;
};

// Plays a recording at speed 0, which means without waiting. The view has an empty script because
// the keys come from the recording. A replay that leaves the recording ends the game, and runGame
// returns that end like any other, so damaged recordings come back as a result too.
Replayed replay(const std::string& recording) {
    Replayed replayed;
    HeadlessPlatform view{Script{}};
    ReplayPlatform replay(recording, &view, 0.0);
    Machine machine(replay);
    Game game(machine);
    replayed.end = runGame(game);
    // Has to run before divergence is read: a wrong end line can only be noticed once the game's
    // own end is known.
    replay.finish(replayed.end);
    replayed.divergence = replay.divergence();
    replayed.screens = view.presented();
    replayed.state = game.s;
    return replayed;
}

// Compares the written-out form of the screens, in order; a differing number of screens is a
// difference in itself, and the check keeps b[i] within range.
bool sameScreens(const std::vector<Screen>& a, const std::vector<Screen>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (HeadlessPlatform::screenText(a[i]) != HeadlessPlatform::screenText(b[i])) return false;
    }
    return true;
}

// The recording with its line `number` (from 1) replaced, or removed when `with` is empty.
std::string editLine(const std::string& text, int number, const std::string& with) {
    std::istringstream in(text);
    std::string out, line;
    for (int n = 1; std::getline(in, line); ++n) {
        // Number 0, which findLine gives when nothing matches, fits no line and leaves the text as
        // it was. A replacement may itself contain a line break, and that is how a test inserts a
        // line.
        if (n != number) {
            out += line + "\n";
        } else if (!with.empty()) {
            out += with + "\n";
        }
    }
    return out;
}

// The number of the first line that starts with `prefix`, after line `after`.
int findLine(const std::string& text, const std::string& prefix, int after = 0) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // The line `after` itself is passed over, so a search can go on from an earlier hit.
        if (n > after && line.rfind(prefix, 0) == 0) return n;
    }
    return 0;
}

TEST(Recording, ReplaysTheSameGameScreenForScreenAndKroneForKrone) {
    const Played played = record(kSession);
    // Without a game under way the comparisons below would hold between two untouched states.
    ASSERT_GT(played.state.playerCount, 0.0f);
    const Replayed replayed = replay(played.recording);
    EXPECT_FALSE(replayed.divergence) << *replayed.divergence;
    EXPECT_EQ(replayed.end.reason, played.end.reason);
    EXPECT_TRUE(sameScreens(played.screens, replayed.screens));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(replayed.state.bankBalance[p], played.state.bankBalance[p]);
        EXPECT_EQ(replayed.state.cash[p], played.state.cash[p]);
        EXPECT_EQ(replayed.state.taxAllowance[p], played.state.taxAllowance[p]);
    }
    EXPECT_EQ(replayed.state.sharePrice, played.state.sharePrice);
    EXPECT_EQ(replayed.state.goldPrice, played.state.goldPrice);
}

TEST(Recording, WritesEveryKindOfCallAndAMonotonePaceAcrossMidnight) {
    const std::string text = record(kSession).recording;
    EXPECT_EQ(text.rfind("tovalind-recording 1\n", 0), 0u);
    // These are beginnings of lines. Keys are written as character codes, and 106 is the j typed
    // first.
    for (const char* kind : {"key 106", "key -", "wait", "clock ", "show ", "tone ", "beep", "pause 1"})
        EXPECT_NE(findLine(text, kind), 0) << kind;
    // The last 13 characters are the 12 of the end line and its line break, so nothing may follow
    // it.
    EXPECT_EQ(text.substr(text.size() - 13), "end finished\n");
    std::istringstream in(text);
    std::string line;
    // Starting below zero lets a first stamp of 0 pass as an increase.
    long long last = -1;
    bool pastMidnight = false;
    for (; std::getline(in, line);) {
        if (line.rfind("@ ", 0) == 0) {
            const long long stamp = std::stoll(line.substr(2));
            // The time of day falls back to 0 at midnight, but the stamps must go on rising, or a
            // paced replay could not tell how long to wait.
            EXPECT_GT(stamp, last);
            last = stamp;
        }
        // The session starts two seconds before midnight, so a reading this small can only come
        // from the new day. Either value will do, as a reading may miss tick 0.
        if (line == "clock 0" || line == "clock 1") pastMidnight = true;
    }
    EXPECT_TRUE(pastMidnight);
}

TEST(Recording, TheFrontEndsEndOfTheGameIsReplayedInTheSameCall) {
    // The script runs out while the main menu waits: the headless front end ends the game there.
    const Played played = record("type n\ntype n\ntype Anna\nenter\nenter\ntype 9\n");
    // The line also names the call in which the front end ended the game, so that the replay can
    // end it in the same one.
    EXPECT_NE(findLine(played.recording, "end finished at wait"), 0);
    const Replayed replayed = replay(played.recording);
    EXPECT_FALSE(replayed.divergence) << *replayed.divergence;
    EXPECT_TRUE(sameScreens(played.screens, replayed.screens));
}

// The recording up to line `number` (not included), then `tail`.
std::string cutAt(const std::string& text, int number, const std::string& tail) {
    std::istringstream in(text);
    std::string out, line;
    // Stops in front of the given line, so the tail takes over its number.
    for (int n = 1; n < number && std::getline(in, line); ++n) out += line + "\n";
    return out + tail;
}

std::string lineAt(const std::string& text, int number) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; n <= number; ++n) std::getline(in, line);
    return line;
}

TEST(Replay, StopsAtTheFirstCallThatDiffersAndSaysWhere) {
    const std::string good = record(kSession).recording;
    // The line numbers are looked up in the undamaged text; each case below then changes the text
    // at one of them.
    const int deposit = findLine(good, "key 53");  // "5", the bank
    const int clock = findLine(good, "clock ", deposit);
    const int tone = findLine(good, "tone ");
    const int end = findLine(good, "end ");
    struct Case {
        const char* what;
        std::string recording;
        int line;            // where the report must point; 0 for the end of the file
        const char* saying;  // part of the report
    };
    // A changed key is accepted as it stands: 57 is a 9 and opens another menu than 5, so the
    // report points at the next show line and not at the key. An inserted beep takes over the
    // number of the clock line, and when the clock line is removed the line after it moves up to
    // that number. The cut recording has no line left to point at, hence 0.
    const std::vector<Case> cases = {
        {"another key", editLine(good, deposit, "key 57"), findLine(good, "show ", deposit),
         "the game shows another screen than the recording"},
        {"a call too many", editLine(good, clock, "beep\n" + lineAt(good, clock)), clock,
         "the recording has 'beep', but the game asks for the time of day"},
        {"a call left out", editLine(good, clock, ""), clock, "but the game asks for the time of day"},
        {"another tone", editLine(good, tone, "tone 440 1"), tone,
         "the recording has 'tone 440 1', but the game sounds 'tone 50 1'"},
        {"cut short", cutAt(good, deposit, ""), 0, "without an end line, but the game asks for a key"},
        {"ended too soon", cutAt(good, deposit, "end finished\n"), deposit,
         "the recording ends the game here ('end finished'), but the game asks for a key"},
        {"another end", editLine(good, end, "end error"), end,
         "the game ended (finished), but the recording has 'end error'"},
    };
    for (const Case& c : cases) {
        const Replayed replayed = replay(c.recording);
        // Stops here when nothing was reported, because the report is read on the next line.
        ASSERT_TRUE(replayed.divergence) << c.what;
        const std::string& report = *replayed.divergence;
        EXPECT_NE(report.find(c.saying), std::string::npos) << c.what << ": " << report;
        if (c.line > 0) {
            EXPECT_EQ(report.rfind("line " + std::to_string(c.line) + ":", 0), 0u)
                << c.what << ": " << report;
        }
        // The game is not played on past the point where it left the recording.
        EXPECT_EQ(replayed.end.reason,
                  c.line == end ? ProgramEnd::Reason::Finished : ProgramEnd::Reason::DeviceGone)
            << c.what;
    }
}

TEST(Replay, AChangedClockReadingIsCaughtOnScreen) {
    // Another time of day reseeds the generator otherwise; the game's draws show it sooner or later.
    std::string text = record(kSession).recording;
    std::string changed;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Halving keeps a reading within the day's 1572480 ticks, so the text still passes as a
        // recording: 1572443 becomes 786221 + 7 = 786228, and 0 becomes 7.
        if (line.rfind("clock ", 0) == 0)
            line = "clock " + std::to_string(std::stoll(line.substr(6)) / 2 + 7);
        changed += line + "\n";
    }
    const Replayed replayed = replay(changed);
    ASSERT_TRUE(replayed.divergence);
    EXPECT_NE(replayed.divergence->find("shows another screen"), std::string::npos) << *replayed.divergence;
}

TEST(Replay, RefusesAMalformedRecordingWithItsLineNumber) {
    struct Case {
        std::string text;
        int line;
    };
    const std::string head = "tovalind-recording 1\n# comment\n";
    // Several rows sit just past a limit: 1572480 is one tick more than a day has, key 0 is no
    // key, and nothing may follow the end line, not even a valid call. The header has to be the
    // very first line, before any comment.
    const std::vector<Case> cases = {
        {"", 1},
        {"tovalind-recording\n", 1},
        {"tovalind-recording 2\nkey -\n", 1},
        {"# a comment first\ntovalind-recording 1\n", 1},
        {head + "key 0\n", 3},
        {head + "key x\n", 3},
        {head + "\nclock 1572480\n", 4},
        {head + "clock -1\n", 3},
        {head + "date 2000-13-01\n", 3},
        {head + "show 12ab\n", 3},
        {head + "tone 440\n", 3},
        {head + "pause nan\n", 3},
        {head + "wait 2\n", 3},
        {head + "@ -5\n", 3},
        {head + "end later\n", 3},
        {head + "end gone at home\n", 3},
        {head + "end finished\nkey -\n", 4},
        {head + "press 13\n", 3},
    };
    for (const Case& c : cases) {
        try {
            Reader::validate(c.text);
            // Reached only when validate accepts the text, since a refusal leaves the block by
            // throwing.
            ADD_FAILURE() << c.text;
        } catch (const FormatError& error) {
            EXPECT_EQ(error.lineNumber, c.line) << c.text << error.what();
        }
    }
    // The other side of the limits: a carriage return before the line break, tick 0, and 29
    // February in a leap year are all accepted.
    EXPECT_NO_THROW(Reader::validate(head +
                                     "key 13\nkey -\r\nwait\nclock 0\ndate 2000-02-29\nshow "
                                     "00ff00ff00ff00ff\ntone 50 1\nbeep\npause 2\n@ 7\nend gone at key\n"));
}

// A front end for a paced replay: counts what it is given, and has keys of a viewer waiting.
class View : public Platform {
public:
    void present(const Display&) override { ++presents; }
    // Hands out the waiting keys one at a time, first in first out, and then reports none.
    std::optional<Key> pollKey() override {
        if (keys.empty()) return std::nullopt;
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }
    void waitForKeyOrTick() override {}
    std::int64_t ticksSinceMidnight() override { return 0; }
    Date today() override { return {}; }
    void tone(double, double ticks) override {
        // Throws before noting the tone, so a closed terminal leaves no trace in toneTicks.
        if (gone) throw ProgramEnd{ProgramEnd::Reason::DeviceGone};
        toneTicks.push_back(ticks);
    }
    void beep() override {}
    void pause(double seconds) override { paused += seconds; }

    std::deque<Key> keys;
    int presents = 0;
    std::vector<double> toneTicks;
    double paused = 0.0;
    bool gone = false;  // the terminal was closed under the replay
};

// The view lives in here and the replay gets a pointer to it, so pacedRun fills in a run owned by
// the caller, who can load keys beforehand and read the counts afterwards.
struct PacedRun {
    double slept = 0.0;
    View view;
    bool stopped = false;
};

// Ten recorded seconds with a tone and a pause between them, replayed on a clock of the test's.
void pacedRun(PacedRun& run, double speed) {
    // The stamps are in ticks, 18.2 to the second: 91 is 5 seconds and 182 is 10.
    const std::string text =
        "tovalind-recording 1\n@ 0\ntone 50 2\n@ 91\npause 5\n@ 182\nclock 100\nend finished\n";
    ReplayPlatform replay(text, &run.view, speed);
    double now = 1000.0;
    // Sleeping moves the made-up clock on by just as much, so the replay sees time pass without
    // the test really waiting. If now stood still, the replay would never catch up with the
    // stamps.
    replay.setTime([&] { return now; },
                   [&](double seconds) {
                       run.slept += seconds;
                       now += seconds;
                   });
    // The calls repeat the recording's, in its order and with its values, as any other would count
    // as a divergence. A viewer who stops the replay cuts them short with a ProgramEnd, and
    // stoppedByViewer is asked after both outcomes.
    try {
        replay.tone(50, 2);
        replay.pause(5);
        replay.ticksSinceMidnight();
        replay.finish(ProgramEnd{});
        EXPECT_FALSE(replay.divergence()) << *replay.divergence();
    } catch (const ProgramEnd&) {
    }
    run.stopped = replay.stoppedByViewer();
}

TEST(Replay, KeepsTheRecordedPaceOrASpeedOfIt) {
    for (double speed : {1.0, 4.0}) {
        PacedRun run;
        pacedRun(run, speed);
        // The ten recorded seconds shrink with the speed: at 4 the replay sleeps 10 / 4 = 2.5
        // seconds.
        EXPECT_NEAR(run.slept, 10.0 / speed, 0.001) << speed;
        ASSERT_EQ(run.view.toneTicks.size(), 1u);
        // A tone is shortened by the same factor, from 2 ticks to 0.5 at speed 4, or it would
        // outlast its place in the pace.
        EXPECT_DOUBLE_EQ(run.view.toneTicks[0], 2.0 / speed);
        // The pause's time is the pace's; the front end is not made to wait twice.
        EXPECT_EQ(run.view.paused, 0.0);
    }
    PacedRun atOnce;
    // Speed 0 is a case of its own: it turns the waiting off and is not used as a divisor.
    pacedRun(atOnce, 0.0);
    EXPECT_EQ(atOnce.slept, 0.0);
}

TEST(Replay, AViewThatGoesAwayEndsItWithoutBlamingTheRecording) {
    View view;
    view.gone = true;
    ReplayPlatform replay("tovalind-recording 1\ntone 50 2\nclock 100\nend finished\n", &view, 0.0);
    // The tone itself matches the recording; it is the view that throws, and the replay must let
    // that through to the game.
    EXPECT_THROW(replay.tone(50, 2), ProgramEnd);
    // The recording still has a clock and an end line to come, yet an end caused by the view must
    // not be reported as a difference.
    replay.finish(ProgramEnd{ProgramEnd::Reason::DeviceGone});
    EXPECT_FALSE(replay.divergence()) << *replay.divergence();
}

TEST(Replay, EscapeAtTheViewerStopsIt) {
    PacedRun run;
    // The x comes first to show that other keys are passed over and do not stop the replay or hide
    // the Escape behind them.
    run.view.keys = {U'x', kEscape};
    pacedRun(run, 1.0);
    EXPECT_TRUE(run.stopped);
    EXPECT_LT(run.slept, 10.0);
}

}  // namespace
}  // namespace tovalind::recording

namespace tovalind::recording {
namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are. A file that cannot be opened gives an empty string, so missing
// output shows up as text not found.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built program with dir as its working directory, so relative file names, the saved game
// included, stay inside it. The arguments go to the shell unquoted, which lets a test redirect the
// error output. A run that did not exit normally gives -1, which no expected status equals.
int runIn(const fs::path& dir, const std::string& arguments) {
    const std::string command = "cd '" + dir.string() + "' && '" + TOVALIND_BINARY + "' " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last screen of a --screens file.
std::string lastScreen(const std::string& screens) {
    const std::size_t end = screens.rfind("----\n");
    // A marker closes each screen, so the last one lies between the last two. Searching from end -
    // 1 skips the final marker, and the 5 steps over the one before it; a file with a single
    // screen has no earlier marker and is taken from its start.
    const std::size_t start = screens.rfind("----\n", end - 1);
    return screens.substr(start == std::string::npos ? 0 : start + 5);
}

TEST(RecordingCommand, AContinuedGameCarriesItsSaveAndTheReplayLeavesThePlayersOwnAlone) {
    const fs::path root =
        fs::temp_directory_path() /
        ("tovalind-continued-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The game is recorded in one directory and replayed in another, so the replay cannot reach
    // the original save by its usual name.
    const fs::path played = root / "played", watched = root / "watched";
    fs::remove_all(root);
    fs::create_directories(played);
    fs::create_directories(watched);
    // The unnamed stream is closed at the end of the statement, so the script is complete on disk
    // before the program is started.
    std::ofstream(played / "save.txt")
        << "type n\ntype n\ntype Anna\nenter\nenter\ntype 5\ntype 1\ntype 60\nenter\n"
           "enter\ntype z\ntype j\ntype j\n";
    std::ofstream(played / "continue.txt") << "type n\ntype j\ntype d\nenter\ntype z\ntype j\ntype n\n";
    ASSERT_EQ(runIn(played, "--headless --script save.txt"), 0);
    ASSERT_TRUE(fs::exists(played / "tovaspil.gem"));
    ASSERT_EQ(runIn(played, "--headless --script continue.txt --record game.rec --screens played.txt"), 0);
    const std::string recording = readAll(played / "game.rec");
    // The saved game travels inside the recording; without it the replay could not continue the
    // same game elsewhere.
    EXPECT_NE(recording.find("\nsaved-game "), std::string::npos);

    // Other content under the save's own name: if the replay loaded it, the screens below would
    // differ, and if it wrote to it, the last comparison would fail.
    std::ofstream(watched / "tovaspil.gem") << "the player's own game\n";
    EXPECT_EQ(runIn(watched, "--headless --replay ../played/game.rec --screens watched.txt"), 0);
    const std::string screen = lastScreen(readAll(watched / "watched.txt"));
    EXPECT_EQ(screen, lastScreen(readAll(played / "played.txt")));
    EXPECT_NE(screen.find("Anna"), std::string::npos) << screen;  // the continued game's status screen
    EXPECT_EQ(readAll(watched / "tovaspil.gem"), "the player's own game\n");
    fs::remove_all(root);
}

TEST(RecordingCommand, ExitStatusesSayWhatWentWrong) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("tovalind-diverging-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "game.rec") << "tovalind-recording 1\nkey 65\nend finished\n";
    // The statuses tell the failures apart: 3 for a replay that leaves its recording, 2 for a
    // recording that cannot be read, 1 for one that could not be written.
    EXPECT_EQ(runIn(dir, "--headless --replay game.rec 2> err.txt"), 3);
    EXPECT_NE(
        readAll(dir / "err.txt").find("line 2: the recording has 'key 65', but the game shows a screen"),
        std::string::npos)
        << readAll(dir / "err.txt");
    std::ofstream(dir / "bad.rec") << "tovalind-recording 1\nkey\n";
    EXPECT_EQ(runIn(dir, "--headless --replay bad.rec 2> err.txt"), 2);
    EXPECT_NE(readAll(dir / "err.txt").find("line 2"), std::string::npos);
    std::ofstream(dir / "quit.txt") << "type n\ntype n\ntype Anna\nenter\nenter\ntype z\ntype j\ntype n\n";
    // /dev/full can be opened, but writing to it fails as on a full disk, so the loss has to be
    // noticed when the data is written, not when the file is opened.
    EXPECT_EQ(runIn(dir, "--headless --script quit.txt --record /dev/full 2> err.txt"), 1);
    EXPECT_NE(readAll(dir / "err.txt").find("could not be written whole"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tovalind::recording

namespace tovalind::recording {
namespace {

TEST(DisplayHash, TheRememberedHashFollowsEveryChangeOfTheDisplay) {
    Screen text;
    FrameBuffer pixels;
    bool graphics = false;
    DisplayHasher hasher;
    // The changes build on each other, so their order matters: the pixel, palette and background
    // changes come while graphics is on, as they are not seen otherwise. The B is printed in
    // graphics mode as well and must still change the hash.
    const std::vector<std::function<void()>> changes = {
        [&] { text.print("A"); },    [&] { text.locate(5, 7); },     [&] { text.showCursor(true); },
        [&] { text.setBorder(3); },  [&] { graphics = true; },       [&] { pixels.setPixel(319, 199, 2); },
        [&] { pixels.palette = 1; }, [&] { pixels.background = 4; }, [&] { text.print("B"); },
        [&] { graphics = false; },
    };
    std::uint64_t before = hasher(Display{text, pixels, graphics});
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const Display display{text, pixels, graphics};
        const std::uint64_t now = hasher(display);
        // The same hasher is used throughout, so a remembered value that was not renewed would
        // differ from the one worked out from nothing. The check after it makes sure that the
        // change altered the hash at all.
        EXPECT_EQ(now, displayHash(display)) << "change " << i;
        EXPECT_NE(now, before) << "change " << i;
        before = now;
    }
    // A pixel drawn while the text screen is shown is not part of what is seen.
    pixels.setPixel(0, 0, 1);
    EXPECT_EQ(hasher(Display{text, pixels, false}), before);
}

}  // namespace
}  // namespace tovalind::recording
