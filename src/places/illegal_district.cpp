/*
 * Plays one trip as a chain of questions on a single screen, where a no or an unlucky draw prints
 * a parting line and returns. findSomebody decides whether there is anyone to talk to;
 * visitIllegalDistrict then asks for a topic and hands over to buy or sell, and sell passes one
 * kind of goods on to sellAll. Cash and goods change only at the end of a completed deal, so an
 * earlier return leaves them as they were. The person met inside is kept in lastPersonMet, which
 * singular reads to choose between "I" and "we" wordings.
 */
#include "places/illegal_district.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

// Upper limit on one purchase, in grams or pieces; askAmount puts the question again for anything
// above it.
constexpr float kMostBought = 100000.0f;

// Indexed directly by the person number 1 to 3 from findSomebody, so entry 0 only fills the place.
constexpr std::array<ScreenCodes, 4> kPersonQuestion = {
    ""_codes,
    "Der er en lusket fyr længere fremme. Vil du tale med ham"_codes,
    "Der står 2 bøsser længere fremme. Vil du tale med dem"_codes,
    "Der står en rocker længere fremme. Vil du tale med ham"_codes,
};

// What differs between selling amphetamine and selling pistols.
struct SellKind {
    std::string_view noneHeld;
    std::string_view unit;
    std::string_view pricePrompt;
    float factorSpread;  // the buyer's factor is 0.90 plus up to this many hundredths
    float tooDear;       // times the price paid
    int tooDearRow;
    std::string_view tooDearLine1;
    std::string_view tooDearLine2;
    int dealRow;
    std::string_view deal;
};

constexpr SellKind kAmphetamine = {
    "Du har jo ikke noget amfetamin. dit fjols",
    "gram amfetamin",
    "Hvad vil du sælge det for",
    70.0f,
    1.47f,
    15,
    "Er du alternativt begavet - det er alt for dyrt ...",
    "Skynd dig hellere hjem i en fart ",
    17,
    "Ok. It's a deal",
};

// The refusal and the deal can share row 16 because one sale prints at most one of them.
constexpr SellKind kPistols = {
    "Du har jo ikke nogle pistoler. dit fjols",
    "pistoler",
    "Hvad vil du sælge dem for",
    40.0f,
    1.5f,
    16,
    "Så meget for det ragelse !!!   Gå hjem",
    "",
    16,
    "Ok. Det er en aftale",
};

// Persons 1 and 3 are one man; the two men of person 2, and anybody before the first meeting,
// speak as "we".
bool singular(const GameState& s) {
    return s.lastPersonMet == 1.0f || s.lastPersonMet == 3.0f;
}

// Mode 0 asks for a yes or no. The key stays in the shared s.answer, and anything but "J" counts
// as no.
bool askYesNo(Game& g) {
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    return g.s.answer == "J";
}

// The mode carries the highest digit on offer. The first character of s.answer is turned into its
// number, so '3' gives 3.
int askDigit(Game& g, int highest) {
    float mode = static_cast<float>(highest);
    readChoiceKey(g.m, mode, g.s.answer);
    return g.s.answer[0] - '0';
}

// Asks at (row, 3) until the answer lies in [low, high]; 0 is let through when `zeroEnds`.
float askAmount(Game& g, int row, std::string_view prompt, float low, float high, bool zeroEnds) {
    for (;;) {
        g.m.screen().locate(row, 3);
        const float amount = inputNumber(g.m, prompt);
        // Tested before the range, since a buyer's lower limit of 1 would otherwise turn 0 down
        // and leave no way to back out.
        if (zeroEnds && amount == 0.0f) return amount;
        if (amount >= low && amount <= high) return amount;
        // Wipes the row so that the rejected answer does not stay visible behind the repeated
        // prompt.
        printAtSameLine(g.m, row, 3, blankCodes(70));
    }
}

