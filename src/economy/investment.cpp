/*
 * Runs a visit to the investment company, where the player buys or sells shares or gold. Share
 * trades change the holding and cost copies passed in, while cash, gold and the reference price
 * are written straight to the game state, so a share trade is complete only when the copies are
 * written back. Each trade quotes its price and asks J/N before money or holdings change, and a
 * refusal leaves both as they were. The share trades wait for the closing key themselves; the gold
 * trades return and visitInvestment waits for them.
 */
#include "economy/investment.h"

#include <cmath>
#include <string>
#include <string_view>

#include "economy/counter.h"
#include "economy/share_table.h"
#include "shell/menus.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

void shareScreen(Game& g, ScreenCodes title, const PerCompany& holding, const PerCompany& cost) {
    // The title's row is not the table's, so the table's page may be drawn before it.
    drawShareTablePage(g.m);
    printAt(g.m, 2, 30, title);
    showShareRows(g, holding, cost);
}

// Company numbers are rounded to the nearest once they are within 1-10.
int askCompany(Game& g, ScreenCodes question) {
    // The range is tested before rounding: 2.4 gives 2 and 2.5 gives 3, but 0.7 and 10.4 are asked
    // again. The result therefore lies in 1 to 10 and can index the arrays kept by company.
    for (;;) {
        const float n = askNumberAt(g.m, 19, 2, question);
        if (n >= 1.0f && n <= 10.0f) return static_cast<int>(std::round(n));
    }
}

// Whole units of 1000 kroner nominal, 1 to 10000.
float askUnits(Game& g, ScreenCodes question, bool blankRow20) {
    for (;;) {
        if (blankRow20) blankSpan(g.m, 20, 2, kColumns - 2);
        const float q = askNumberAt(g.m, 19, 2, question);
        if (q >= 1.0f && q <= 10000.0f && q == std::floor(q)) return q;
    }
}

void buyShares(Game& g, PerCompany& holding, PerCompany& cost) {
    GameState& s = g.s;
    const int p = g.player();
    shareScreen(g, "K ø b   a f   a k t i e r"_codes, holding, cost);
    const int n = askCompany(g, "I hvilket selskab vil du købe aktier. Indtast nr "_codes);
    printAt(g.m, n + 7, 2, "-->"_codes);
    const float units = askUnits(g, "Hvor meget vil du nominelt købe (i 1000 kr.)"_codes, false);
    // A share price is in per cent of the nominal value, so 1000 kroner nominal costs ten times
    // the price: 5 units at 120 cost 6000.
    const float price = 10.0f * units * s.sharePrice[n];
    printAt(g.m, 20, 2, "Det koster kr. "_codes, plainChars(price));
    printAt(g.m, 21, 2, "Er det i orden J/N "_codes);
    const bool yes = answeredYes(g);
    // Shares may be paid from a positive bank balance too; a debt adds nothing.
    const float money = s.cash[p] + (s.bankBalance[p] > 0.0f ? s.bankBalance[p] : 0.0f);
    if (!yes) {
        printAt(g.m, 21, 2, "Ok. Så stopper vi købet når du ikke kan bestemme dig"_codes);
    } else if (price > money) {
        printAt(g.m, 21, 2, "Du havde jo ikke pengene. Købet annulleres hermed"_codes);
    } else {
        // With 2000 in cash and 5000 in the bank, a price of 6000 gets this far and leaves cash at
        // -4000.
        printAt(g.m, 21, 2, "Så er aktiekøbet registreret og pengene betalt  "_codes);
        holding[n] += 1000.0f * units;
        cost[n] += price;
        // Cash may go below 0 here; the end of the turn takes the rest from the bank.
        s.cash[p] -= price;
        // Kept per company, not per player, so one player's trade resets it for everyone.
        s.referencePrice[n] = s.sharePrice[n];
        showShareTable(g, holding, cost);
    }
    waitEnterSpace(g.m);
    // Reseeded after the key wait, so the moment of the key press counts, also when the purchase
    // was called off.
    g.m.reseedFromClock();
}

