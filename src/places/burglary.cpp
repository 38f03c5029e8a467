/*
 * Plays out a burglary at the current player's home: the phone call, the size of the loss, who
 * pays for it, and what it does to the insurance. A premium above zero means the player is insured
 * and pays nothing; otherwise the loss comes out of cash or the bank balance. The caller must have
 * raised burglaryCount beforehand, because the premium depends on whether this is the first or the
 * second burglary.
 */
#include "places/burglary.h"

#include <cmath>

#include "economy/share_price.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

constexpr int kInsurer = 5;

// A flat or the parents' home holds less worth stealing.
float damage(Game& g) {
    const GameState& s = g.s;
    float amount = 10000.0f + g.draw(6000.0f);
    const auto type = static_cast<std::size_t>(s.housingType[g.player()]);
    // A factor of 0 in kHousingTypes marks the homes with the smaller loss. There 13000 becomes
    // 7386.
    if (kHousingTypes[type].factor == 0.0f) amount = std::floor(amount / 1.76f);
    return amount;
}

void payForNewThings(Game& g, float amount) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 10, 3, "Og du var ikke forsikret !!!!!!!!"_codes);
    g.m.pause(2.0);
    printAt(g.m, 11, 3, "Man kan jo ikke leve uden fjernsyn og spiritus, så du gik"_codes);
    printAt(g.m, 12, 3, "omgående ud for at købe det."_codes);
    // The sum is not split between the two. With 9000 in cash and a loss of 12000, the bank
    // balance drops by the full 12000 and the cash stays; a loss equal to the cash is paid in
    // cash.
    if (amount > s.cash[p]) {
        printAt(g.m, 14, 3, "Pengene lånte du i banken (utroligt at de ville)"_codes);
        s.bankBalance[p] -= amount;
    } else {
        printAt(g.m, 14, 3, "Pengene havde du kontant."_codes);
        s.cash[p] -= amount;
    }
}

}  // namespace

void burglaryEvent(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Telefonen ringer. Hallo. Er det hos "_codes, s.playerName[p]);
    g.m.pause(2.0);
    printAt(g.m, 4, 3, "Det er politiet."_codes);
    g.m.pause(2.0);
    printAt(g.m, 5, 3, "Der har været indbrud hjemme hos dig .."_codes);
    g.m.pause(2.0);
    printAt(g.m, 6, 3, "Der blev stjålet:"_codes);
    g.m.pause(1.0);
    printAt(g.m, 6, 21, "fjernsyn, spiritus og smykker."_codes);
    g.m.pause(2.0);

    // Drawn once and kept, so the sum the police name is the sum that gets paid.
    const float amount = damage(g);
    g.m.pause(2.0);
    printAt(g.m, 8, 3, "Skaden er gjort op til kr. "_codes, plainNumber(amount));
    g.m.pause(2.0);

    const bool insured = s.insurancePremium[p] > 0.0f;
    if (insured) {
        printAt(g.m, 10, 3, "Men til alt held var du forsikret i Hånd-i-Lomme,"_codes);
        printAt(g.m, 11, 3, "så du fik pengene udbetalt og gik straks ud og købte"_codes);
        printAt(g.m, 12, 3, "nogle nye ting."_codes);
        g.m.pause(2.0);
    } else {
        payForNewThings(g, amount);
    }

    // The count matters only to the insured. The first burglary leaves the premium alone; the
    // second raises it by 15 % rounded down, so 850 becomes 977.
    if (!insured) {
        printAt(g.m, 17, 3, "Det kan nu godt betale sig at være forsikret ..."_codes);
    } else if (s.burglaryCount[p] == 1.0f) {
        printAt(g.m, 16, 3, "Da det er første gang, at du har indbrud, sker der ingen"_codes);
        printAt(g.m, 17, 3, "præmieforhøjelse"_codes);
    } else if (s.burglaryCount[p] == 2.0f) {
        printAt(g.m, 16, 3, "Da det er anden gang på kort tid, at du har indbrud, "_codes);
        printAt(g.m, 17, 3, "forhøjer Hånd-i-Lomme din præmie med 15 %."_codes);
        s.insurancePremium[p] = std::floor(1.15f * s.insurancePremium[p]);
    }
    // The insurer's share falls 3 %, rounded down, whether or not this player was insured: 250
    // becomes 242.
    setSharePrice(s, kInsurer, std::floor(0.97f * s.sharePrice[kInsurer]));
}

}  // namespace tovalind
