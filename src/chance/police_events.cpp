// Illegal goods meet the police, or a buyer.
#include <cmath>
#include <string>

#include "chance/events.h"
#include "ui/format.h"
#include "ui/keys.h"

namespace tovalind {

// The grams held decide the scene: without any, a friend asks and nothing changes. With some, one
// draw settles it: up to 0.5 the player drives on, above it the goods go, with a fine and skipped
// turns.
void stimulantsAndTrafficPolice(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    if (s.amphetamineGrams[p] <= 0.0f) {
        say(g, 4, "En af dine venner spørger dig, om du ikke kan skaffe noget"_codes);
        say(g, 5, "stimulerende - jeg vil give en god pris "_codes);
        g.m.pause(1.0);
        say(g, 7, "Jo, siger du. Det skal jeg tænke meget over ..."_codes);
        return;
    }
    say(g, 4, "Du er blevet stoppet af færdselspolitiet ..."_codes);
    g.m.pause(2.0);
    say(g, 6, "Nå, tænker du, der er jo ikke noget galt"_codes);
    g.m.pause(2.0);
    if (g.rnd() <= 0.5f) {
        say(g, 8, "Så efter at have vist dit kørekort, er du på farten igen"_codes);
        return;
    }
    say(g, 8, "Men. Du bliver hevet ud af din bil og politiet finder "_codes);
    say(g, 9, plainChars(s.amphetamineGrams[p]), "gram amfetamin. Hovsa, siger de. Det konfiskerer"_codes);
    say(g, 10, "vi og du må sidde inde i 5 omgange"_codes);
    g.m.pause(2.0);
    say(g, 12, "Yderligere får du en bøde på kr. 2000"_codes);
    // The fine is taken without looking at the balance, so 500 in the bank becomes a debt of 1500.
    s.bankBalance[p] -= 2000.0f;
    // Set, not added: whatever turns were still to be skipped are replaced by 5.
    s.skipTurns[p] = 5.0f;
    // Grams and cost are cleared together, and only after the message above has printed the grams.
    s.amphetamineGrams[p] = 0.0f;
    s.amphetamineCost[p] = 0.0f;
}

namespace {

// Reached from pistolForAFriend, which has already checked that the player holds pistols. A second
// draw decides here, and this time the high half lets the player off.
void policeSearch(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "Politiet har rensaget dit hjem - en anonym havde givet et tip"_codes);
    g.m.pause(2.0);
    say(g, 6, "Nå, tænker du, de finder nok ikke mine pistoler ...."_codes);
    g.m.pause(2.0);
    if (g.rnd() > 0.5f) {
        say(g, 8, "Ganske rigtigt. Du slap denne gang"_codes);
        return;
    }
    say(g, 8, "En stemme siger: Hov, her ligger jo noget ulovligt."_codes);
    say(g, 9, "Det bliver konfiskeret med det samme."_codes);
    g.m.pause(2.0);
    say(g, 10, "Det er lige til en bøde på 2000 kr samt hæfte i 4 omgange."_codes);
    s.bankBalance[p] -= 2000.0f;
    s.skipTurns[p] = 4.0f;
    s.pistolCount[p] = 0.0f;
    s.pistolCost[p] = 0.0f;
}

void pistolBuyer(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "En af dine venner spørger dig, om du ikke kan skaffe en pistol."_codes);
    say(g, 5, "Jeg har nemlig en temmelig støjende nabo. Ham vil jeg gerne af med."_codes);
    g.m.pause(2.0);
    say(g, 7, "Du siger, at du netop har noget, som han kan bruge."_codes);
    g.m.pause(2.0);
    // The offer starts at 103 percent of what the whole stock cost, whatever the number of
    // pistols; a cost of 3333 at 110 percent gives 3666.3, cut to 3666.
    const float percent = 103.0f + g.draw(40.0f);
    const float offer = std::floor(percent * s.pistolCost[p] / 100.0f);
    say(g, 9, "Vennen siger, at han vil give"_codes, plainChars(offer),
        " for det hele. Vil du sælge J/N"_codes);
    float mode = 0.0f;
    readChoiceKey(g.m, mode, s.answer);
    g.m.pause(2.0);
    // Only an answer of J sells; with any other the pistols, their cost and the cash stay as they
    // are.
    if (s.answer == "J") {
        say(g, 11, "OK. Det er så i orden. Tak for købet."_codes);
        s.pistolCount[p] = 0.0f;
        s.pistolCost[p] = 0.0f;
        s.cash[p] += offer;
    } else {
        say(g, 11, "Ja. Så er du ikke min ven mere ..."_codes);
    }
}

}  // namespace

void pistolForAFriend(Game& g, EventCall&) {
    GameState& s = g.s;
    if (s.pistolCount[s.current()] <= 0.0f) {
        say(g, 4, "En af dine venner spørger dig, om du ikke kan skaffe en pistol."_codes);
        say(g, 5,
            std::string("Jeg har nemlig en temmelig støjende ") +
                (g.rnd() > 0.5f ? "nabo, som jeg gerne vil af med" : "svigermor, som skal forskrækkes."));
        g.m.pause(2.0);
        say(g, 7, "Du siger, at du vil tænke over sagen et lille stykke tid"_codes);
        return;
    }
    // One draw chooses between the search and the buyer, so losing the pistols to the police takes
    // a draw above 0.5 here and one of 0.5 or less in policeSearch.
    if (g.rnd() > 0.5f) {
        policeSearch(g);
    } else {
        pistolBuyer(g);
    }
}

}  // namespace tovalind
