// Letters from the municipality, the bank and the insurance company.
#include <cmath>

#include "chance/events.h"
#include "economy/share_price.h"
#include "ui/format.h"

namespace tovalind {

// Two events in the form of letters, each choosing its text from how the current player lives. The
// municipality looks first for a property, then for a missing rent, and last raises the rent; it
// clears eventHandled at the start and sets it once a case applies, so that the flow knows whether
// something else must be played. The other letter comes from the bank or the insurer, or turns
// into a chat at a party, and leaves eventHandled alone. Taxes and damages come off the bank
// account, not the cash.
void municipalityNotice(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    s.eventHandled = 0.0f;
    say(g, 4, "Meddelelse fra kommunen."_codes);
    g.m.pause(2.0);
    // Property is tested before rent, so an owner gets the tax letter whatever the rent is.
    if (s.propertyValue[p] != 0.0f) {
        // One in a thousand, rounded down: a value of 749900 gives 749, and one below 1000 gives a
        // tax of 0.
        const float tax = std::floor(s.propertyValue[p] / 1000.0f);
        say(g, 6, "Du skal betale din ejendomsskat. Den udgør denne gang"_codes);
        say(g, 7, "kr."_codes, plainChars(tax), ", som er trukket på din bank-konto"_codes);
        s.bankBalance[p] -= tax;
        s.eventHandled = 1.0f;
        return;
    }
    if (s.rent[p] == 0.0f) {
        // Nothing owned and no rent: the player lives with the parents.
        s.eventHandled = 1.0f;
        const float amount = 1000.0f + g.draw(5000.0f);
        say(g, 5, "Der har igen været ballade med forældrene. Du"_codes);
        say(g, 6, "bliver snart nødt til at flytte. Betal for det"_codes);
        say(g, 7, "du har ødelagt under slagsmålet samt kostpengene"_codes);
        say(g, 8, "som du skylder, ialt kr."_codes, plainChars(amount));
        say(g, 10, "Beløbet er trukket i din bank"_codes);
        s.bankBalance[p] -= amount;
        return;
    }
    s.eventHandled = 1.0f;
    const float percent = 5.0f + g.draw(10.0f);
    // Rounded down to whole kroner: 7 % of 2550 is 178.5, so the rise is 178 and the new rent
    // 2728.
    const float rise = std::floor(percent * s.rent[p] / 100.0f);
    // A dear rent is left alone; the letter of the windfall takes its place.
    if (s.rent[p] > 4000.0f) {
        s.eventHandled = 0.0f;
        return;
    }
    // The limit was tested on the old rent, so one just below 4000 can still be lifted past it,
    // once; after that it is left alone.
    s.rent[p] += rise;
    say(g, 7, "Din husleje stiger med"_codes, plainChars(percent), "% til kr."_codes, plainChars(s.rent[p]));
}

void bankOrInsuranceNotice(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    if (g.rnd() > 0.5f) {
        say(g, 4, "Meddelelse fra din bank."_codes);
        say(g, 6, "Hvis du skylder mindre end kr. 20.000 væk, får du"_codes);
        say(g, 7, "eftergivet et beløb svarende til et års renter !"_codes);
        say(g, 8, "Vi gider ikke have alle de små lån, siger de"_codes);
        g.m.pause(1.0);
        // Both ends are left out: a debt of exactly 20000 gets nothing, nor does an account at
        // zero or above.
        if (s.bankBalance[p] > -20000.0f && s.bankBalance[p] < 0.0f) {
            // The minus turns the debt into a positive sum. A balance of -15010 gives 1801 and
            // becomes -13209; at 12 % the relief can't lift the account above zero.
            const float relief = std::floor(-0.12f * s.bankBalance[p]);
            say(g, 10, "Du får p.g.a. ovennævnte eftergivet et års renter,"_codes);
            say(g, 11, "det svarer til kr. "_codes, plainChars(relief));
            s.bankBalance[p] += relief;
        } else {
            say(g, 10, "Du får desværre ikke eftergivet noget, min ven !!"_codes);
        }
        return;
    }
    if (s.insurancePremium[p] > 0.0f) {
        say(g, 4, "Meddelelse fra dit forsikringsselskab."_codes);
        g.m.pause(1.0);
        say(g, 6, "På grund af de mange indbrud landet over, ser vi os"_codes);
        say(g, 7, "nødsaget til at forhøje din præmie med 2 %."_codes);
        g.m.pause(1.0);
        say(g, 9, "Forhøjelsen gælder med omgående virkning."_codes);
        g.m.pause(1.0);
        // Rounding down makes 530 into 540, not 540.6, and leaves a whole premium below 50 as it
        // was.
        s.insurancePremium[p] = std::floor(1.02f * s.insurancePremium[p]);
        say(g, 11, "Månedspræmien er nu kr."_codes, plainChars(s.insurancePremium[p]));
        // The insurer's own share pays for the news.
        setSharePrice(s, 5, s.sharePrice[5] - 1.0f);
        return;
    }
    // Without an insurance there is only this story, and nothing in the state changes.
    say(g, 4, "Du har været til en fest, hvor du mødte en gammel bekendt."_codes);
    say(g, 6, "Han fortalte, at han havde lige et job til sådan en som dig."_codes);
    say(g, 8, ".. prøv at søge det, sagde han .."_codes);
}

}  // namespace tovalind
