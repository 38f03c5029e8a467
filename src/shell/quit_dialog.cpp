#include "shell/menus.h"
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
    printAt(g.m, 21, 3, "Spillet er nu afsluttet. Tak for denne gang.");
    throw ProgramEnd{ProgramEnd::Reason::Finished};
}

}  // namespace tovalind
