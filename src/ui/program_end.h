// The one way out of the game: every end of the program unwinds to main as a ProgramEnd.
#pragma once

namespace tovalind {

struct ProgramEnd {
    enum class Reason {
        Finished,    // the quit dialog, the end of the year, or a session script that ran out
        Error,       // a run-time error: main shows the error screen first
        DeviceGone,  // the terminal or window went away
    };
    Reason reason = Reason::Finished;
    int errorCode = 0;
    int location = 0;
};

}  // namespace tovalind
