// tovalind: starts the game in the terminal, or headless from a session script.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/run_game.h"
#include "ui/headless/headless_platform.h"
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
    "  --help          vis denne hjælp\n"
    "  --version       vis versionen\n";

struct Options {
    bool headless = false;
    bool window = false;
    std::string script;
    std::string screens;
    std::string pngs;
};

int usageError(const std::string& message) {
    std::cerr << "tovalind: " << message << "\n"
              << "Prøv 'tovalind --help'.\n";
    return 2;
}

int runHeadless(const Options& options) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) return usageError("kan ikke læse " + options.script);
    std::stringstream text;
    text << in.rdbuf();
    tovalind::Script script;
    try {
        script = tovalind::Script::parse(text.str());
    } catch (const tovalind::ScriptError& error) {
        std::cerr << "tovalind: " << options.script << ": " << error.what() << "\n";
        return 2;
    }
    std::ofstream screensFile;
    std::ostream* screens = nullptr;
    if (!options.screens.empty()) {
        screensFile.open(options.screens, std::ios::binary | std::ios::trunc);
        if (!screensFile) return usageError("kan ikke skrive " + options.screens);
        screens = &screensFile;
    }
    tovalind::HeadlessPlatform platform(std::move(script), screens);
    platform.keepScreens(false);
    if (!options.pngs.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.pngs, error);
        if (!std::filesystem::is_directory(options.pngs))
            return usageError("kan ikke oprette " + options.pngs);
        platform.writePngs(options.pngs);
    }
    tovalind::Machine machine(platform);
    const tovalind::ProgramEnd end = tovalind::runGame(machine);
    machine.present();
    platform.finish();
    return end.reason == tovalind::ProgramEnd::Reason::Finished ? 0 : 1;
}

// Plays on a front end with a real device; the device is given back before the program ends.
int runOnDevice(std::unique_ptr<tovalind::Platform> (*make)()) {
    tovalind::ProgramEnd end;
    try {
        auto platform = make();
        tovalind::Machine machine(*platform);
        end = tovalind::runGame(machine);
        // The closing words stay in view.
        if (end.reason != tovalind::ProgramEnd::Reason::DeviceGone) machine.present();
    } catch (const std::exception& error) {
        std::cerr << "tovalind: " << error.what() << "\n";
        return 1;
    }
    return end.reason == tovalind::ProgramEnd::Reason::Finished ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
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
        } else {
            return usageError("ukendt tilvalg '" + std::string(arg) + "'");
        }
    }
    if (options.headless && options.window) return usageError("vælg enten --headless eller --window");
    if (options.headless) {
        if (options.script.empty()) return usageError("--headless kræver --script FIL");
        return runHeadless(options);
    }
    if (!options.script.empty() || !options.screens.empty() || !options.pngs.empty())
        return usageError("--script, --screens og --pngs hører til --headless");
    if (options.window) return runOnDevice(tovalind::makeWindowPlatform);
    return runOnDevice(tovalind::makeTerminalPlatform);
}
