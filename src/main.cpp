// tovalind: starts the game in the terminal or a window, or headless from a session script; records
// a game, plays a recording back, or lets the computer play itself.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "autoplay/autoplay.h"
#include "shell/run_game.h"
#include "shell/save_file.h"
#include "shell/saved_game_format.h"
#include "ui/headless/headless_platform.h"
#include "ui/recording/recording_platform.h"
#include "ui/recording/replay_platform.h"
#include "ui/recording/scratch_directory.h"
#include "ui/terminal/terminal_platform.h"
#include "ui/window/window_platform.h"

namespace {

constexpr const char* kUsage =
    "Brug: tovalind [TILVALG]\n"
    "Et økonomisk livs-spil for 1-3 spillere ved ét tastatur.\n"
    "\n"
    "  --window        spil i et vindue med den gamle skærms udseende og rigtige toner\n"
    "  --headless --script FIL [--screens UD]\n"
    "                  spil uden skærm efter en sessions-fil; skærmbillederne skrives til UD\n"
    "  --pngs MAPPE    (med --headless) hvert billede af grafik-skærmen som PNG i MAPPE\n"
    "  --record FIL    optag spillet (taster og ur) i FIL, med enhver skærm\n"
    "  --replay FIL [--speed N]\n"
    "                  afspil en optagelse i optaget tempo eller N gange hurtigere (Escape\n"
    "                  stopper); med --headless med det samme\n"
    "  --headless --autoplay N [--players P] [--seed S]\n"
    "                  lad computeren spille N hele spil med tilfældige taster og kontrollér\n"
    "                  spillets regler efter hver tast\n"
    "  --help          vis denne hjælp\n"
    "  --version       vis versionen\n";

// Exit status of a replay that does not fit the game.
constexpr int kDiverged = 3;

// What the command line asked for. An empty string or an empty optional means the option was not
// given, so a file name typed as "" counts as absent, while a number typed as 0 is still seen and
// can be refused.
struct Options {
    bool headless = false;
    bool window = false;
    std::string script;
    std::string screens;
    std::string pngs;
    std::string record;
    std::string replay;
    std::optional<double> speed;
    std::optional<long long> autoplay;
    std::optional<long long> players;
    std::optional<unsigned long long> seed;
};

// Returns the exit status for a wrong command line, so that a caller can print the message and
// give up in one return statement.
int usageError(const std::string& message) {
    std::cerr << "tovalind: " << message << "\n"
              << "Prøv 'tovalind --help'.\n";
    return 2;
}

// Accepts the text only when the whole of it is one number that fits T: "12x" fails because the
// parsing stops before the end, and a value out of range fails through ec. from_chars skips no
// leading blanks and takes no plus sign, and for an unsigned T no minus sign either.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Reads the bytes unchanged, without translating line ends. None means the file could not be
// opened; an empty file gives an empty string.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The recorder or the replay around a front end, and what they say when the game is over.
class Wrapping {
public:
    // Opens the files before any device is taken over, so a refusal is readable; false with the
    // exit status in failure() when a file cannot be had.
    bool prepare(const Options& options) {
        using namespace tovalind::recording;
        // Stays empty without --replay, which is how attach() later knows whether to build a
        // replay.
        replayName_ = options.replay;
        if (!options.record.empty()) {
            // An existing file of that name is emptied here, before the game has started.
            file_.open(options.record, std::ios::binary | std::ios::trunc);
            if (!file_) return fail(usageError("kan ikke skrive " + options.record));
            recording_ = true;
            // A continued game reads the saved game, so the recording carries it.
            std::string saved;
            // With any other result savedGame_ stays empty, and the recording is told of an empty
            // saved game.
            if (tovalind::SaveFile{}.read(saved, tovalind::kMaxSavedGameBytes) ==
                tovalind::SaveFile::ReadResult::Read) {
                savedGame_ = std::move(saved);
            }
        } else if (!options.replay.empty()) {
            auto text = readFile(options.replay);
            if (!text) return fail(usageError("kan ikke læse " + options.replay));
            // The text is checked while it is still local and moved to text_ only afterwards, so
            // attach() gets nothing but a recording that passed.
            try {
                Reader::validate(*text);
            } catch (const FormatError& error) {
                std::cerr << "tovalind: " << options.replay << ": " << error.what() << "\n";
                return fail(2);
            }
            text_ = std::move(*text);
        }
        return true;
    }

