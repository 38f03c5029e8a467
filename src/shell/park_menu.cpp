#include "games/horse_race.h"
#include "games/mini_roulette.h"
#include "games/tip3.h"
#include "shell/menus.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

constexpr PlacedText kMenuTexts[] = {
    {5, 3, "Du kan vælge mellem disse:"},     {10, 25, "1. Tip 3 rigtige"},    {11, 25, "2. Roulette"},
    {12, 25, "3. Galopbanen (Entre kr. 25)"}, {15, 25, "9. Ud af spille-hal"},
};

}  // namespace

Key waitForMenuDigit(Game& g, std::string_view digits) {
    for (;;) {
        const Key key = g.m.waitKey();
        if (key < 128 && digits.find(static_cast<char>(key)) != std::string_view::npos) return key;
    }
}

Next amusementParkMenu(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Velkommen på Bakken "_codes, s.playerName[p]);
    // The fixed texts are stamped after the greeting, as they were printed after it.
    static const Stamp texts(printTexts<kMenuTexts>);
    texts.drawOn(g.m.screen());
    if (s.cash[p] < 100.0f) {
        printAt(g.m, 18, 3, "Man skal have mindst kr. 100 i kontanter for at tage på bakken"_codes);
        printAt(g.m, 19, 3, "Så du har hævet kr. 250 i en automat."_codes);
        s.bankBalance[p] -= 250.0f;
        s.cash[p] += 250.0f;
    }
    // Every way out of the park ends the turn, leaving without playing too.
    switch (waitForMenuDigit(g, "1239")) {
        case U'1':
            tip3(g);
            waitEnterSpace(g.m);
            break;
        case U'2': {
            float cash = s.cash[p];
            miniRoulette(g, cash);
            s.cash[p] = cash;
            break;
        }
        case U'3': {
            float cash = s.cash[p];
            horseRace(g, cash);
            // The entrance is paid on the way out, whether or not a bet was placed.
            s.cash[p] = cash - 25.0f;
            break;
        }
        default:
            break;
    }
    return Next::TurnEnd;
}

}  // namespace tovalind
