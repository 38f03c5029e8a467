// The events that pay or cost money outright, and the lift to the district.
#include <cmath>
#include <string>

#include "chance/events.h"
#include "places/illegal_district.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {

// Each function here plays one event for the current player: it draws an amount, prints the story
// from row 4 down and books the sum at once in the game state, mostly in cash. Many amounts are
// multiplied by eventScale, and several events use a first random number to choose between two
// stories. The misdeeds and windfalls instead go through their tables in turn, by way of nextRow
// and a position kept in the state. The lift to the district is the one story that sets leftFlow,
// which ends the flow for its caller.
void classLotteryOrLift(Game& g, EventCall& call) {
    GameState& s = g.s;
    const int p = s.current();
    // A number above 0.7 gives the lottery win; all others lead to the lift.
    if (g.rnd() > 0.7f) {
        g.m.reseedFromClock();
        // With a draw of 3 and an eventScale of 2 the win is 250 * 4 * 2 = 2000.
        const float win = 250.0f * (1.0f + g.draw(4.0f)) * s.eventScale;
        say(g, 4, "Din lodseddel i klasselotteriet er udtrukket med kr "_codes, plainChars(win));
        say(g, 6, "Beløbet udbetales kontant."_codes);
        s.cash[p] += win;
        return;
    }
    say(g, 4, "En ven lokker dig med ud at køre i sin nye bil,"_codes);
    say(g, 5, "men I bliver uvenner, og han sætter dig af i"_codes);
    say(g, 6, "nærheden af Christiania. Aha, tænker du."_codes);
    waitEnterSpace(g.m);
    // From here on it is the misc menu's trip to the district.
    visitIllegalDistrict(g);
    // The flow does no more once leftFlow is set, its closing wait included, so the wait for the
    // player is done here.
    waitEnterSpace(g.m);
    call.leftFlow = true;
}

void restaurantBill(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    g.m.reseedFromClock();
    // The scale raises only the fixed 100, not the drawn part: scale 2 and a draw of 150 give 350.
    const float dinner = 100.0f * s.eventScale + g.draw(200.0f);
    // Drinks cost less than the dinner by a second draw, but at least 100. A dinner of 120 less a
    // draw of 60 would leave 60, so a new price is drawn from 100 up.
    float drinks = dinner - g.draw(100.0f);
    if (drinks < 100.0f) drinks = 100.0f + g.draw(50.0f);
    const float total = dinner + drinks;

    say(g, 4, "                         Copenhagen Corner"_codes);
    say(g, 5, "                         Rådhuspladsen 1A "_codes);
    for (int row : {7, 9, 12, 14}) say(g, row, "------------------------------------------"_codes);
    say(g, 8, "  R E G N I N G  "_codes);
    say(g, 10, "  2 x middag               kr. "_codes, plainChars(dinner));
    say(g, 11, "  Drikkevarer              kr. "_codes, plainChars(drinks));
    say(g, 13, "  Ialt                     kr. "_codes, plainChars(total));
    std::string paid;
    // The bill is never split. Cash that just covers it is used up to zero; if it falls short by
    // anything, the whole sum goes to the bank account, which may then go below zero, and the cash
    // stays as it was.
    if (total > s.cash[p]) {
        s.bankBalance[p] -= total;
        paid = "Du har skrevet en check på hele beløbet";
    } else {
        s.cash[p] -= total;
        paid = "Beløbet er betalt kontant";
    }
    say(g, 16, paid + " og I gik mætte hjem.");
}

void videoRental(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    g.m.reseedFromClock();
    // A rent above zero means the player has a video, so the same event hands it back one time and
    // hires one the next.
    if (s.videoRent[p] > 0.0f) {
        say(g, 4, "Du er ikke tilfreds med din video, derfor leverer du"_codes);
        say(g, 5, "den tilbage."_codes);
        say(g, 7, "Dine månedlige udgifter er herefter ændret med kr. "_codes, plainChars(s.videoRent[p]));
        // Cleared only after the line above has printed the old rent.
        s.videoRent[p] = 0.0f;
        return;
    }
    float rent = s.eventScale * (250.0f + g.draw(200.0f));
    // A high scale would make the rent too dear: scale 3 and a draw of 100 give 1050, which is
    // replaced by a new price from 700 up. Exactly 750 is kept.
    if (rent > 750.0f) rent = 700.0f + g.draw(50.0f);
    s.videoRent[p] = rent;
    say(g, 4, "Du synes det er på tide at du lejer en video. Forhandleren"_codes);
    say(g, 5, "har fundet en til dig, der koster "_codes, plainChars(rent), " pr. måned."_codes);
    say(g, 7, "Den kan du ikke stå for og lejer den med det samme !!"_codes);
    say(g, 9, "Dine månedlige udgifter er ændret tilsvarende."_codes);
}

namespace {

// The next row of a table that all players share, from row 1 again after the last.
int nextRow(float& position, int rows) {
    // The step comes before the check: with 10 rows, 9 becomes 10, and 10 becomes 11 and so 1. A
    // position still at 0 gives row 1, and one below zero is brought back to 1 too. Row 0 is never
    // returned, so a table needs an entry at the index equal to rows.
    position += 1.0f;
    if (position > static_cast<float>(rows) || position < 1.0f) position = 1.0f;
    return static_cast<int>(position);
}

}  // namespace

