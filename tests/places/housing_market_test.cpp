/*
 * Drives the housing market with scripted keys on a headless game, then checks the screen text and
 * the player's books. A test builds a HeadlessGame from keys and often a clock start, calls
 * newGame, adjusts the state where a fresh player won't do, and runs the visit. Where the outcome
 * is drawn, a loop over clock starts sorts the runs by the message on screen, and counts or a
 * final failure make sure the wanted branch was reached. Drawn amounts are read back from fixed
 * screen columns and compared with the state.
 */
#include "places/housing_market.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "places/clock_starts.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::numberAt;
using testing::shows;
using testing::startAt;

// Days are counted as month times 30 plus day, so this is 30 + 25. Purchase days in these tests
// use the same scale.
constexpr float kToday = 55.0f;  // 25 January

// The mortgage is the percentage of the value cut to whole kroner: 99 % of 488187 is 483305. The
// price is mortgage plus down payment, here 483305 + 20000 = 503305.
TEST(HousingOffer, DownPaymentRules) {
    struct Case {
        float value, percentage, mortgage, rent, downPayment, price;
    };
    // The first row would give 4882 + 8274 = 13156, which is under the floor of 20000. In the last
    // row 219186 + 46437 is 265623, and half as much again is 398435, or 398000 in whole
    // thousands. Rounding to thousands before the increase would give another amount, so the order
    // matters.
    const Case cases[] = {
        {488187, 99, 483305, 5608, 20000, 503305},       // raised to the floor
        {600000, 95, 570000, 6892, 40000, 610000},       // 30000 + value / 59, to whole thousands
        {2739825, 92, 2520639, 31474, 398000, 2918639},  // and then half as much again
    };
    for (const Case& c : cases) {
        const HousingOffer offer = housingOffer(c.value, c.percentage);
        EXPECT_EQ(offer.mortgage, c.mortgage) << c.value;
        EXPECT_EQ(offer.rent, c.rent) << c.value;
        EXPECT_EQ(offer.downPayment, c.downPayment) << c.value;
        EXPECT_EQ(offer.price, c.price) << c.value;
    }
}

// Entry 0 is skipped and stands for a name that was not found, so a caller that indexes a table
// with the result has to rule out 0 first. The match is exact, which is why padded screen columns
// are trimmed before they come here.
int indexOf(std::string_view name, const auto& table) {
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].name == name) return static_cast<int>(i);
    }
    return 0;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The buying question stays on the screen after it is answered, so it can be looked for once the
// visit is over.
bool offered(const HeadlessGame& t) {
    return shows(t, 9, "Er det noget, som du vil købe J/N");
}

