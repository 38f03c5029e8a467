/*
 * Lets the current player sell an auction item through a newspaper advertisement. A visit can end
 * early: the office is closed, the player says no, the choice is gold, or the item is not owned.
 * Past those, the chosen number goes to advertise, which asks a price, charges a fee, draws what a
 * buyer thinks the item is worth and settles on one of the two prices. An item counts as owned
 * while its itemValue is not zero, so a completed sale adds to cash and sets that value to zero.
 */
#include "places/ads_office.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

// What a buyer pays for each item: 1 + (spread a - spread b) / 100 of its value.
struct AdItem {
    std::string_view refusal;
    // In percent points: upSpread weights the first draw, which lifts the valuation, and
    // downSpread the second, which lowers it.
    float upSpread;
    float downSpread;
};

// Indexed by the menu digit, so the order must match the menu in visitAdsOffice. The blank entry 0
// keeps item 1 at index 1.
constexpr std::array<AdItem, 6> kAdItems = {{
    {"", 0.0f, 0.0f},
    {"Næ, den går ikke. De har jo ikke en bil at sælge.", 7.0f, 11.0f},
    {"Næ, den går ikke. De har jo ikke et tæppe at sælge.", 20.0f, 3.0f},
    {"Næ, den går ikke. De har jo ikke et maleri at sælge.", 25.0f, 5.0f},
    {"Næ, den går ikke. De har jo ikke en båd at sælge.", 5.0f, 5.0f},
    {"Næ, den går ikke. Den må du sælge et andet sted.", 0.0f, 0.0f},
}};
constexpr int kGold = 5;

// Anything other than exactly "J" counts as a no.
bool answeredYes(Machine& m) {
    float mode = 0.0f;
    std::string answer;
    readChoiceKey(m, mode, answer);
    return answer == "J";
}

int chooseItem(Machine& m) {
    float mode = 5.0f;
    std::string answer;
    readChoiceKey(m, mode, answer);
    return answer[0] - '0';
}

// A negative price is wiped with its question, and the question is asked again at the same place.
float askAskingPrice(Machine& m) {
    for (;;) {
        m.screen().locate(9, 3);
        const float price = inputNumber(m, "Hvor meget skal salgsprisen sættes til ");
        // Zero passes as a price. The floor drops any fraction, so the fee and the sale work from
        // whole kroner.
        if (price >= 0.0f) return std::floor(price);
        m.screen().locate(9, 3);
        for (int column = 3; column < kColumns; ++column) m.screen().putCode(' ');
    }
}

float buyersValuation(Game& g, const AdItem& item, float value) {
    // The two draws are separate statements because C++ leaves the order of calls inside one
    // expression open, and swapping them would change the result.
    const float a = g.rnd();
    const float b = g.rnd();
    const float factor = 1.0f + (item.upSpread * a - item.downSpread * b) / 100.0f;
    // Rounds down to whole hundreds. A car worth 65000 with a = 0.5 and b = 0.2 gives 1 + (3.5 -
    // 2.2) / 100 = 1.013, thus 65845, and the buyer thinks of 65800.
    return std::floor(factor * value / 100.0f) * 100.0f;
}

// The buyer's answer to the asking price; the price of the sale, or none when the player says no.
std::optional<float> buyersOffer(Game& g, float asking, float valuation) {
    // A price at or below the valuation is met as asked, so asking too little is not made good by
    // the buyer. A higher one is answered with the valuation instead.
    if (!(asking > valuation)) {
        printAt(g.m, 14, 3, "Haløjsa. Der er fundet en køber, der vil betale kontant"_codes);
        printAt(g.m, 15, 3, "Vil du sælge J/N"_codes);
        if (answeredYes(g.m)) return asking;
        printAt(g.m, 16, 3, "Ja. Det må du jo selv om. Sådan et tilbud får du ikke en anden gang."_codes);
        return std::nullopt;
    }
    printAt(g.m, 14, 3, "Du er blevet kontaktet af en køber, der vil give kr."_codes, plainNumber(valuation));
    printAt(g.m, 15, 3, "Vil du sælge J/N"_codes);
    if (answeredYes(g.m)) return valuation;
    printAt(g.m, 16, 3, "Ja. Det må du jo selv om. Farvel igen."_codes);
    return std::nullopt;
}

void advertise(Game& g, int itemNumber) {
    GameState& s = g.s;
    const int p = g.player();
    // A reference into the game state, so clearing it after the sale is what removes the item from
    // the player.
    float& value = s.itemValue[p][itemNumber];
    printAt(g.m, 8, 3, "Den nugældende værdi er kr."_codes, plainNumber(value));
    g.m.pause(1.0);
    const float asking = askAskingPrice(g.m);
    // A quarter of a percent of the asking price, rounded down: 65500 gives 163.75 and costs 163.
    const float fee = std::floor(0.0025f * asking);
    g.m.pause(1.0);
    printAt(g.m, 11, 3, "Det koster kr. "_codes, plainNumber(fee),
            "i annonce-gebyr. Er det i orden J/N"_codes);
    if (!answeredYes(g.m)) {
        printAt(g.m, 12, 3, "Ja så, men vi skal jo også leve, ikke sandt !!"_codes);
        return;
    }
    // The paper keeps the fee whatever the buyer and the seller make of it.
    s.cash[p] -= fee;
    g.m.pause(1.0);
    printAt(g.m, 12, 3, "Godt. Vent et øjeblik for at se om der er købere ..."_codes);
    g.m.pause(3.0);
    g.m.reseedFromClock();
    // Drawn from the item's value alone; the asking price has no influence on what the buyer will
    // give.
    const float valuation = buyersValuation(g, kAdItems[static_cast<std::size_t>(itemNumber)], value);
    const std::optional<float> price = buyersOffer(g, asking, valuation);
    if (!price) return;
    g.m.pause(1.0);
    s.cash[p] += *price;
    value = 0.0f;
    printAt(g.m, 18, 3, "Ok. Handelen er nu gået i orden. Tak for denne gang."_codes);
}

}  // namespace

void visitAdsOffice(Game& g) {
    GameState& s = g.s;
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Goddag "_codes, s.playerName[g.player()], ". Der er den gule avis."_codes);
    g.m.pause(1.0);
    if (g.rnd() > 0.5f) {
        printAt(g.m, 5, 3, "Annoncekontoret har lukket."_codes);
        return;
    }
    printAt(g.m, 4, 3, "Ønsker De at indrykke en annonce J/N"_codes);
    if (!answeredYes(g.m)) {
        printAt(g.m, 5, 3, "Hvad f..... laver De så her på kontoret. Farvel."_codes);
        return;
    }
    printAt(g.m, 5, 3, "Hvad er det De vil sælge ?"_codes);
    g.m.pause(1.0);
    printAt(g.m, 7, 3, "1. Bil    2. Tæppe     3. Maleri    4. Båd     5. Guld"_codes);
    const int itemNumber = chooseItem(g.m);
    // Gold is tested first and so is refused without a look at itemValue. The exact comparison
    // with zero works because a sale stores exactly 0.
    if (itemNumber == kGold || s.itemValue[g.player()][itemNumber] == 0.0f) {
        printAt(g.m, 8, 3, kAdItems[static_cast<std::size_t>(itemNumber)].refusal);
        return;
    }
    advertise(g, itemNumber);
}

}  // namespace tovalind