    // The platform the game plays on: the device itself, or the recorder or the replay around it.
    tovalind::Platform& attach(tovalind::Platform& device, std::string_view frontEnd, double speed) {
        using namespace tovalind::recording;
        // At most one of the two branches applies, as checkOptions() refuses --record together
        // with --replay. The returned reference may point at an object this class owns, so the
        // Wrapping must outlive the Machine that uses it.
        if (recording_) {
            recorder_ = std::make_unique<RecordingPlatform>(device, file_, frontEnd);
            recorder_->noteSavedGame(savedGame_);
            return *recorder_;
        }
        if (!replayName_.empty()) {
            // Moving text_ away leaves nothing for a second replay, so attach() is to be called
            // once.
            replay_ = std::make_unique<ReplayPlatform>(std::move(text_), &device, speed);
            // A replay plays in a directory of its own: it neither continues nor overwrites the
            // player's saved game, only the one the recording carries.
            scratch_ = std::make_unique<ScratchDirectory>("tovalind-replay");
            // Must come after the scratch directory is made, or the recording's saved game would
            // be written over the player's own.
            if (!replay_->savedGame().empty()) tovalind::SaveFile{}.write(replay_->savedGame());
            return *replay_;
        }
        return device;
    }

    int failure() const { return failure_; }

    // Ends the recording, or checks the replay's end; the exit status the program gives.
    int finish(const tovalind::ProgramEnd& end) {
        // The recorder has to write its ending before the file is closed, and closing flushes what
        // is still buffered, so the stream's state can be judged only after both.
        if (recorder_) {
            recorder_->finish(end);
            file_.close();
            // A full disk shows only here; the game itself went on undisturbed, but what was asked
            // for is not there.
            if (!file_) {
                report_ = "tovalind: the recording could not be written whole\n";
                return 1;
            }
        }
        if (replay_) {
            replay_->finish(end);
            // Divergence is tested first: a replay that left its recording gives status 3 even if
            // the viewer then stopped it or the game reached its end.
            if (replay_->divergence()) {
                report_ = "tovalind: " + replayName_ + ": the game no longer follows this recording\n  " +
                          *replay_->divergence() + "\n";
                return kDiverged;
            }
            // Stopping a replay on purpose is no failure, although the game itself did not finish.
            if (replay_->stoppedByViewer()) return 0;
        }
        return end.reason == tovalind::ProgramEnd::Reason::Finished ? 0 : 1;
    }

    // Said once the device is given back.
    void report() const { std::cerr << report_; }

private:
    // Keeps the status for failure() and returns false, so that prepare() can refuse in one
    // statement.
    bool fail(int status) {
        failure_ = status;
        return false;
    }

