#include "shell/menus.h"
#include "shell/saved_game.h"
#include "ui/frames.h"
#include "ui/keys.h"
#include "ui/program_end.h"

namespace tovalind {

Next quitDialog(Game& g) {
    GameState& s = g.s;
    float mode = 0.0f;
    printAt(g.m, 19, 29, "Slut J/N");
    readChoiceKey(g.m, mode, s.answer);
    if (s.answer == "N") {
        printAtSameLine(g.m, 19, 29, std::string(10, ' '));
        return Next::TurnEnd;
    }
    printAtSameLine(g.m, 19, 29, std::string(11, ' '));
    printAt(g.m, 19, 29, "Gem spil J/N");
    readChoiceKey(g.m, mode, s.answer);
    if (s.answer == "N") {
        printAt(g.m, 21, 3, "Spillet er nu afsluttet. Tak for denne gang.");
        throw ProgramEnd{ProgramEnd::Reason::Finished};
    }
    if (saveGame(g)) {
        printAt(g.m, 21, 3, "Spillet er nu gemt til en senere lejlighed. Tak for denne gang.");
        throw ProgramEnd{ProgramEnd::Reason::Finished};
    }
    // Never report a save that is not on the disk; the same player plays on and may try again.
    printAt(g.m, 21, 3, "Spillet kunne ikke gemmes. Spillet fortsætter.");
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

}  // namespace tovalind
