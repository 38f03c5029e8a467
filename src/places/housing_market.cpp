/*
 * Runs the housing market for the current player: a menu leads to buying a property, selling it or
 * renting a social flat. A propertyValue above zero marks an owner, which blocks a second purchase
 * and a rental and is required for a sale. Buying and selling therefore change the home's fields
 * as a set, with type, value, mortgage, rent, down payment and purchase day belonging together.
 * The caller's day number tells buy whether the player has work, and tells sell how long the home
 * has been owned.
 */
#include "places/housing_market.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

// Upper limit on tries, so that a run of rejected draws ends in "no offer today" and not in an
// endless loop.
constexpr int kDraws = 100;
// Passed as the day number for a player without work. buy compares it exactly, so the caller must
// hand over this very value.
constexpr float kUnemployedDay = 99999.0f;
// The type number of the parents' home, a float because housingType is stored as one. drawType
// rejects the same number as 5.
constexpr float kParents = 5.0f;

// Both are numbers counted from 1 that index kHousingTypes and kTowns.
struct Property {
    int type;
    int town;
};

std::string typeName(float type) {
    return std::string(kHousingTypes[static_cast<std::size_t>(type)].name);
}

std::string townName(float town) {
    return std::string(kTowns[static_cast<std::size_t>(town)].name);
}

// The key is left in the shared g.s.answer, so each question overwrites the answer to the one
// before.
bool askYesNo(Game& g) {
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    return g.s.answer == "J";
}

// Other keys are swallowed without a sign, so the caller has just four cases to handle.
Key menuKey(Game& g) {
    for (;;) {
        const Key key = g.m.waitKey();
        if (key == U'1' || key == U'2' || key == U'3' || key == U'9') return key;
    }
}

// Social flats and the parents' home are never for sale; a bungalow is offered less often.
std::optional<int> drawType(Game& g) {
    for (int i = 0; i < kDraws; ++i) {
        g.m.reseedFromClock();
        const int type = static_cast<int>(g.draw(7.0f)) + 1;
        if (type == 1 || type == 5) continue;
        // A bungalow stays when the draw is at most 0.4. A rejected one goes back to a fresh draw
        // of type, which shifts its share to the other kinds.
        if (type == 2 && g.rnd() > 0.4f) continue;
        return type;
    }
    return std::nullopt;
}

// Farms only come up around Odense, Århus and Næstved.
std::optional<int> drawTown(Game& g, int type) {
    for (int i = 0; i < kDraws; ++i) {
        g.m.reseedFromClock();
        const int town = static_cast<int>(g.draw(7.0f)) + 1;
        // Types other than 7 take the first town drawn; a farm is drawn again until the town is 4,
        // 5 or 6.
        if (type == 7 && (town < 4 || town > 6)) continue;
        return town;
    }
    return std::nullopt;
}

std::optional<Property> drawProperty(Game& g) {
    // The type has to come first, since it limits which towns are allowed.
    const std::optional<int> type = drawType(g);
    if (!type) return std::nullopt;
    const std::optional<int> town = drawTown(g, *type);
    if (!town) return std::nullopt;
    return Property{*type, *town};
}

// Headings on row 5 and figures on row 7 are placed by separate calls, so moving a column means
// changing both.
void showOffer(Game& g, const Property& home, const HousingOffer& offer) {
    printAtSameLine(g.m, 5, 3, "Boligart"_codes);
    printAtSameLine(g.m, 5, 20, "By"_codes);
    printAtSameLine(g.m, 5, 30, "Købspris"_codes);
    printAtSameLine(g.m, 5, 40, "Ejd.værdi"_codes);
    printAtSameLine(g.m, 5, 50, "Prioritet"_codes);
    printAtSameLine(g.m, 5, 60, "Husleje"_codes);
    printAtSameLine(g.m, 5, 69, "Udbetaling"_codes);
    printAtSameLine(g.m, 7, 3, typeName(static_cast<float>(home.type)));
    printAtSameLine(g.m, 7, 20, townName(static_cast<float>(home.town)));
    printAtSameLine(g.m, 7, 30, maskNumber(offer.price, 8));
    printAtSameLine(g.m, 7, 40, maskNumber(offer.value, 8));
    printAtSameLine(g.m, 7, 50, maskNumber(offer.mortgage, 8));
    printAtSameLine(g.m, 7, 59, maskNumber(offer.rent, 8));
    printAt(g.m, 7, 69, maskNumber(offer.downPayment, 8));
}