    std::string replayName_;
    std::string text_;
    bool recording_ = false;
    // Declared before recorder_ and therefore destroyed after it, since the recorder writes to
    // this stream.
    std::ofstream file_;
    std::unique_ptr<tovalind::recording::RecordingPlatform> recorder_;
    std::unique_ptr<tovalind::recording::ReplayPlatform> replay_;
    std::unique_ptr<tovalind::recording::ScratchDirectory> scratch_;
    std::string savedGame_;
    int failure_ = 0;
    // Filled by finish() and printed by report(), because the device may still hold the screen
    // when the fault is found.
    std::string report_;
};

// Sets up everything that can be refused before the game starts: the script, the screens file, the
// recording or replay, and the picture directory. The script stays empty when a replay supplies
// the keys.
int runHeadless(const Options& options) {
    tovalind::Script script;
    if (!options.script.empty()) {
        const auto text = readFile(options.script);
        if (!text) return usageError("kan ikke læse " + options.script);
        try {
            script = tovalind::Script::parse(*text);
        } catch (const tovalind::ScriptError& error) {
            std::cerr << "tovalind: " << options.script << ": " << error.what() << "\n";
            return 2;
        }
    }
    // Declared before the platform, which is handed a pointer to it, so that it lives longer. The
    // pointer stays null without --screens.
    std::ofstream screensFile;
    std::ostream* screens = nullptr;
    if (!options.screens.empty()) {
        screensFile.open(options.screens, std::ios::binary | std::ios::trunc);
        if (!screensFile) return usageError("kan ikke skrive " + options.screens);
        screens = &screensFile;
    }
    Wrapping wrapping;
    if (!wrapping.prepare(options)) return wrapping.failure();
    tovalind::HeadlessPlatform headless(std::move(script), screens);
    headless.keepScreens(false);
    if (!options.pngs.empty()) {
        // With an error code the call does not throw, and a directory that already exists is no
        // error. The test below decides by what is there afterwards, so a plain file of that name
        // is refused.
        std::error_code error;
        std::filesystem::create_directories(options.pngs, error);
        if (!std::filesystem::is_directory(options.pngs))
            return usageError("kan ikke oprette " + options.pngs);
        // A replay plays in a directory of its own; the pictures still go where they were asked.
        headless.writePngs(std::filesystem::absolute(options.pngs).string());
    }
    // The speed matters only to a replay, and --speed is refused with --headless, so it is fixed
    // here.
    tovalind::Machine machine(wrapping.attach(headless, "headless", 0.0));
    const tovalind::ProgramEnd end = tovalind::runGame(machine);
    const int status = wrapping.finish(end);
    machine.present();
    headless.finish();
    wrapping.report();
    return status;
}

// Plays on a front end with a real device; the device is given back before the program ends.
int runOnDevice(const Options& options, std::unique_ptr<tovalind::Platform> (*make)(),
                std::string_view frontEnd) {
    // Lives outside the try block, so its message can still be printed after the device is gone.
    Wrapping wrapping;
    if (!wrapping.prepare(options)) return wrapping.failure();
    int status = 1;
    // The device belongs to this block. Whether the game ends normally or throws, the device is
    // destroyed before anything is written to the error stream, and the message is not lost on a
    // screen the game still holds.
    try {
        auto device = make();
        tovalind::Machine machine(wrapping.attach(*device, frontEnd, options.speed.value_or(1.0)));
        const tovalind::ProgramEnd end = tovalind::runGame(machine);
        status = wrapping.finish(end);
        // The closing words stay in view.
        if (end.reason != tovalind::ProgramEnd::Reason::DeviceGone) machine.present();
    } catch (const std::exception& error) {
        std::cerr << "tovalind: " << error.what() << "\n";
        return 1;
    }
    wrapping.report();
    return status;
}

// Relies on checkOptions() having run: autoplay is then set, and players is 1 to 3 if given, so
// the narrowing to int loses nothing. Players not given are passed on as 0.
int runAutoplay(const Options& options) {
    tovalind::autoplay::Options run;
    run.games = *options.autoplay;
    run.players = static_cast<int>(options.players.value_or(0));
    run.seed = options.seed;
    run.record = options.record;
    return tovalind::autoplay::run(run, std::cout);
}

// Refuses what does not go together; none when the options make sense.
std::optional<int> checkOptions(const Options& o) {
    if (o.headless && o.window) return usageError("vælg enten --headless eller --window");
    if (!o.record.empty() && !o.replay.empty()) return usageError("vælg enten --record eller --replay");
    if (!o.script.empty() && !o.replay.empty()) return usageError("vælg enten --script eller --replay");
    if (o.speed && o.replay.empty()) return usageError("--speed hører til --replay");
    if (o.speed && o.headless)
        return usageError("--headless afspiller med det samme; --speed hører til skærmen");
    // Written as a negated range so that "nan", which from_chars accepts, is refused too: every
    // comparison with it is false.
    if (o.speed && !(*o.speed > 0.0 && *o.speed <= 1000.0)) return usageError("--speed kræver et tal over 0");
    if ((o.players || o.seed) && !o.autoplay) return usageError("--players og --seed hører til --autoplay");
    // Autoplay is judged wholly in this block and returns from it, since the rule below that
    // --headless needs a script or a replay does not hold for it.
    if (o.autoplay) {
        if (!o.headless) return usageError("--autoplay kræver --headless");
        if (*o.autoplay < 1) return usageError("--autoplay kræver et antal spil, mindst 1");
        if (!o.script.empty() || !o.replay.empty() || !o.screens.empty() || !o.pngs.empty())
            return usageError(
                "--autoplay spiller selv; --script, --replay, --screens og --pngs hører ikke til");
        if (o.players && (*o.players < 1 || *o.players > 3))
            return usageError("--players kræver 1, 2 eller 3");
        // One recording file holds one game, so --autoplay 2 with --record is refused.
        if (!o.record.empty() && *o.autoplay != 1)
            return usageError("--record med --autoplay optager ét spil");
        return std::nullopt;
    }
    if (o.headless && o.script.empty() && o.replay.empty())
        return usageError("--headless kræver --script FIL, --replay FIL eller --autoplay N");
    // --record is left out here because it works with every front end.
    if (!o.headless && (!o.script.empty() || !o.screens.empty() || !o.pngs.empty()))
        return usageError("--script, --screens og --pngs hører til --headless");
    return std::nullopt;
}

}  // namespace

