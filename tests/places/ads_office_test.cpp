/*
 * Drives visits to an advertising office with scripted keys and a chosen random state, then checks
 * the screen rows, the cash and the value of the player's items. A visit goes from opening hours
 * through the choice of item, the price and the fee to a buyer's offer, and the tests break it off
 * at different steps. The fee is taken before the buyer answers, so refusing the buyer still costs
 * money. The last test enters through a menu instead and checks that the visit ends the turn.
 */
#include "places/ads_office.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "places/helpers.h"
#include "shell/menus.h"
#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::stateWhere;
using testing::textAt;

// The first random number of a visit decides whether the office is open, so these states are
// picked by their next draw. Exactly 0.5 counts as open.
const std::uint32_t kOpen = stateWhere([](Random& r) { return r.next() <= 0.5f; });
const std::uint32_t kClosed = stateWhere([](Random& r) { return r.next() > 0.5f; });

// Anna with 100 kroner and a car worth 50000, the office open.
HeadlessGame& withACar(HeadlessGame& t) {
    // The random state is set last, so that nothing in the setup can move the generator past the
    // chosen draw. The same game is returned, which lets a test write visit(withACar(t)) and still
    // read t afterwards.
    t.newGame(1);
    t.state().itemValue[1][1] = 50000;
    t.machine.random().setState(kOpen);
    return t;
}

void visit(HeadlessGame& t) {
    t.run([](Game& g) { visitAdsOffice(g); });
}

TEST(AdsOffice, ClosedHalfTheTimeAndAFarewellForNo) {
    HeadlessGame closed("type j\n");
    // withACar leaves the office open, so the closed state has to be set after it.
    withACar(closed).machine.random().setState(kClosed);
    visit(closed);
    EXPECT_EQ(textAt(closed, 3, 3, "Goddag Anna. Der er den gule avis."),
              "Goddag Anna. Der er den gule avis.");
    EXPECT_EQ(textAt(closed, 5, 3, "Annoncekontoret har lukket."), "Annoncekontoret har lukket.");
    // Row 4 would hold the question about an advertisement; blank, it shows that the visit ended
    // before asking.
    EXPECT_EQ(closed.at(4, 3, 10), std::string(10, ' '));

    HeadlessGame no("type n\n");
    visit(withACar(no));
    EXPECT_EQ(textAt(no, 4, 3, "Ønsker De at indrykke en annonce J/N"),
              "Ønsker De at indrykke en annonce J/N");
    const std::string bye = "Hvad f..... laver De så her på kontoret. Farvel.";
    EXPECT_EQ(textAt(no, 5, 3, bye), bye);
}

TEST(AdsOffice, OnlyItemsOwnedCanBeAdvertisedAndGoldNever) {
    // Indexed by the key pressed, so entry 0 is a filler.
    const char* refusals[] = {
        "",
        "Næ, den går ikke. De har jo ikke en bil at sælge.",
        "Næ, den går ikke. De har jo ikke et tæppe at sælge.",
        "Næ, den går ikke. De har jo ikke et maleri at sælge.",
        "Næ, den går ikke. De har jo ikke en båd at sælge.",
        "Næ, den går ikke. Den må du sælge et andet sted.",
    };
    for (int key = 1; key <= 5; ++key) {
        SCOPED_TRACE(key);
        HeadlessGame t("type j\ntype 6" + std::to_string(key) + "\n");  // 6 is no choice
        withACar(t);
        GameState& s = t.state();
        s.itemValue[1] = {0, 1000, 2000, 3000, 4000};
        // Just the chosen item is missing and the others keep a value, so a check of the wrong
        // item would fail here. For key 5 nothing is removed: gold is refused although ten grams
        // are owned.
        if (key <= 4) s.itemValue[1][key] = 0;
        s.goldGrams[1] = 10;
        // A copy, because s refers to the live state that the visit may change.
        const GameState before = s;
        visit(t);
        EXPECT_EQ(textAt(t, 7, 3, "1. Bil    2. Tæppe     3. Maleri    4. Båd     5. Guld"),
                  "1. Bil    2. Tæppe     3. Maleri    4. Båd     5. Guld");
        EXPECT_EQ(textAt(t, 8, 3, refusals[key]), refusals[key]);
        EXPECT_EQ(s.itemValue[1], before.itemValue[1]);
        EXPECT_EQ(s.cash[1], 100.0f);
    }
}

