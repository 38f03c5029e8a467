/*
 * Sells the current player a policy or cancels the one held, depending on whether insurancePremium
 * is zero. Either way the player is asked to sign: a no leaves premium and share price unchanged,
 * while a yes writes the premium and moves the insurer's share price, up for a new policy and down
 * for a cancelled one.
 */
#include "places/insurance_company.h"

#include "economy/share_price.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

constexpr int kInsurer = 5;

bool signs(Game& g) {
    printAt(g.m, 8, 3, "Bare skriv under her, J/N"_codes);
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    return g.s.answer == "J";
}

// The insurer's own shares move with every policy signed or cancelled.
float priceMove(Game& g) {
    return 1.0f + g.draw(7.0f);
}

// The quote is 143 times the month number plus a draw: month 3 and a draw of 12 give 441.
void offerPolicy(Game& g) {
    GameState& s = g.s;
    printAt(g.m, 5, 3, "Så du vil tegne en multi-forsikring"_codes);
    g.m.pause(1.0);
    // The later in the year, the dearer.
    const float premium = 143.0f * s.month + g.draw(30.0f);
    printAt(g.m, 6, 3, "Det koster kun"_codes, plainNumber(premium), "om måneden, men så"_codes);
    printAt(g.m, 7, 3, "er du også dækket for alt."_codes);
    if (!signs(g)) {
        printAt(g.m, 10, 3, "OK. Det må du selv om. Husk bare, at det "_codes);
        g.m.pause(1.0);
        printAt(g.m, 12, 3, "bliver dyrere efterhånden som tiden går."_codes);
        return;
    }
    printAt(g.m, 10, 3, "OK. Så er det i orden. "_codes);
    g.m.pause(1.0);
    printAt(g.m, 12, 3, "Dine månedlige udgifter er hermed ændret"_codes);
    // The amount quoted at signing is kept as the months pass; recomputeBudget adds it to the
    // monthly expenses when it next runs.
    s.insurancePremium[g.player()] = premium;
    setSharePrice(s, kInsurer, s.sharePrice[kInsurer] + priceMove(g));
}

void offerCancellation(Game& g) {
    GameState& s = g.s;
    printAt(g.m, 5, 3, "Så du vil opsige din multi-forsikring"_codes);
    g.m.pause(1.0);
    printAt(g.m, 7, 3, "Det er da også i orden. Men kom ikke og klag bagefter."_codes);
    if (!signs(g)) {
        printAt(g.m, 10, 3, "OK. Det er jo alligevel en god sikkerhed at have"_codes);
        printAt(g.m, 11, 3, "en Multi-forsikring."_codes);
        return;
    }
    printAt(g.m, 10, 3, "OK. Så er det i orden. Forsikringen er nu opsagt pr. dags dato."_codes);
    // Zero also marks that no policy is held, so the next visit offers a new one.
    s.insurancePremium[g.player()] = 0.0f;
    setSharePrice(s, kInsurer, s.sharePrice[kInsurer] - priceMove(g));
}

}  // namespace

void visitInsuranceCompany(Game& g) {
    drawScreenFrame(g.m);
    g.m.reseedFromClock();
    printAt(g.m, 3, 3, "Forsikringsselskabet Hånd-I-Lomme"_codes);
    g.m.pause(1.0);
    if (g.s.insurancePremium[g.player()] == 0.0f) {
        offerPolicy(g);
    } else {
        offerCancellation(g);
    }
}

}  // namespace tovalind