// Whatever the clock draws, the offer is one the market can make, and buying it books what it shows.
TEST(HousingMarket, BuyingTheOfferOfTheDay) {
    int offers = 0, none = 0;
    for (int start = 0; start < 100; ++start) {
        HeadlessGame t(startAt(start) + "type 1\ntype j\nenter\n");
        t.newGame(1);
        GameState& s = t.state();
        s.job[1] = 3;
        // The 100 kr. in cash can't cover even the 20000 floor of the down payment, so the money
        // in the bank is what lets the purchase through. A job is needed as well.
        s.bankBalance[1] = 5000000;
        t.run([](Game& g) { visitHousingMarket(g, kToday); });
        if (!offered(t)) {
            ++none;
            EXPECT_TRUE(shows(t, 11, "Der er desværre ikke tilbud idag, prøv igen senere"));
            EXPECT_EQ(s.propertyValue[1], 0.0f);
            EXPECT_EQ(s.cash[1], 100.0f);
            continue;
        }
        ++offers;
        const int type = indexOf(trimmed(t.at(7, 3, 17)), kHousingTypes);
        const int town = indexOf(trimmed(t.at(7, 20, 10)), kTowns);
        // An unknown name gives 0. Stopping here keeps the lookups below from reading entry 0 of
        // the tables.
        ASSERT_NE(type, 0) << t.row(7);
        ASSERT_NE(town, 0) << t.row(7);
        // Types 1 and 5 are the rented flat and the parents' home, neither of which is for sale.
        EXPECT_NE(type, 1);
        EXPECT_NE(type, 5);
        // Type and town are drawn from the same seed within one tick, so they come out alike;
        // a farm would want another town and is never offered unless the clock ticks.
        EXPECT_EQ(town, type);
        EXPECT_NE(type, 7);
        const float value = numberAt(t, 7, 40, 8);
        // The value is a base price for this town and type plus a draw below 50000, so its lower
        // limit depends on the two names read from the screen.
        const float base = std::floor(kTowns[town].priceFactor * kHousingTypes[type].factor * 9963.0f);
        EXPECT_GE(value, base);
        EXPECT_LT(value, base + 50000.0f);
        // The percentage isn't shown, so it is worked back from mortgage over value. The mortgage
        // was cut to whole kroner, which makes the quotient fall slightly short: 483305 / 488187
        // gives about 98.99997, and rounding restores 99.
        const float percentage = std::round(numberAt(t, 7, 50, 8) / value * 100.0f);
        const HousingOffer offer = housingOffer(value, percentage);
        EXPECT_EQ(numberAt(t, 7, 30, 8), offer.price);
        EXPECT_EQ(numberAt(t, 7, 59, 8), offer.rent);
        EXPECT_EQ(numberAt(t, 7, 69, 8), offer.downPayment);

        EXPECT_TRUE(shows(t, 13, "Du har nu købt ejendommen. Tillykke med det"));
        EXPECT_EQ(s.housingType[1], static_cast<float>(type));
        EXPECT_EQ(s.homeTown[1], static_cast<float>(town));
        EXPECT_EQ(s.propertyValue[1], value);
        EXPECT_EQ(s.mortgage[1], offer.mortgage);
        EXPECT_EQ(s.rent[1], offer.rent);
        EXPECT_EQ(s.downPayment[1], offer.downPayment);
        EXPECT_EQ(s.purchaseDay[1], kToday);
        EXPECT_EQ(s.cash[1], 100.0f - offer.downPayment);  // the bank takes over at the turn's end
    }
    // Without these two counts the loop could pass with one of its branches never taken.
    EXPECT_GT(offers, 30);
    EXPECT_GT(none, 10);  // a rejected first draw repeats within the tick
}

// Runs the buying dialogue at the first clock start that brings an offer.
template <class Setup>
HeadlessGame* firstOffer(std::unique_ptr<HeadlessGame>& t, const std::string& keys, Setup setup) {
    // Each try replaces the game in the caller's holder, which keeps owning it, so the returned
    // pointer lasts only as long as the holder keeps that game. The setup runs after newGame and
    // before the visit. If no start brings an offer the result is null, although the holder still
    // has the last game.
    for (int start = 0; start < 60; ++start) {
        t = std::make_unique<HeadlessGame>(startAt(start) + "type 1\n" + keys);
        t->newGame(1);
        setup(t->state());
        // A player without a job gets 99999 in place of a calendar day, the value TheOneWeekRule
        // also uses as a day far past its limit.
        const float today = t->state().job[1] == kUnemployed ? 99999.0f : kToday;
        t->run([today](Game& g) { visitHousingMarket(g, today); });
        if (offered(*t)) return t.get();
    }
    return nullptr;
}