void misdeedFine(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    // The 10 must be the last index of kMisdeeds that may be used; a longer table needs it raised
    // here as well.
    const MisdeedRow& row = kMisdeeds[static_cast<std::size_t>(nextRow(s.nextMisdeed, 10))];
    const float cost = s.eventScale * row.cost;
    say(g, 4, "Vi har fra en pålidelig kilde erfaret, at du"_codes);
    say(g, 5, row.text);
    say(g, 7, "Det kostede dig kr. "_codes, plainChars(cost));
    // The cost is not held against the cash first, so cash can go below zero.
    s.cash[p] -= cost;
    s.eventHandled = 1.0f;
}

void windfallLetter(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    // The windfalls have a position of their own, so a fine doesn't move them on.
    const WindfallRow& row = kWindfalls[static_cast<std::size_t>(nextRow(s.nextWindfall, 4))];
    const float amount = s.eventScale * row.amount;
    say(g, 4, "Du har netop modtaget et brev hvori der står, at du"_codes);
    say(g, 5, row.text);
    say(g, 7, "Beløbet kr."_codes, plainChars(amount), " udbetales kontant"_codes);
    s.cash[p] += amount;
    s.eventHandled = 1.0f;
}

void homePrizeOrInheritance(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    // Each player wins the home prize once; after that the same event pays an inheritance, which
    // eventScale doesn't touch: a draw of 2 gives 3000.
    if (s.homePrizeWon[p] != 0.0f) {
        const float inheritance = 1000.0f * (1.0f + g.draw(5.0f));
        say(g, 4, "Du har arvet kr."_codes, plainChars(inheritance), " som er udbetalt kontant"_codes);
        s.cash[p] += inheritance;
        return;
    }
    const ScreenCodes prize = g.rnd() > 0.5f ? "køkken"_codes : "badeværelse"_codes;
    say(g, 4, "T i l l y k k e"_codes);
    say(g, 6, "Du har vundet et nyt komplet "_codes, prize, " i et lotteri"_codes);
    say(g, 7, "til en værdi af 35000"_codes);
    g.m.pause(2.0);
    if (s.propertyValue[p] > 0.0f) {
        say(g, 9, "Dette får også indflydelse på din ejendomsværdi, der"_codes);
        say(g, 10, "stiger tilsvarende."_codes);
        // The prize is worth money only to an owner, and it also adds 35 to each later property
        // tax in municipalityNotice, which takes one in a thousand.
        s.propertyValue[p] += 35000.0f;
    } else {
        say(g, 9, "Da du ikke bor i ejer-bolig, har du ikke den store"_codes);
        say(g, 10, "økonomiske gevinst ud af det, men nyd det !!!"_codes);
    }
    // Set for players without a property too, so they also get the inheritance from now on.
    s.homePrizeWon[p] = 1.0f;
}

void blackWork(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    // Drawn before the side is chosen, so earning and paying have the same range. A draw of 2 at
    // scale 2 gives 500 * 3 * 2 = 3000.
    const float amount = 500.0f * (1.0f + g.draw(4.0f)) * s.eventScale;
    if (g.rnd() > 0.35f) {
        say(g, 4, "Du har været ude og lave noget sort arbejde for genboen."_codes);
        say(g, 6, "Det fik du kr."_codes, plainChars(amount), "for kontant."_codes);
        s.cash[p] += amount;
    } else {
        say(g, 4, "Din nabo har lavet noget sort arbejde for dig."_codes);
        say(g, 6, "Det gav du ham kr."_codes, plainChars(amount), "kontant."_codes);
        s.cash[p] -= amount;
    }
}

void widowsBallOrSlotMachines(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    if (g.rnd() > 0.4f) {
        const float cost = 250.0f * (1.0f + g.draw(3.0f)) * s.eventScale;
        say(g, 4, "Du har været til enkebal på Damhuskroen, hvor du fandt dig"_codes);
        say(g, 5, "en partner. Betal for nattens udskejelser kr."_codes, plainChars(cost));
        s.cash[p] -= cost;
        return;
    }
    say(g, 4, "Du har været en tur i Damhustivoli, hvor du spillede på"_codes);
    say(g, 5, "enarmede tyveknægte. Og heldig. som du er, vandt du nogle penge"_codes);
    // A random number of 0.5 gives a limit of 550. The scale plays no part, which keeps the number
    // to three places.
    const float limit = 200.0f + 700.0f * g.rnd();
    // The win counts up in place, from 1 to the last whole number within the limit, each step
    // writing its number over the last. Nothing is shown between the steps, which ask the platform
    // for nothing, so the screen the pause shows holds the last number alone: it is written once,
    // as the count leaves it. Below 900 it fits its three places.
    const float shown = std::floor(limit);
    Screen& screen = g.m.screen();
    printAtSameLine(screen, 7, 3, "Gevinsten er på kr. "_codes);
    printMask(screen, shown, 3);
    screen.printLine();
    g.m.pause(1.0);
    // The rounded number is paid, so the cash grows by just what the screen showed.
    s.cash[p] += shown;
}

}  // namespace tovalind