// The offer is shown before the player's situation is examined. Declining it costs 100 kr., while
// a yes that fails one of the later tests costs nothing. Those tests come in a fixed order: owning
// already, being without work, then lacking the money.
void buy(Game& g, float todayNumber) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "D a g e n s   t i l b u d   p å   f a s t   e j e n d o m   e r :"_codes);
    const std::optional<Property> home = drawProperty(g);
    if (!home) {
        printAt(g.m, 11, 3, "Der er desværre ikke tilbud idag, prøv igen senere"_codes);
        return;
    }
    g.m.reseedFromClock();
    // Town and type set the base value and a random part of up to about 50000 goes on top, so two
    // offers of the same kind in the same town can differ.
    float value = std::floor(kTowns[home->town].priceFactor * kHousingTypes[home->type].factor * 9963.0f);
    value += g.draw(50000.0f);
    // The share of the value covered by the mortgage, from 92 % upwards.
    const float percentage = 92.0f + g.draw(8.0f);
    const HousingOffer offer = housingOffer(value, percentage);
    showOffer(g, *home, offer);

    printAt(g.m, 9, 3, "Er det noget, som du vil købe J/N"_codes);
    if (!askYesNo(g)) {
        printAt(g.m, 11, 3, "Nej, siger du !!!. Så må du betale ejendomsmægleren"_codes);
        printAt(g.m, 13, 3, "et mindre gebyr på 100 kr. "_codes);
        s.cash[p] -= 100.0f;
        return;
    }
    if (s.propertyValue[p] > 0.0f) {
        printAt(g.m, 11, 3, "Du kan ikke have flere ejendomme samtidig"_codes);
        printAt(g.m, 13, 3, "Hvis du absolut vil købe må du først sælge din ejendom"_codes);
        return;
    }
    if (todayNumber == kUnemployedDay) {
        printAt(g.m, 11, 3, "Den går ikke min fine ven. Vi kan ikke have, at arbejdsløse"_codes);
        printAt(g.m, 12, 3, "går rundt og stifter stor gæld. Se først at få fast arbejde."_codes);
        return;
    }
    // An overdraft or negative cash counts as zero and does not reduce the other. With 10000 in
    // cash and 35000 in the bank, a down payment of 40000 is accepted and cash goes to -30000.
    const float funds = std::max(s.bankBalance[p], 0.0f) + std::max(s.cash[p], 0.0f);
    if (offer.downPayment > funds) {
        printAt(g.m, 11, 3, "Du har ikke til udbetalingen, hverken i banken"_codes);
        printAt(g.m, 12, 3, "eller i kontanter."_codes);
        printAt(g.m, 14, 3, "Se først at få skrabet nogle penge sammen."_codes);
        return;
    }
    g.m.pause(2.0);
    printAt(g.m, 13, 3, "Du har nu købt ejendommen. Tillykke med det"_codes);
    printAt(g.m, 15, 3, "Dit skattekort er samtidigt lavet om"_codes);
    // What the cash does not cover is taken from the bank when the turn ends.
    s.cash[p] -= offer.downPayment;
    s.housingType[p] = static_cast<float>(home->type);
    s.homeTown[p] = static_cast<float>(home->town);
    s.propertyValue[p] = offer.value;
    s.mortgage[p] = offer.mortgage;
    s.rent[p] = offer.rent;
    // Kept after payment because the sale needs it, for the total purchase price on screen and for
    // the net gain.
    s.downPayment[p] = offer.downPayment;
    s.purchaseDay[p] = todayNumber;
}