// The first row breaks all three rules at once and must get the message about ownership, so that
// check has to come first. The third has 19999 in cash, one krone under the smallest possible down
// payment, and a bank in debt that can't help.
TEST(HousingMarket, RefusalsInTheirOrder) {
    struct Case {
        const char* what;
        float propertyValue, job, cash, bank;
        int row;
        const char* message;
    };
    const Case cases[] = {
        {"owner, unemployed and poor", 900000, kUnemployed, 0, -5000, 11,
         "Du kan ikke have flere ejendomme samtidig"},
        {"unemployed with money", 0, kUnemployed, 0, 5000000, 11,
         "Den går ikke min fine ven. Vi kan ikke have, at arbejdsløse"},
        {"employed, money only in debt", 0, 3, 19999, -100000, 11,
         "Du har ikke til udbetalingen, hverken i banken"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HeadlessGame> holder;
        HeadlessGame* t = firstOffer(holder, "type j\nenter\n", [&](GameState& s) {
            s.propertyValue[1] = c.propertyValue;
            s.job[1] = c.job;
            s.cash[1] = c.cash;
            s.bankBalance[1] = c.bank;
        });
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_TRUE(shows(*t, c.row, c.message)) << c.what;
        const GameState& s = t->state();
        EXPECT_EQ(s.propertyValue[1], c.propertyValue) << c.what;
        EXPECT_EQ(s.cash[1], c.cash) << c.what;
        EXPECT_EQ(s.bankBalance[1], c.bank) << c.what;
        // A refusal leaves the books alone; 1 is the home that newGame gave.
        EXPECT_EQ(s.housingType[1], 1.0f) << c.what;
    }
}

// The player already owns property, so a yes would be refused. A no is still charged 100 kr.,
// which is the whole starting cash.
TEST(HousingMarket, DecliningCostsTheBrokersFeeEvenWhenBuyingWouldBeRefused) {
    std::unique_ptr<HeadlessGame> holder;
    HeadlessGame* t =
        firstOffer(holder, "type n\nenter\n", [](GameState& s) { s.propertyValue[1] = 900000; });
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(shows(*t, 13, "et mindre gebyr på 100 kr. "));
    EXPECT_EQ(t->state().cash[1], 0.0f);
    EXPECT_EQ(t->state().propertyValue[1], 900000.0f);
}

// Mortgage and down payment add up to 1220000, which is 20000 more than the value, so a sale at
// the value ends in a loss. Call it after newGame; it fills in player 1 only.
void ownAHouse(GameState& s) {
    s.housingType[1] = 3;
    s.homeTown[1] = 2;
    s.propertyValue[1] = 1200000;
    s.mortgage[1] = 1100000;
    s.downPayment[1] = 120000;
    s.rent[1] = 13785;
    s.purchaseDay[1] = 40;
    s.bankBalance[1] = 1000;
}

TEST(HousingMarket, TheOneWeekRule) {
    struct Case {
        float today;
        bool fined;
    };
    // The house was bought on day 40. Day 47 is seven days later and still fined, while day 48 is
    // free. The fine leaves 1000 - 800 = 200 in the bank, and the house is kept either way.
    for (const Case c : {Case{40, true}, Case{47, true}, Case{48, false}, Case{99999, false}}) {
        HeadlessGame t("type 2\nenter\n");
        t.newGame(1);
        ownAHouse(t.state());
        t.run([&](Game& g) { visitHousingMarket(g, c.today); });
        EXPECT_EQ(t.at(3, 25, 18), "Parcelhus i Lyngby");
        if (c.fined) {
            EXPECT_TRUE(shows(t, 10, "║ Bøde på kr. 800 er hævet i banken.   ")) << c.today;
            EXPECT_EQ(t.state().bankBalance[1], 200.0f);
        } else {
            EXPECT_EQ(t.at(6, 3, 32), "Ejendomsværdi........kr. 1200000") << c.today;
            EXPECT_EQ(t.at(9, 3, 32), "Samlet købspris......kr. 1220000");
            EXPECT_EQ(t.state().bankBalance[1], 1000.0f);
        }
        EXPECT_EQ(t.state().propertyValue[1], 1200000.0f);
    }
}

TEST(HousingMarket, SellingAtTheValueAlwaysSells) {
    // Below 1 and a change of mind ask again; the price that sticks is the last one.
    HeadlessGame t(
        "type 2\ntype 0\nenter\ntype -5\nenter\ntype 999\nenter\ntype n\ntype 1200000\nenter\ntype "
        "j\nenter\n");
    t.newGame(1);
    ownAHouse(t.state());
    t.state().homePrizeWon[1] = 1;
    t.run([](Game& g) { visitHousingMarket(g, 100); });
    const GameState& s = t.state();
    EXPECT_TRUE(shows(t, 15, "Nu er din ejendom solgt og din bank har ordnet det hele."));
    // The profit is 1200000 - 1100000 - 120000 = -20000. The down payment counts here but not in
    // the bank, where just the mortgage is repaid: 1000 - 1100000 + 1200000 = 101000.
    EXPECT_TRUE(shows(t, 16, "Nettofortjenesten i din favør var kr.-20000 "));
    EXPECT_EQ(s.bankBalance[1], 1000.0f - 1100000 + 1200000);
    // A sale sends the player back to the parents, type 5, in the same town.
    EXPECT_EQ(s.housingType[1], 5.0f);
    EXPECT_EQ(s.homeTown[1], 2.0f);
    for (float v : {s.propertyValue[1], s.mortgage[1], s.rent[1], s.purchaseDay[1], s.downPayment[1]}) {
        EXPECT_EQ(v, 0.0f);
    }
}

// The asking price is 1.5 times the value. The first yes confirms it, and the second accepts a
// counter-offer if one comes.
TEST(HousingMarket, AskingHalfAsMuchAgainFindsNoBuyerOrACounterOffer) {
    int noBuyer = 0, counter = 0;
    for (int start = 0; start < 40; ++start) {
        HeadlessGame t(startAt(start) + "type 2\ntype 1800000\nenter\ntype j\ntype j\nenter\n");
        t.newGame(1);
        ownAHouse(t.state());
        t.run([](Game& g) { visitHousingMarket(g, 100); });
        const GameState& s = t.state();
        if (shows(t, 15, "Det lader til at der ikke er nogen, der vil")) {
            ++noBuyer;
            EXPECT_EQ(s.propertyValue[1], 1200000.0f);
            continue;
        }
        ASSERT_TRUE(shows(t, 14, "Der er dukket en køber op, som vil give dig")) << t.row(14);
        ++counter;
        const float gain = numberAt(t, 16, 40, 10);  // the net gain shows what was paid
        // Adding back mortgage and down payment turns the gain into the price: a gain of -25000
        // means 1195000 was paid. The offers stay close to the value of 1200000, far from the
        // 1800000 asked.
        const float paid = gain + 1100000 + 120000;
        EXPECT_GE(paid, 1190000.0f);
        EXPECT_LT(paid, 1205000.0f);
        EXPECT_EQ(std::fmod(paid, 1000.0f), 0.0f);
        EXPECT_EQ(s.bankBalance[1], 1000.0f - 1100000 + paid);
        EXPECT_EQ(s.housingType[1], 5.0f);
    }
    EXPECT_GT(noBuyer, 5);
    EXPECT_GT(counter, 5);
}

// The first start with a counter-offer settles the test and leaves the loop. If no start brings
// one, the failure at the end keeps the test from passing without having checked anything.
TEST(HousingMarket, TurningDownTheCounterOfferKeepsTheHouse) {
    for (int start = 0; start < 40; ++start) {
        HeadlessGame t(startAt(start) + "type 2\ntype 1800000\nenter\ntype j\ntype n\nenter\n");
        t.newGame(1);
        ownAHouse(t.state());
        t.run([](Game& g) { visitHousingMarket(g, 100); });
        if (!shows(t, 14, "Der er dukket en køber op")) continue;
        EXPECT_TRUE(shows(t, 17, "OK. Det er din ejendom. Prøv igen senere"));
        EXPECT_EQ(t.state().propertyValue[1], 1200000.0f);
        EXPECT_EQ(t.state().bankBalance[1], 1000.0f);
        return;
    }
    FAIL() << "no counter-offer";
}

TEST(HousingMarket, SocialFlat) {
    int noneFree = 0, let = 0, obtained = 0;
    for (int start = 0; start < 80; ++start) {
        // Only the type of home is changed, so the rent remains the 1500 from newGame. That is the
        // rent an unsuccessful try must leave behind.
        const float home = start % 2 == 0 ? 1.0f : 5.0f;  // a flat already, or the parents
        HeadlessGame t(startAt(start) + "type 3\ntype j\nenter\n");
        t.newGame(1);
        GameState& s = t.state();
        s.housingType[1] = home;
        t.run([](Game& g) { visitHousingMarket(g, kToday); });
        if (shows(t, 6, "Der er ingen ledige lejligheder i øjeblikket.")) {
            ++noneFree;
            EXPECT_EQ(s.bankBalance[1], 0.0f);
            continue;
        }
        const float rent = numberAt(t, 9, 24, 6);
        const float deposit = numberAt(t, 10, 19, 6);
        EXPECT_GE(rent, 2001.0f);
        EXPECT_LE(rent, 3000.0f);
        // A rent of 2001 gives 3201.6, which is cut to 3201.
        EXPECT_EQ(deposit, std::floor(1.6f * rent));
        if (shows(t, 15, "Desværre. Den var udlejet. Du må prøve igen")) {
            ++let;
            EXPECT_EQ(s.rent[1], 1500.0f);
            EXPECT_EQ(s.bankBalance[1], 0.0f);
            continue;
        }
        ++obtained;
        EXPECT_TRUE(shows(t, 14, "Tillykke. Du fik den. "));
        // Moving out of a flat returns the old deposit, moving out from the parents returns
        // nothing. With a rent of 2500 and a deposit of 4000 the bank ends at 3000 - 4000 - 2500 =
        // -3500, or at -6500 without the refund.
        const float refund = home == 1.0f ? 3000.0f : 0.0f;
        EXPECT_EQ(shows(t, 17, "af dit gamle depositum udbetalt, nemlig kr. 3000"), refund > 0.0f);
        EXPECT_EQ(s.bankBalance[1], refund - deposit - rent);
        EXPECT_EQ(s.housingType[1], 1.0f);
        EXPECT_EQ(s.rent[1], rent);
        EXPECT_EQ(s.homeTown[1], static_cast<float>(indexOf(trimmed(t.at(8, 18, 10)), kTowns)));
    }
    EXPECT_GT(noneFree, 5);
    EXPECT_GT(let, 5);
    EXPECT_GT(obtained, 5);
}

// Renting requires a player without property, and selling one with it. The second game skips
// ownAHouse, so there is nothing to sell.
TEST(HousingMarket, OwnersAndNonOwnersAreTurnedAway) {
    HeadlessGame rent("type 3\nenter\n");
    rent.newGame(1);
    ownAHouse(rent.state());
    rent.run([](Game& g) { visitHousingMarket(g, kToday); });
    EXPECT_TRUE(shows(rent, 5, "Du kan ikke leje så længe du har fast ejendom."));
    EXPECT_EQ(rent.state().bankBalance[1], 1000.0f);

    HeadlessGame sell("type 2\nenter\n");
    sell.newGame(1);
    sell.run([](Game& g) { visitHousingMarket(g, kToday); });
    EXPECT_TRUE(shows(sell, 6, "Prøver du på at snyde ???"));
}

TEST(HousingMarket, LeavingAtOnceNeedsNoKey) {
    HeadlessGame t("type x\ntype 9\nscreen\n");
    t.newGame(1);
    bool returned = false;
    t.run([&](Game& g) {
        visitHousingMarket(g, kToday);
        // Set once the visit has come back, so a visit still waiting for a key leaves it false.
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(t.at(23, 3, 16), std::string(16, ' '));
    EXPECT_EQ(t.at(9, 25, 20), std::string(20, ' '));  // the menu is wiped
}

// From the main menu: the day as a number, and the home prize that goes with the home.
TEST(HousingMarket, FromTheMainMenu) {
    // The leading 4 opens the market from the main menu. With two players the end of the turn
    // shows as player 2 becoming current.
    HeadlessGame sold("type 4\ntype 2\ntype 1200000\nenter\ntype j\nenter\n");
    sold.newGame(2);
    ownAHouse(sold.state());
    sold.state().job[1] = 3;
    sold.state().purchaseDay[1] = 30 + 17;  // eight days before 25 January
    sold.state().homePrizeWon[1] = 1;
    sold.fromMenu();
    EXPECT_EQ(sold.state().propertyValue[1], 0.0f);
    EXPECT_EQ(sold.state().homePrizeWon[1], 0.0f);
    EXPECT_EQ(sold.state().currentPlayer, 2.0f);

    HeadlessGame fined("type 4\ntype 2\nenter\n");
    fined.newGame(2);
    ownAHouse(fined.state());
    fined.state().job[1] = 3;
    // Day 48 is seven days before day 55, so the sale is still blocked: the fine is taken, and
    // both the house and its prize stay.
    fined.state().purchaseDay[1] = 30 + 18;
    fined.state().homePrizeWon[1] = 1;
    fined.fromMenu();
    EXPECT_EQ(fined.state().propertyValue[1], 1200000.0f);
    EXPECT_EQ(fined.state().bankBalance[1], 200.0f);
    EXPECT_EQ(fined.state().homePrizeWon[1], 1.0f);
}

}  // namespace
}  // namespace tovalind