// Reads the arguments from left to right, then checks them together, then picks one way to run. An
// option given twice keeps its last value, and the first bad argument ends the program.
int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like, so "--script --headless" makes
        // "--headless" the file name. Stepping i keeps the loop from reading the value as an
        // option; it is false when no argument is left.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // T follows from the option's field, so the same code reads the speed as a double and the
        // seed as an unsigned number. The field is set only once the whole text has parsed.
        auto number = [&]<class T>(std::optional<T>& into) {
            std::string text;
            T parsed{};
            if (!value(text) || !parseNumber(text, parsed)) return false;
            into = parsed;
            return true;
        };
        // Answered at once, so whatever follows on the command line is not looked at.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tovalind " << TOVALIND_VERSION << "\n";
            return 0;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return usageError("--script kræver et filnavn");
        } else if (arg == "--screens") {
            if (!value(options.screens)) return usageError("--screens kræver et filnavn");
        } else if (arg == "--pngs") {
            if (!value(options.pngs)) return usageError("--pngs kræver en mappe");
        } else if (arg == "--record") {
            if (!value(options.record)) return usageError("--record kræver et filnavn");
        } else if (arg == "--replay") {
            if (!value(options.replay)) return usageError("--replay kræver et filnavn");
        } else if (arg == "--speed") {
            if (!number(options.speed)) return usageError("--speed kræver et tal");
        } else if (arg == "--autoplay") {
            if (!number(options.autoplay)) return usageError("--autoplay kræver et antal spil");
        } else if (arg == "--players") {
            if (!number(options.players)) return usageError("--players kræver 1, 2 eller 3");
        } else if (arg == "--seed") {
            if (!number(options.seed)) return usageError("--seed kræver et helt tal");
        } else {
            return usageError("ukendt tilvalg '" + std::string(arg) + "'");
        }
    }
    // Waits until all arguments are read, so the order in which options are typed does not matter.
    if (const auto refused = checkOptions(options)) return *refused;
    // Must be tested before headless: autoplay requires --headless, so both are set and
    // runHeadless() would otherwise start without any keys.
    if (options.autoplay) return runAutoplay(options);
    if (options.headless) return runHeadless(options);
    if (options.window) return runOnDevice(options, tovalind::makeWindowPlatform, "window");
    return runOnDevice(options, tovalind::makeTerminalPlatform, "terminal");
}