float askAskingPrice(Game& g) {
    for (;;) {
        g.m.screen().locate(11, 3);
        const float asking = inputNumber(g.m, "Salgspris............kr.");
        // At least 1 and confirmed with J; otherwise the question comes again. The lower bound
        // also keeps the price ratio in sell above zero.
        if (asking >= 1.0f) {
            printAt(g.m, 11, 45, "Er du sikker J/N "_codes);
            if (askYesNo(g)) return asking;
        }
        // Seventy blanks from column 3 also cover the confirmation question at column 45.
        printAtSameLine(g.m, 11, 3, blankCodes(70));
    }
}

void completeSale(Game& g, float salePrice) {
    GameState& s = g.s;
    const int p = g.player();
    g.m.pause(1.0);
    printAt(g.m, 15, 3, "Nu er din ejendom solgt og din bank har ordnet det hele."_codes);
    // The gain shown also subtracts the down payment, which was paid at the purchase; the bank
    // receives the price less the mortgage. Selling for 320000 with a mortgage of 285000 and a
    // down payment of 20000 shows 15000 and adds 35000 to the balance. Both must be worked out
    // before the fields are cleared below.
    printAt(
        g.m, 16, 3,
        "Nettofortjenesten i din favør var kr." + plainNumber(salePrice - s.mortgage[p] - s.downPayment[p]));
    s.bankBalance[p] = s.bankBalance[p] - s.mortgage[p] + salePrice;
    printAt(g.m, 18, 3, "Nu har du intet sted at bo, derfor flytter du hjem"_codes);
    printAt(g.m, 19, 3, "til dine forældre (tro det eller la' vær' !)"_codes);
    s.housingType[p] = kParents;
    // Zero makes the player a non-owner again, so buying and renting are open once more.
    s.propertyValue[p] = 0.0f;
    s.mortgage[p] = 0.0f;
    s.rent[p] = 0.0f;
    s.purchaseDay[p] = 0.0f;
    s.downPayment[p] = 0.0f;
    printAt(g.m, 20, 3, "Dit skattekort er samtidigt lavet om"_codes);
}

