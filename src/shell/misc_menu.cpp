#include "places/ads_office.h"
#include "shell/menus.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {

Next miscMenu(Game& g) {
    GameState& s = g.s;
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Kære " + s.playerName[s.current()]);
    printAt(g.m, 5, 3, "Du kan vælge mellem disse:");
    printAt(g.m, 8, 25, "1. Tag til Christiania");
    printAt(g.m, 9, 25, "2. Besøge dit forsikringsselskab");
    printAt(g.m, 10, 25, "3. Indrykke annonce i Den Gule Avis");
    printAt(g.m, 11, 25, "9. Tage hjem igen");
    printAt(g.m, 18, 6, "Bemærk. Skulle nogle af disse transaktioner være ulovlige");
    printAt(g.m, 19, 6, "tæller evt. værdier IKKE med i det samlede regnskab");
    if (waitForMenuDigit(g, "39") == U'3') {
        visitAdsOffice(g);
        waitEnterSpace(g.m);
    }
    return Next::TurnEnd;
}

}  // namespace tovalind
