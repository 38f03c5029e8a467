// The events about one company's shares: a prize, a tip, a dividend and a redemption.
#include <algorithm>
#include <cmath>
#include <string>

#include "chance/events.h"
#include "economy/share_price.h"
#include "ui/format.h"

namespace tovalind {

// The company comes in through call, drawn by playChanceEvent before this runs, so reseeding here
// no longer affects which company it is.
void crosswordPrize(Game& g, EventCall& call) {
    GameState& s = g.s;
    g.m.reseedFromClock();
    say(g, 4, "Der var du vel nok heldig, for i et af dine mange"_codes);
    say(g, 5, "ugeblade havde du indsendt en kryds & tværs, som"_codes);
    say(g, 6, "gav gevinst. Og gæt hvad gevinsten er:"_codes);
    g.m.pause(2.0);
    say(g, 8, "En 1000 kr aktie i "_codes, companyName(call.company));
    // A prize, so the price paid stays as it was.
    s.shareHolding[s.current()][call.company] += 1000.0f;
}

namespace {

// The tip follows the last digit of the cash, rounded half to even; 0 and 1 both tip company 1.
int tippedCompany(float cash) {
    // Taking away the whole tens leaves the last digit: 1234 gives 4, while 1230 gives 0, which
    // the next line lifts to 1 as companies count from 1.
    float r = cash - 10.0f * std::floor(cash / 10.0f);
    if (r < 1.0f) r = 1.0f;
    // A fortune beyond float's whole numbers has no last digit worth the name.
    r = std::min(r, static_cast<float>(kCompanies));
    return static_cast<int>(std::nearbyint(r));
}

}  // namespace

// Cash decides the branch: below 500 the player gets 1000 and no tip, so cash of 499 becomes 1499;
// from 500 up the cash stays untouched and its last digit picks a company.
void neighbourLoanOrTip(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    if (s.cash[p] < 500.0f) {
        say(g, 4, "Da du ikke har ret mange kontanter, har du lånt 1000 kr."_codes);
        say(g, 5, "af din nabo."_codes);
        s.cash[p] += 1000.0f;
        return;
    }
    const int company = tippedCompany(s.cash[p]);
    say(g, 4, "Burde du ikke få investeret nogle af pengene, du har ?"_codes);
    say(g, 5, "Et godt råd vil være at købe aktier i "_codes, companyName(company));
    setSharePrice(s, company, s.sharePrice[company] + g.draw(3.0f));
    // The wording comes from a draw of its own and says nothing about how far the price has just
    // moved.
    say(g, 7,
        g.rnd() > 0.5f ? "Det går forrygende der i øjeblikket. "_codes
                       : "Det ser lovende ud for fremtiden."_codes);
}

void shareDividend(Game& g, EventCall& call) {
    GameState& s = g.s;
    const std::string_view name = companyName(call.company);
    g.m.reseedFromClock();
    const float percent = 5.0f + g.draw(20.0f);
    say(g, 4, "Aktieudbytte på"_codes, plainChars(percent), "procent i "_codes, name);
    say(g, 6, "Skulle du have aktier der udbetales aktieudbytte kontant"_codes);
    g.m.pause(2.0);
    // The holding was read for the current player before the event ran; the percentage is
    // announced first, so a player without shares sees it too.
    if (call.holding <= 0.0f) {
        say(g, 8, "Du havde desværre ingen aktier der"_codes);
        return;
    }
    say(g, 8, "Tillykke. Du havde for kr."_codes, plainChars(call.holding), " aktier,"_codes);
    // The percentage works on the holding itself, not on the share price: 12 percent of 1550 pays
    // 186 kr.
    const float dividend = std::floor(percent * call.holding / 100.0f);
    say(g, 9, "der giver "_codes, plainChars(dividend), " kr. i udbytte."_codes);
    say(g, 11, "Pengene er udbetalt kontant."_codes);
    s.cash[s.current()] += dividend;
}

// The order matters: the payout uses the price before the fall below, and so matches the one shown
// on row 6. Without shares the event ends early, leaving the price alone.
void shareRedemption(Game& g, EventCall& call) {
    GameState& s = g.s;
    const int p = s.current();
    const int k = call.company;
    const std::string_view name = companyName(k);
    g.m.reseedFromClock();
    say(g, 4, "Hvis du har nogle aktier i "_codes, name, " bliver de"_codes);
    say(g, 5, "omgående indfriet til den gældende kurs + 10"_codes);
    say(g, 6, "D.v.s. til kurs "_codes, plainChars(s.sharePrice[k] + 10.0f));
    say(g, 8, "Beløbet udbetales selvfølgeligt kontant"_codes);
    g.m.screen().locate(10, 3);
    g.m.pause(2.0);
    if (call.holding <= 0.0f) {
        g.m.screen().print("Du havde ingen aktier i "_codes);
        g.m.screen().printLine(name);
        return;
    }
    g.m.screen().print("Du havde for "_codes);
    g.m.screen().print(plainChars(call.holding));
    g.m.screen().printLine(" aktier."_codes);
    // At a price of 120 a holding of 1000 is paid at 130, giving 1300 kr.
    const float payout = std::floor((s.sharePrice[k] + 10.0f) * call.holding / 100.0f);
    say(g, 11, "Og det giver dig kr. "_codes, plainChars(payout), " som udbetales kontant"_codes);
    s.cash[p] += payout;
    setSharePrice(s, k, s.sharePrice[k] - g.draw(10.0f));
    // Holding and cost go to zero together, since all the shares have been redeemed.
    s.shareHolding[p][k] = 0.0f;
    s.shareCost[p][k] = 0.0f;
}

}  // namespace tovalind