void sell(Game& g, float todayNumber) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "Salg af fast ejendom:"_codes);
    // Also protects the division by propertyValue further down.
    if (s.propertyValue[p] == 0.0f) {
        printAt(g.m, 5, 3, "Hvad er det du laver. Du har ingen !!!"_codes);
        g.m.pause(2.0);
        printAt(g.m, 6, 3, "Prøver du på at snyde ???"_codes);
        return;
    }
    printAt(g.m, 3, 25, typeName(s.housingType[p]), " i "_codes, townName(s.homeTown[p]));
    // A home bought on day 100 cannot be sold on day 107 but can on day 108. Trying too early
    // costs a fifteen-hundredth of its value, so 200 for a home worth 300000.
    if (todayNumber - s.purchaseDay[p] < 8.0f) {
        const float fine = std::floor(s.propertyValue[p] / 1500.0f);
        printAt(g.m, 5, 3, "Aha. Pengespekulant. Næ, min ven. Den går ikke"_codes);
        g.m.pause(2.0);
        printAt(g.m, 7, 3, "Du skal have boet i din bolig i mindst 1 uge før"_codes);
        printAt(g.m, 8, 3, "du må sælge den igen."_codes);
        printAt(g.m, 10, 3, "Bøde på kr."_codes, plainNumber(fine), "er hævet i banken."_codes);
        s.bankBalance[p] -= fine;
        return;
    }
    printAt(g.m, 5, 3, "Din ejendom har følgende nøgletal:"_codes);
    printAt(g.m, 6, 3, "Ejendomsværdi........kr."_codes, maskNumber(s.propertyValue[p], 8));
    printAt(g.m, 7, 3, "Udbetaling...........kr."_codes, maskNumber(s.downPayment[p], 8));
    printAt(g.m, 8, 3, "Prioriteter..........kr."_codes, maskNumber(s.mortgage[p], 8));
    printAt(g.m, 9, 3, "Samlet købspris......kr."_codes, maskNumber(s.downPayment[p] + s.mortgage[p], 8));

    const float asking = askAskingPrice(g);
    g.m.pause(1.0);
    printAt(g.m, 13, 3, "OK. Din ejendom er nu sat til salg."_codes);
    g.m.pause(2.0);
    g.m.reseedFromClock();
    const float ratio = asking / s.propertyValue[p];
    // The higher the price over the value, the likelier that nobody comes. At 1.3 times the value
    // a draw below 0.3 ends the attempt, while a price at or under the value gets past this test.
    if (ratio > 1.0f + g.rnd()) {
        printAt(g.m, 15, 3, "Det lader til at der ikke er nogen, der vil"_codes);
        printAt(g.m, 16, 3, "købe din ejendom. Prøv igen senere ..."_codes);
        return;
    }
    // A second draw sets how much over the value a buyer accepts at once, up to about 11 %. Asking
    // the value or less sells at the asking price.
    const float threshold = 1.0f + 11.0f * g.rnd() / 100.0f;
    if (ratio <= threshold) {
        completeSale(g, asking);
        return;
    }
    printAt(g.m, 14, 3, "Der er dukket en køber op, som vil give dig"_codes);
    g.m.reseedFromClock();
    // The counter-offer follows the value and not the asking price: from 10000 under to about 5000
    // over, rounded down to thousands. A value of 300000 with a draw of 0.5 gives 297500 and an
    // offer of 297000.
    float offer = s.propertyValue[p] - 10000.0f + 15000.0f * g.rnd();
    offer = std::floor(offer / 1000.0f) * 1000.0f;
    printAt(g.m, 15, 3, "kr. "_codes, plainNumber(offer));
    printAt(g.m, 16, 3, "Vil du sælge J/N"_codes);
    if (!askYesNo(g)) {
        printAt(g.m, 17, 3, "OK. Det er din ejendom. Prøv igen senere"_codes);
        return;
    }
    completeSale(g, offer);
}

// Two separate draws must both exceed 0.5, one for a vacant flat and one, after the player's yes,
// for getting it. Nothing is charged or changed until both have succeeded.
void rentSocialFlat(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "Leje af social-bolig "_codes);
    if (s.propertyValue[p] > 0.0f) {
        printAt(g.m, 5, 3, "Du kan ikke leje så længe du har fast ejendom."_codes);
        printAt(g.m, 6, 3, "Sælg den først. Så kan vi snakke sammen "_codes);
        return;
    }
    g.m.pause(2.0);
    if (g.rnd() <= 0.5f) {
        printAt(g.m, 6, 3, "Der er ingen ledige lejligheder i øjeblikket."_codes);
        return;
    }
    printAt(g.m, 6, 3, "Dagens tilbud på en lejlighed er:"_codes);
    const float town = g.draw(7.0f) + 1.0f;
    const float rent = 3000.0f - g.draw(1000.0f);
    // A rent of 2500 gives a deposit of 4000, so moving in costs 6500, or 3500 after the refund to
    // a player who leaves another social flat.
    const float deposit = std::floor(1.6f * rent);
    printAt(g.m, 8, 3, "Social bolig i "_codes, townName(town));
    printAt(g.m, 9, 3, "Husleje pr. måned kr "_codes, plainNumber(rent));
    printAt(g.m, 10, 3, "Depositum er kr."_codes, plainNumber(deposit));
    printAt(g.m, 12, 3, "Vil du skrives op til den J/N"_codes);
    if (!askYesNo(g)) return;
    g.m.pause(2.0);
    if (g.rnd() <= 0.5f) {
        printAt(g.m, 15, 3, "Desværre. Den var udlejet. Du må prøve igen"_codes);
        return;
    }
    printAt(g.m, 14, 3, "Tillykke. Du fik den. "_codes);
    printAt(g.m, 15, 3, "Første husleje samt depositum er trukket via din bank"_codes);
    s.bankBalance[p] -= deposit + rent;
    // Has to be tested before housingType is overwritten below, or a player coming from the
    // parents' home would get the refund too.
    if (s.housingType[p] == static_cast<float>(kSocialFlat)) {
        // The old deposit is not kept anywhere, so the refund is the same for every flat.
        printAt(g.m, 16, 3, "Samtidig er din gamle lejlighed opsagt, og en del"_codes);
        printAt(g.m, 17, 3, "af dit gamle depositum udbetalt, nemlig kr. 3000"_codes);
        s.bankBalance[p] += 3000.0f;
    }
    s.housingType[p] = static_cast<float>(kSocialFlat);
    s.homeTown[p] = town;
    s.rent[p] = rent;
}