struct SaleCase {
    const char* name;
    const char* asking;
    const char* answers;  // to the fee, then to the buyer
    float cash;           // afterwards, from 100
    float car;
    int row;
    const char* text;
};

// Asking less than any buyer's valuation of a 50000 car (44500 at the least) finds a cash buyer.
TEST(AdsOffice, FeeAndCashBuyer) {
    // The fee fits a four-hundredth of the price, rounded down: 40000 gives 100, and a price of 0
    // costs nothing, so the cash stays at 100. The price loses its fraction, so 40399.99 pays
    // 40399, again with a fee of 100. After a refused buyer the cash is 0 because the fee is gone.
    const SaleCase cases[] = {
        {"sold", "40000", "jj", 100 - 100 + 40000, 0, 18,
         "Ok. Handelen er nu gået i orden. Tak for denne gang."},
        {"buyer refused", "40000", "jn", 100 - 100, 50000, 16,
         "Ja. Det må du jo selv om. Sådan et tilbud får du ikke en anden gang."},
        {"fee refused", "40000", "n", 100, 50000, 12, "Ja så, men vi skal jo også leve, ikke sandt !!"},
        {"given away", "0", "jj", 100, 0, 18, "Ok. Handelen er nu gået i orden. Tak for denne gang."},
        {"fraction", "40399.99", "jj", 100 - 100 + 40399, 0, 14,
         "Haløjsa. Der er fundet en køber, der vil betale kontant"},
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame t("type j1\ntype " + std::string(c.asking) + "\nenter\ntype " + c.answers + "\n");
        visit(withACar(t));
        EXPECT_EQ(t.state().cash[1], c.cash);
        EXPECT_EQ(t.state().itemValue[1][1], c.car);
        EXPECT_EQ(textAt(t, c.row, 3, c.text), c.text);
    }
}

TEST(AdsOffice, ShowsTheValueAndTheFee) {
    // The script ends after the yes to the fee, so the buyer is never answered and the rows above
    // stay readable.
    HeadlessGame t("type j1\ntype 40000\nenter\ntype j\n");
    visit(withACar(t));
    EXPECT_EQ(textAt(t, 5, 3, "Hvad er det De vil sælge ?"), "Hvad er det De vil sælge ?");
    EXPECT_EQ(textAt(t, 8, 3, "Den nugældende værdi er kr. 50000 "), "Den nugældende værdi er kr. 50000 ");
    EXPECT_EQ(textAt(t, 9, 3, "Hvor meget skal salgsprisen sættes til ? 40000 "),
              "Hvor meget skal salgsprisen sættes til ? 40000 ");
    EXPECT_EQ(textAt(t, 11, 3, "Det koster kr.  100 i annonce-gebyr. Er det i orden J/N"),
              "Det koster kr.  100 i annonce-gebyr. Er det i orden J/N");
    EXPECT_EQ(textAt(t, 12, 3, "Godt. Vent et øjeblik for at se om der er købere ..."),
              "Godt. Vent et øjeblik for at se om der er købere ...");
}

TEST(AdsOffice, ANegativePriceIsAskedAgainInPlace) {
    HeadlessGame t("type j1\ntype -12345\nenter\ntype 40000\nenter\ntype n\n");
    visit(withACar(t));
    // The refused -12345 is one character longer than 40000. The blanks at the end prove that its
    // last digit was wiped; otherwise the row would read 400005.
    EXPECT_EQ(textAt(t, 9, 3, "Hvor meget skal salgsprisen sættes til ? 40000       "),
              "Hvor meget skal salgsprisen sættes til ? 40000       ");
    EXPECT_EQ(t.state().cash[1], 100.0f);
}