// Inside or outside, true when somebody is there to talk to.
bool findSomebody(Game& g) {
    GameState& s = g.s;
    printAt(g.m, 2, 3, s.playerName[g.player()],
            ". Du tager ud på Christiania og går lidt rundt udenfor."_codes);
    g.m.pause(1.0);
    printAt(g.m, 3, 3, "Så kan du jo vælge at gå ind eller blive uden for området ..."_codes);
    g.m.pause(1.0);
    printAt(g.m, 4, 3, "Har du mod nok til at gå indenfor J/N"_codes);
    if (!askYesNo(g)) {
        printAt(g.m, 4, 3, "Vil du prøve at finde nogle at snakke med udenfor J/N"_codes);
        if (!askYesNo(g)) {
            printAt(g.m, 6, 3, "Hvad vil du så her. Gå dog hjem igen."_codes);
            return false;
        }
        // A draw above 0.5 means nobody is about. The walk outside does not set lastPersonMet, so
        // the wording later on follows the last person met inside.
        if (g.rnd() > 0.5f) {
            printAt(g.m, 6, 3, "Tja. Der er ikke nogle lige i øjeblikket, så du går hjem igen."_codes);
            return false;
        }
        printAtSameLine(g.m, 7, 3, "Du fandt en person udenfor,"_codes);
        return true;
    }
    // A draw of 0 becomes person 1 and a draw of 2 person 3, matching the entries of
    // kPersonQuestion.
    const int person = static_cast<int>(g.draw(3.0f)) + 1;
    // Recorded before the question, so it holds even when no talk comes of the meeting.
    s.lastPersonMet = static_cast<float>(person);
    printAt(g.m, 4, 3, kPersonQuestion[person], " J/N "_codes);
    const bool talk = askYesNo(g);
    g.m.pause(1.0);
    if (!talk) {
        printAt(g.m, 6, 3, "Nå. Så går du hjem igen."_codes);
        return false;
    }
    if (g.rnd() > 0.6f) {
        printAt(g.m, 6, 3,
                person == 2 ? "Desværre. De tænker kun på en ting, så du skynder dig væk ..."_codes
                            : "Kedeligt, men han vil ikke snakke med dig, så du går hjem igen"_codes);
        return false;
    }
    printAtSameLine(g.m, 7, 3, "Ok. Der er nu skabt kontakt,"_codes);
    return true;
}

void buy(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    const bool one = singular(s);
    printAt(g.m, 10, 3, "Nå, så du vil købe noget, "_codes, s.playerName[p]);
    g.m.pause(1.0);
    if (g.rnd() > 0.5f) {
        printAt(g.m, 12, 3,
                one ? "Det var synd. For jeg har ikke noget, men kom igen om et par dage"_codes
                    : "Det var synd. For vi har ikke noget, men kom igen om et par dage"_codes);
        return;
    }
    const bool amphetamine = g.draw(2.0f) == 0.0f;
    printAt(g.m, 11, 3,
            one ? "Aha. Du er kommet til den rette. Jeg har nemlig"_codes
                : "Aha. Du er kommet til de rette. Vi har nemlig"_codes);
    float price = 0.0f;
    if (amphetamine) {
        // Rounded down to a whole ten: a draw of 347 gives 467, then 46 tens, so 460 per gram.
        price = std::floor((120.0f + g.draw(500.0f)) / 10.0f) * 10.0f;
        printAt(g.m, 12, 3, "noget amfetamin til"_codes, plainNumber(price), "pr. gram"_codes);
    } else {
        price = std::floor((2000.0f + g.draw(3000.0f)) / 10.0f) * 10.0f;
        printAt(g.m, 12, 3, "nogle pistoler til"_codes, plainNumber(price), "stykket."_codes);
    }
    g.m.pause(1.0);
    printAt(g.m, 13, 3, "Speciel price for you ..."_codes);
    g.m.pause(1.0);
    printAt(g.m, 14, 3, "Vil du købe noget J/N"_codes);
    if (!askYesNo(g)) {
        printAt(g.m, 15, 3, "Ok. Du tager så hjem igen"_codes);
        return;
    }
    const float quantity =
        askAmount(g, 15, amphetamine ? "Hvor mange gram vil du købe" : "Hvor mange stk. vil du købe", 1.0f,
                  kMostBought, true);
    if (quantity == 0.0f) {
        printAt(g.m, 17, 3, "Ok. Det må du selv om. Du går hjem igen"_codes);
        return;
    }
    const float cost = quantity * price;
    printAt(g.m, 16, 3, "Det koster kr."_codes, plainNumber(cost), " Har du penge med .."_codes);
    g.m.pause(1.0);
    // A cost equal to the cash goes through and leaves the player with 0.
    if (cost > s.cash[p]) {
        printAt(g.m, 17, 3, "Er du ude på at snyde. Du har ikke så mange penge"_codes);
        printAt(g.m, 18, 3, "Skrid før hellere før du får en på frakken ..."_codes);
        return;
    }
    printAt(g.m, 17, 3, "OK. Vi handler. Her er varerne og jeg tager pengene"_codes);
    g.m.pause(1.0);
    printAt(g.m, 19, 3, "Farvel, min gode ven."_codes);
    if (amphetamine) {
        // Quantity and total paid grow together: 10 grams at 200 and later 5 at 300 are held as 15
        // grams costing 3500, the sum sellAll bases its offer on.
        s.amphetamineGrams[p] += quantity;
        s.amphetamineCost[p] += cost;
    } else {
        s.pistolCount[p] += quantity;
        s.pistolCost[p] += cost;
    }
    s.cash[p] -= cost;
}