// menuBlanks repeats these positions by hand, so a moved or longer line must be changed there as
// well.
constexpr PlacedText kMenuTexts[] = {
    {3, 3, "Du kan gøre dette på boligmarkedet"},
    {9, 25, "1. Købe fast ejendom"},
    {10, 25, "2. Sælge fast ejendom"},
    {11, 25, "3. Leje af social-bolig"},
    {14, 25, "9. Gå ud igen"},
};

// The menu blanked for what the chosen counter writes.
void menuBlanks(Screen& s) {
    // The widths cover the texts of kMenuTexts: the heading is 34 characters long and the longest
    // choice 23.
    printAt(s, 3, 3, std::string(34, ' '));
    for (int row : {9, 10, 11, 14}) printAt(s, row, 25, std::string(24, ' '));
}

}  // namespace

// Works from its two arguments alone and changes no game state. For a value of 600000 at 95 % the
// mortgage is 570000 and the monthly rent 6892. The remaining 30000 grows by 10169 because the
// value is over 500000, and 40169 is cut to a down payment of 40000, which makes the price 610000.
HousingOffer housingOffer(float value, float percentage) {
    HousingOffer offer{};
    offer.value = value;
    offer.mortgage = std::floor(value / 100.0f * percentage);
    offer.rent = std::floor(0.1378531f * value / 12.0f);
    float down = value - offer.mortgage;
    // The floor on the down payment can push the price over the value: 300000 at 95 % leaves
    // 15000, which becomes 20000, for a price of 305000.
    if (down < 20000.0f) down = 20000.0f;
    if (value > 500000.0f) down += std::floor(value / 59.0f);
    // Applied after the surcharge above, so that is multiplied too. For 2400000 at 95 %, 120000
    // plus 40677 becomes 241015.5 and ends as 241000.
    if (value > 2000000.0f) down *= 1.5f;
    offer.downPayment = std::floor(down / 1000.0f) * 1000.0f;
    offer.price = offer.downPayment + offer.mortgage;
    return offer;
}

void visitHousingMarket(Game& g, float todayNumber) {
    drawScreenFrame(g.m);
    // A static local is built on the first visit and reused on later ones; the same goes for the
    // blanks below.
    static const Stamp menu(printTexts<kMenuTexts>);
    menu.drawOn(g.m.screen());
    const Key key = menuKey(g);
    g.m.pause(1.0);
    static const Stamp blanks(menuBlanks);
    // Must come before the chosen counter writes, since the counters use the same rows as the
    // menu.
    blanks.drawOn(g.m.screen());
    // Leaving skips the final wait; the three counters end there however they went, so their last
    // message stays up until the player goes on.
    if (key == U'9') return;
    if (key == U'1') buy(g, todayNumber);
    if (key == U'2') sell(g, todayNumber);
    if (key == U'3') rentSocialFlat(g);
    waitEnterSpace(g.m);
}

}  // namespace tovalind