void sellShares(Game& g, PerCompany& holding, PerCompany& cost) {
    GameState& s = g.s;
    const int p = g.player();
    shareScreen(g, "S a l g   a f   a k t i e r"_codes, holding, cost);
    const int n = askCompany(g, "I hvilket selskab vil du sælge aktier. Indtast nr "_codes);
    // An empty holding ends the visit here, with its own wait because the one at the end is not
    // reached.
    if (holding[n] <= 0.0f) {
        printAt(g.m, 20, 2, "Du har ingen aktier i "_codes, kCompanyTable[n].name);
        waitEnterSpace(g.m);
        return;
    }
    const float units = askUnits(g, "Hvor meget vil du nominelt sælge (i 1000 kr.)"_codes, true);
    const float proceeds = 10.0f * units * s.sharePrice[n];
    printAt(g.m, 20, 2, "Det giver kr. "_codes, plainChars(proceeds), " som vil blive udbetalt. "_codes);
    printAt(g.m, 21, 2, "Er det i orden J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 21, 2, "Ok. Så stopper vi salget når du ikke kan bestemme dig"_codes);
    } else if (1000.0f * units > holding[n]) {
        // The holding is looked at only once the player has said yes.
        printAt(g.m, 21, 2, "Du kan ikke sælge noget du ikke har, svindler"_codes);
    } else {
        printAt(g.m, 21, 2, "Så er salget i orden - pengene er udbetalt kontant"_codes);
        // Shares bought for 6000 and sold in part for 4000 leave a cost of 2000; a further part
        // sold for 4000 leaves -2000.
        holding[n] -= 1000.0f * units;
        // A book value: selling at a profit can take it below 0.
        cost[n] -= proceeds;
        s.cash[p] += proceeds;
        s.referencePrice[n] = s.sharePrice[n];
        // Once the last share is gone the remainder is dropped, so the next purchase starts from a
        // cost of 0.
        if (holding[n] == 0.0f) cost[n] = 0.0f;
        showShareTable(g, holding, cost);
    }
    waitEnterSpace(g.m);
}

void goldScreen(Game& g, ScreenCodes title) {
    drawScreenFrame(g.m);
    printAt(g.m, 2, 30, title);
    printAt(g.m, 4, 3, "Guldprisen er p.t."_codes, plainChars(g.s.goldPrice), "kr. pr. gram."_codes);
}

void showGoldHolding(Game& g) {
    const int p = g.player();
    printAt(g.m, 6, 3, "Din guldbeholdning er på"_codes, plainChars(g.s.goldGrams[p]),
            "gram, købspris kr."_codes, plainChars(g.s.goldCost[p]));
}

// Grams may be fractional; none is a polite goodbye.
float askGrams(Game& g, ScreenCodes question) {
    // A negative number is asked again; 0 is passed back, and both callers end the trade on it.
    for (;;) {
        printAtSameLine(g.m, 8, 3, question);
        const float grams = askNumberAt(g.m, 8, 47, ""_codes);
        if (grams >= 0.0f) return grams;
    }
}

constexpr ScreenCodes kAsYouLike = "OK. Det må du da også selv om."_codes;