// The whole holding of one kind goes for one price.
void sellAll(Game& g, const SellKind& kind, float& amount, float& cost) {
    // amount and cost refer to the player's own entries in the game state, so clearing them below
    // empties the holding.
    GameState& s = g.s;
    const int p = g.player();
    // sell has only made sure that one of the two kinds is held, so the one chosen may still be
    // empty.
    if (amount == 0.0f) {
        printAt(g.m, 13, 3, kind.noneHeld);
        return;
    }
    printAt(g.m, 13, 3, "OK. Du har" + plainNumber(amount) + std::string(kind.unit));
    // The price is for the whole lot, not per unit. Here 0 is no way out: it is asked again like
    // any figure below 1.
    const float asking = askAmount(g, 14, kind.pricePrompt, 1.0f, std::numeric_limits<float>::max(), false);
    // With a draw of 35 the factor is about 1.25, so goods that cost 1010 bring an offer of 1262.
    const float factor = 0.80f + (10.0f + g.draw(kind.factorSpread)) / 100.0f;
    const float offer = std::floor(cost * factor);
    // Measured against the total paid: amphetamine bought for 1000 is refused above 1470, and the
    // trip ends without a counter-offer.
    if (asking > kind.tooDear * cost) {
        printAt(g.m, kind.tooDearRow, 3, kind.tooDearLine1);
        if (!kind.tooDearLine2.empty()) printAt(g.m, kind.tooDearRow + 1, 3, kind.tooDearLine2);
        return;
    }
    float price = asking;
    // A player who asks less than the offer gets only what was asked. An equal or higher price
    // leads to the question below, where a yes pays the offer.
    if (offer > asking) {
        printAt(g.m, kind.dealRow, 3, kind.deal);
    } else {
        printAt(g.m, 15, 3, (singular(s) ? "Jeg vil give kr." : "Vi vil give kr.") + plainNumber(offer));
        printAt(g.m, 15, 32, " Er det OK  J/N"_codes);
        if (!askYesNo(g)) {
            printAt(g.m, 17, 3, "OK. Så skrid herfra, din svindler ..."_codes);
            return;
        }
        price = offer;
    }
    printAt(g.m, 19, 3, "Så er handelen i orden, og du skynder dig hjem"_codes);
    // Both are cleared together, so the next purchase starts a new total.
    amount = 0.0f;
    cost = 0.0f;
    s.cash[p] += price;
}

void sell(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 10, 3, "Nå, så du vil sælge noget, "_codes, s.playerName[p]);
    g.m.pause(1.0);
    if (g.rnd() > 0.5f) {
        printAt(g.m, 11, 3,
                singular(s) ? "Det bliver bare ikke til mig. Tror du jeg er åndsvag"
                            : "Det blive bare ikke til os, tror du vi er født i går");
        return;
    }
    if (s.amphetamineGrams[p] == 0.0f && s.pistolCount[p] == 0.0f) {
        printAt(g.m, 11, 3, "Du har jo ikke noget at sælge, fjols. Gå omgående hjem igen."_codes);
        return;
    }
    printAt(g.m, 11, 3, "Hvad er det så du vil sælge "_codes);
    printAt(g.m, 12, 3, "1.Amfetamin    2.Pistoler"_codes);
    g.m.pause(1.0);
    // Any digit but 1 is taken as pistols.
    if (askDigit(g, 2) == 1) {
        sellAll(g, kAmphetamine, s.amphetamineGrams[p], s.amphetamineCost[p]);
    } else {
        sellAll(g, kPistols, s.pistolCount[p], s.pistolCost[p]);
    }
}

}  // namespace

void visitIllegalDistrict(Game& g) {
    drawScreenFrame(g.m);
    // The parting words are already on the screen when this is false.
    if (!findSomebody(g)) return;
    g.m.pause(1.0);
    // Finishes the sentence findSomebody left open on row 7, so nothing may move the cursor in
    // between.
    g.m.screen().printLine(" hvad vil du så snakke om ?");
    printAt(g.m, 8, 31, "1.Vejret  2.Købe   3.Sælge"_codes);
    switch (askDigit(g, 3)) {
        case 1:
            printAt(g.m, 9, 3, "Man tager ikke til Christiania for at snakke om vejret, fjols"_codes);
            g.m.pause(1.0);
            printAt(g.m, 11, 3, "Derfor tager du hjem igen."_codes);
            return;
        case 2:
            buy(g);
            return;
        default:
            sell(g);
            return;
    }
}

}  // namespace tovalind
