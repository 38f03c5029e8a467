/*
 * Shows the two failure messages and turns a failure into a thrown ProgramEnd. raiseError draws
 * nothing itself: runGame catches what it throws and then calls showErrorScreen with the same code
 * and location.
 */
#include "shell/error_trap.h"

#include <string>

#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"
#include "ui/program_end.h"
#include "ui/sound.h"

namespace tovalind {

void showNoSavedGame(Game& g) {
    g.m.screen().locate(23, 1);
    sirenSweep(g.m, g.s.sirenOn);
    std::string text = "Der findes ikke noget gemt spil ...";
    // The 35 characters are padded with blanks to 72, so older text on that stretch of row 23 is
    // overwritten.
    text.resize(72, ' ');
    printAt(g.m, 23, 1, text);
    g.m.pause(2.0);
}

void showErrorScreen(Game& g, int errorCode, int location) {
    sirenSweep(g.m, g.s.sirenOn);
    g.m.screen().clear();
    printAt(g.m, 1, 1, "Hardware error at offset F040:000C");
    g.m.screen().printLine("Error-code : " + plainNumber(static_cast<float>(errorCode)) + " " +
                           plainNumber(static_cast<float>(location)));
    g.m.pause(2.0);
    waitEnterSpace(g.m);
}

void raiseError(int errorCode, int location) {
    throw ProgramEnd{ProgramEnd::Reason::Error, errorCode, location};
}

}  // namespace tovalind
