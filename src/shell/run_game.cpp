#include "shell/run_game.h"

#include <exception>

#include "shell/error_trap.h"
#include "shell/startup.h"
#include "shell/turn_cycle.h"

namespace tovalind {
namespace {

// The old interpreter's number for a failure it could not name.
constexpr int kInternalError = 51;

ProgramEnd errorScreen(Game& g, const ProgramEnd& error) {
    try {
        showErrorScreen(g, error.errorCode, error.location);
    } catch (const ProgramEnd& end) {
        // The device went away or the script ran out while the error screen waited.
        if (end.reason == ProgramEnd::Reason::DeviceGone) return end;
    }
    return error;
}

}  // namespace

ProgramEnd runGame(Machine& m) {
    Game g(m);
    return runGame(g);
}

ProgramEnd runGame(Game& g) {
    try {
        startUp(g);
        runTurnCycle(g);
    } catch (const ProgramEnd& end) {
        if (end.reason == ProgramEnd::Reason::Error) return errorScreen(g, end);
        return end;
    } catch (const std::exception&) {
        return errorScreen(g, ProgramEnd{ProgramEnd::Reason::Error, kInternalError, 0});
    }
}

}  // namespace tovalind