// The buyer's own offer for a million asked: 2500 in fees, and a valuation around the value.
TEST(AdsOffice, TheBuyersOwnOffer) {
    HeadlessGame t("type j1\ntype 1000000\nenter\ntype j\nscreen\ntype j\n");
    visit(withACar(t));
    EXPECT_EQ(textAt(t, 11, 3, "Det koster kr.  2500 i annonce-gebyr."),
              "Det koster kr.  2500 i annonce-gebyr.");
    // Undoes the bookkeeping: the visit starts with 100, pays 2500 and receives the offer. The fee
    // may exceed the cash, which stands at -2400 until the sale.
    const float valuation = t.state().cash[1] - 100 + 2500;
    EXPECT_GE(valuation, 44500.0f);
    // The offer stays below 1.07 times 50000, which is 53500, and comes in whole hundreds, so
    // 53400 is the highest possible.
    EXPECT_LE(valuation, 53400.0f);
    EXPECT_EQ(std::fmod(valuation, 100.0f), 0.0f);
    char offer[80];
    std::snprintf(offer, sizeof offer, "Du er blevet kontaktet af en køber, der vil give kr. %.0f ",
                  valuation);
    EXPECT_EQ(textAt(t, 14, 3, offer), offer);
    EXPECT_EQ(t.state().itemValue[1][1], 0.0f);

    HeadlessGame no("type j1\ntype 1000000\nenter\ntype jn\n");
    visit(withACar(no));
    EXPECT_EQ(textAt(no, 16, 3, "Ja. Det må du jo selv om. Farvel igen."),
              "Ja. Det må du jo selv om. Farvel igen.");
    EXPECT_EQ(no.state().cash[1], 100.0f - 2500);  // the fee is not refunded
    EXPECT_EQ(no.state().itemValue[1][1], 50000.0f);
}

// The bounds are shares of the item's value: low can be reached, high cannot, and mean is the
// midpoint of the two.
struct FactorCase {
    int item;
    float low, high, mean;
};

// Over many visits each item's buyers stay within its own spread, centred where it should be.
TEST(AdsOffice, EachItemHasItsOwnBuyers) {
    const FactorCase cases[] = {
        {1, 0.89f, 1.07f, 0.98f},
        {2, 0.97f, 1.20f, 1.085f},
        {3, 0.95f, 1.25f, 1.10f},
        {4, 0.95f, 1.05f, 1.00f},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(c.item);
        float sum = 0.0f;
        constexpr int kVisits = 120;
        for (int i = 0; i < kVisits; ++i) {
            char start[40];
            // Each visit gets its own start time, for example 12:05:37.59 for i = 57. The random
            // state is the same in each visit, so the start time is the one input that makes the
            // offers differ.
            std::snprintf(start, sizeof start, "start 2000-01-01 12:%02d:%05.2f\n", i / 10, (i % 10) * 5.37);
            HeadlessGame t(std::string(start) + "type j" + std::to_string(c.item) +
                           "\ntype 9999999\nenter\ntype jj\n");
            t.newGame(1);
            t.state().itemValue[1][c.item] = 100000;
            t.machine.random().setState(kOpen);
            visit(t);
            // The price of 9999999 is far above any valuation, so the buyer makes an own offer,
            // and its fee is 24999. An offer of 98000 leaves 73101 in cash, and the sum gives back
            // 98000 / 100000 = 0.98.
            const float factor = (t.state().cash[1] - 100 + 24999) / 100000;
            EXPECT_GE(factor, c.low);
            EXPECT_LT(factor, c.high);
            sum += factor;
        }
        EXPECT_NEAR(sum / kVisits, c.mean, 0.015f);
    }
}

TEST(AdsOffice, MiscMenuKeyThreeOpensTheOfficeAndEndsTheTurn) {
    HeadlessGame t("type 73\ntype j1\ntype 40000\nenter\ntype jj\nenter\n");
    withACar(t);
    // Starts with a value other than the expected one, so TurnEnd must come from the menu.
    Next next = Next::PollLoop;
    t.run([&](Game& g) { next = miscMenu(g); });
    EXPECT_EQ(next, Next::TurnEnd);
    EXPECT_EQ(t.state().itemValue[1][1], 0.0f);
    EXPECT_EQ(t.state().cash[1], 40000.0f);
    EXPECT_EQ(textAt(t, 23, 3, "Tryk Enter/Space"), "Tryk Enter/Space");
    // Shows that the last Enter was used too, by the prompt on row 23.
    EXPECT_TRUE(t.platform.scriptDone());
}

}  // namespace
}  // namespace tovalind