void buyGold(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    goldScreen(g, "K ø b   a f   g u l d"_codes);
    // The rebate needs an empty holding and a month before 3. From month 3 on, an empty holding
    // gets the plain message and the full price.
    const bool rebate = s.goldGrams[p] == 0.0f && s.month < 3.0f;
    if (rebate) {
        printAt(g.m, 6, 3, "Da du ikke har noget guld i forvejen, for du 1 % rabat"_codes);
    } else if (s.goldGrams[p] != 0.0f) {
        showGoldHolding(g);
    } else {
        printAt(g.m, 6, 3, "Du har intet guld i forvejen."_codes);
    }
    const float grams = askGrams(g, "Hvor mange gram vil du købe, min gode ven "_codes);
    if (grams == 0.0f) {
        printAt(g.m, 10, 3, kAsYouLike);
        return;
    }
    float price = grams * s.goldPrice;
    // Rounded down only with the rebate: 10 grams at 155 come to 1550, less 1 % 1534.5, so 1534.
    // Without it the price keeps its fraction.
    if (rebate) price = std::floor(0.99f * price);
    printAt(g.m, 10, 3, "Det koster ialt kr."_codes, plainChars(price));
    printAt(g.m, 10, 35, "Er det i orden J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 12, 3, kAsYouLike);
        return;
    }
    printAt(g.m, 13, 3, "Vi handler kun, hvis du har kontanter.."_codes);
    g.m.pause(2.0);
    // Cash alone counts here, while buyShares also reckons with a positive bank balance, so buying
    // gold does not take cash below 0.
    if (price > s.cash[p]) {
        printAt(g.m, 15, 3, "Fy ha da. Du har jo ikke penge nok. "_codes);
        printAt(g.m, 17, 3, "Se hellere at komme ud herfra."_codes);
        return;
    }
    printAt(g.m, 15, 3, "Så er handelen gået i orden - tak for denne gang."_codes);
    s.cash[p] -= price;
    s.goldGrams[p] += grams;
    s.goldCost[p] += price;
}

void sellGold(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    goldScreen(g, "S a l g   a f   g u l d"_codes);
    if (s.goldGrams[p] == 0.0f) {
        printAt(g.m, 6, 3, "Du har ikke noget guld at sælge, kære ven"_codes);
        return;
    }
    showGoldHolding(g);
    const float grams = askGrams(g, "Hvor mange gram vil du sælge, min gode ven "_codes);
    if (grams == 0.0f) {
        printAt(g.m, 10, 3, kAsYouLike);
        return;
    }
    if (grams > s.goldGrams[p]) {
        printAt(g.m, 10, 3, "Ja. Det kunne være helt fint, ikke !"_codes);
        printAt(g.m, 12, 3, "Du kan jo ikke sælge mere end du har"_codes);
        return;
    }
    const float value = grams * s.goldPrice;
    printAt(g.m, 10, 3, "Det giver dig en pris på kr."_codes, plainChars(value));
    printAt(g.m, 11, 3, "Herfra trækkes 2 % i administrationsomkostninger."_codes);
    printAt(g.m, 12, 3, "Er det i orden J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 12, 3, kAsYouLike);
        return;
    }
    // Five grams at 155 are worth 775; less 2 % that is 759.5, paid out as 759. The amount quoted
    // to the player is the value before the deduction.
    const float payment = std::floor(0.98f * value);
    printAt(g.m, 15, 3, "Så er salget i orden - tak for denne gang."_codes);
    s.cash[p] += payment;
    s.goldGrams[p] -= grams;
    // The net payment comes off the book value, which a good sale can take below 0; selling the
    // last gram clears it.
    s.goldCost[p] -= payment;
    if (s.goldGrams[p] == 0.0f) s.goldCost[p] = 0.0f;
}

constexpr PlacedText kMenuTexts[] = {
    {10, 25, "1. Købe aktier"}, {11, 25, "2. Sælge aktier"}, {12, 25, "3. Købe guld"},
    {13, 25, "4. Sælge guld"},  {16, 25, "9. Gå igen"},
};

}  // namespace

void visitInvestment(Game& g, PerCompany& holdingCopy, PerCompany& costCopy) {
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Kære "_codes, g.s.playerName[g.player()],
            " du kan gøre dette i investeringsselskabet"_codes);
    // Stamped after the greeting, as the texts were printed after it.
    static const Stamp menu(printTexts<kMenuTexts>);
    menu.drawOn(g.m.screen());
    switch (waitForMenuDigit(g, "12349")) {
        case U'1':
            buyShares(g, holdingCopy, costCopy);
            break;
        case U'2':
            sellShares(g, holdingCopy, costCopy);
            break;
        case U'3':
            buyGold(g);
            waitEnterSpace(g.m);
            break;
        case U'4':
            sellGold(g);
            waitEnterSpace(g.m);
            break;
        // Leaving with 9 skips the wait and books nothing.
        default:
            break;
    }
}

}  // namespace tovalind
