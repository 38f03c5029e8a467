/*
 * Greets the current player, offers a choice of places by digit and runs the visit chosen.
 * Whatever is picked, even going straight home, the turn is over afterwards.
 */
#include "places/ads_office.h"
#include "places/illegal_district.h"
#include "places/insurance_company.h"
#include "shell/bookkeeping.h"
#include "shell/menus.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

constexpr PlacedText kMenuTexts[] = {
    {5, 3, "Du kan vælge mellem disse:"},
    {8, 25, "1. Tag til Christiania"},
    {9, 25, "2. Besøge dit forsikringsselskab"},
    {10, 25, "3. Indrykke annonce i Den Gule Avis"},
    {11, 25, "9. Tage hjem igen"},
    {18, 6, "Bemærk. Skulle nogle af disse transaktioner være ulovlige"},
    {19, 6, "tæller evt. værdier IKKE med i det samlede regnskab"},
};

}  // namespace

Next miscMenu(Game& g) {
    GameState& s = g.s;
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Kære "_codes, s.playerName[s.current()]);
    // The fixed texts are stamped after the greeting, as they were printed after it.
    static const Stamp texts(printTexts<kMenuTexts>);
    // The stamp is built once, on the first call, and reused for every player, so the name has to
    // be printed apart from it.
    texts.drawOn(g.m.screen());
    // waitForMenuDigit returns nothing but one of these four digits, so the default case means 9.
    switch (waitForMenuDigit(g, "1239")) {
        case U'1':
            visitIllegalDistrict(g);
            waitEnterSpace(g.m);
            break;
        case U'2':
            visitInsuranceCompany(g);
            // Of the three visits only this one is followed by a new budget, worked out before the
            // wait for the key.
            recomputeBudget(g);
            waitEnterSpace(g.m);
            break;
        case U'3':
            visitAdsOffice(g);
            waitEnterSpace(g.m);
            break;
        default:
            break;
    }
    return Next::TurnEnd;
}

}  // namespace tovalind
