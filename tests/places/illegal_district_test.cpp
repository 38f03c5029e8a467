/*
 * Plays visits to the illegal district from many clock starts, because the people met, the goods
 * and the prices are drawn. acrossClock makes a new game for each start, applies the setup, runs
 * the visit and hands the game to a check, which returns false when the run never reached the
 * situation under test. The callers then demand a minimum number of runs that did. The keys are
 * fixed while the draws vary, so a run may end before its later keys are asked for, and the checks
 * tell the outcomes apart by their text on the screen.
 */
#include "places/illegal_district.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "places/clock_starts.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::numberAt;
using testing::shows;
using testing::startAt;

// Inside, yes to the person met, and then the rest of the keys.
const std::string kInside = "type j\ntype j\n";

// Runs the visit at many clock starts; `check` sees every run and says whether it got far enough.
int acrossClock(const std::string& keys, const std::function<void(GameState&)>& setup,
                const std::function<bool(HeadlessGame&)>& check, int runs = 120) {
    // The setup comes after newGame and before the visit. The check is called for runs that don't
    // count too, so expectations placed before its early return hold for them as well. The default
    // of 120 runs covers twelve seconds of clock.
    int reached = 0;
    for (int start = 0; start < runs; ++start) {
        HeadlessGame t(startAt(start) + keys);
        t.newGame(1);
        setup(t.state());
        t.run(visitIllegalDistrict);
        if (check(t)) ++reached;
    }
    return reached;
}

// False means either a group or nobody at all, so it stands for a group only once a conversation
// is known to have taken place.
bool metOneMan(const HeadlessGame& t) {
    return shows(t, 4, "Vil du tale med ham");
}

// Fractions are accepted for both kinds of goods, and stock and cost are added to, not replaced.
// From 1 gram that cost 300, buying 2.5 at a price of 300 gives 3.5 grams with a cost of 1050, and
// the cash falls to 99250.
TEST(IllegalDistrict, BuyingAddsToWhatIsHeld) {
    const int bought = acrossClock(
        kInside + "type 2\ntype j\ntype 2.5\nenter\n",
        [](GameState& s) {
            s.cash[1] = 100000;
            s.amphetamineGrams[1] = 1;
            s.amphetamineCost[1] = 300;
        },
        [](HeadlessGame& t) {
            const GameState& s = t.state();
            // Comparing the two conditions checks both directions: the text appears for person 2
            // and for no other.
            EXPECT_EQ(s.lastPersonMet == 2.0f, shows(t, 4, "Der står 2 bøsser længere fremme."));
            if (!shows(t, 17, "OK. Vi handler. Her er varerne og jeg tager pengene")) {
                EXPECT_EQ(s.cash[1], 100000.0f);
                return false;
            }
            EXPECT_EQ(shows(t, 11, "Jeg har nemlig"), metOneMan(t));
            EXPECT_EQ(shows(t, 11, "Vi har nemlig"), !metOneMan(t));
            const bool amphetamine = shows(t, 12, "noget amfetamin til");
            // The price starts one column earlier in the pistol line than in the amphetamine line.
            const float price = numberAt(t, 12, amphetamine ? 22 : 21, 6);
            EXPECT_EQ(std::fmod(price, 10.0f), 0.0f);
            EXPECT_GE(price, amphetamine ? 120.0f : 2000.0f);
            EXPECT_LE(price, amphetamine ? 610.0f : 4990.0f);
            EXPECT_EQ(s.cash[1], 100000.0f - 2.5f * price);
            EXPECT_EQ(s.amphetamineGrams[1], amphetamine ? 3.5f : 1.0f);
            EXPECT_EQ(s.amphetamineCost[1], amphetamine ? 300.0f + 2.5f * price : 300.0f);
            EXPECT_EQ(s.pistolCount[1], amphetamine ? 0.0f : 2.5f);
            EXPECT_EQ(s.pistolCost[1], amphetamine ? 0.0f : 2.5f * price);
            return true;
        });
    EXPECT_GT(bought, 10);
}

TEST(IllegalDistrict, QuantitiesAndMoney) {
    struct Case {
        const char* quantities;
        float cash;
        int row;
        const char* message;
        float held;
    };
    // In the first row 100001 is too much and .5 too little, so the question is repeated until
    // 100000 is accepted; the cash is large enough for that many at the highest price. In the
    // second row the quantity is fine but the money is missing. In the third an empty entry calls
    // the deal off.
    const Case cases[] = {
        {"type 100001\nenter\ntype .5\nenter\ntype 100000\nenter\n", 1e10f, 17, "OK. Vi handler.", 100000},
        {"type 1\nenter\n", 0, 17, "Er du ude på at snyde. Du har ikke så mange penge", 0},
        {"enter\n", 1e10f, 17, "Ok. Det må du selv om. Du går hjem igen", 0},
    };
    for (const Case& c : cases) {
        const int reached = acrossClock(
            kInside + "type 2\ntype j\n" + c.quantities, [&](GameState& s) { s.cash[1] = c.cash; },
            [&](HeadlessGame& t) {
                if (!shows(t, 14, "Vil du købe noget J/N")) return false;
                const GameState& s = t.state();
                EXPECT_TRUE(shows(t, c.row, c.message)) << c.quantities;
                // The goods on offer are drawn and the player starts with neither kind, so the sum
                // is the quantity bought, whichever it was.
                EXPECT_EQ(s.amphetamineGrams[1] + s.pistolCount[1], c.held) << c.quantities;
                if (c.held == 0) {
                    EXPECT_EQ(s.cash[1], c.cash);
                }
                return true;
            });
        EXPECT_GT(reached, 5) << c.quantities;
    }
}

TEST(IllegalDistrict, SellingLimits) {
    struct Case {
        const char* kind;
        float held, cost, asking;
        // Deal means sold at the asking price. Answered means either that or a counter-offer,
        // depending on the draw.
        enum { TooDear, Deal, Answered } outcome;
    };
    // Amphetamine that cost 3000 is already too dear at 4500, exactly 1.5 times the cost, while
    // 4410 still gets an answer. Pistols that cost 4000 are answered at exactly 1.5 times, 6000,
    // and refused at 6001.
    const Case cases[] = {
        {"1", 10, 3000, 4500, Case::TooDear}, {"1", 10, 3000, 4410, Case::Answered},
        {"1", 10, 3000, 2600, Case::Deal},    {"2", 2, 4000, 6001, Case::TooDear},
        {"2", 2, 4000, 6000, Case::Answered},
    };
    for (const Case& c : cases) {
        int counters = 0;
        // The price goes through int because to_string on a float would type decimals, as in
        // 4500.000000. The last yes accepts a counter-offer if there is one.
        const int reached = acrossClock(
            kInside + "type 3\ntype " + c.kind + "\ntype " + std::to_string(static_cast<int>(c.asking)) +
                "\nenter\ntype j\n",
            [&](GameState& s) {
                s.amphetamineGrams[1] = 10;
                s.amphetamineCost[1] = 3000;
                s.pistolCount[1] = 2;
                s.pistolCost[1] = 4000;
            },
            [&](HeadlessGame& t) {
                if (!shows(t, 13, "OK. Du har")) return false;
                const GameState& s = t.state();
                const float& held = *c.kind == '1' ? s.amphetamineGrams[1] : s.pistolCount[1];
                // A refusal comes in one of two wordings, on different rows, so both must be
                // looked for.
                const bool tooDear = shows(t, 15, "Er du alternativt begavet - det er alt for dyrt ...") ||
                                     shows(t, 16, "Så meget for det ragelse !!!   Gå hjem");
                EXPECT_EQ(tooDear, c.outcome == Case::TooDear) << c.asking;
                if (tooDear) {
                    EXPECT_EQ(held, c.held);
                    EXPECT_EQ(s.cash[1], 100.0f);
                    return true;
                }
                EXPECT_TRUE(shows(t, 19, "Så er handelen i orden, og du skynder dig hjem"));
                EXPECT_EQ(held, 0.0f);
                if (shows(t, 15, " Er det OK  J/N")) {
                    ++counters;
                    // The offer stands one column further right when the buyer speaks as "Jeg".
                    const float offer = numberAt(t, 15, shows(t, 15, "Jeg vil") ? 19 : 18, 6);
                    EXPECT_LE(offer, c.asking);
                    EXPECT_GE(offer, std::floor(0.9f * c.cost));
                    EXPECT_EQ(s.cash[1], 100.0f + offer);
                } else {
                    EXPECT_EQ(s.cash[1], 100.0f + c.asking);
                }
                return true;
            });
        EXPECT_GT(reached, 5) << c.asking;
        // At 2600 the price is below 2700, the lowest counter-offer for goods that cost 3000, so
        // the buyer has no reason to bargain and takes it as asked.
        if (c.outcome == Case::Deal) {
            EXPECT_EQ(counters, 0);
        }
        // Pistols never fetch 1.5 times their price, so the buyer always bargains.
        if (c.kind[0] == '2' && c.outcome == Case::Answered) {
            EXPECT_EQ(counters, reached);
        }
    }
}

// Holding one pistol gets the player past the refusal for having nothing at all, so the refusal
// for the missing kind can be seen.
TEST(IllegalDistrict, NothingOfTheKindToSell) {
    // The sell menu takes only 1 and 2: the first key is not an answer.
    const int reached = acrossClock(
        kInside + "type 3\ntype 3\ntype 1\n", [](GameState& s) { s.pistolCount[1] = 1; },
        [](HeadlessGame& t) {
            if (!shows(t, 12, "1.Amfetamin    2.Pistoler")) return false;
            EXPECT_TRUE(shows(t, 13, "Du har jo ikke noget amfetamin. dit fjols"));
            EXPECT_EQ(t.state().pistolCount[1], 1.0f);
            return true;
        });
    EXPECT_GT(reached, 5);

    // With both stocks empty the player is sent home without choosing a kind, so the script needs
    // no key for it.
    const int empty = acrossClock(
        kInside + "type 3\n", [](GameState&) {},
        [](HeadlessGame& t) {
            return shows(t, 11, "Du har jo ikke noget at sælge, fjols. Gå omgående hjem igen.");
        });
    EXPECT_GT(empty, 5);
}

// A person met outside speaks as the last one met inside did; before anybody, as "we".
TEST(IllegalDistrict, WordingOutside) {
    for (float last : {0.0f, 1.0f, 2.0f, 3.0f}) {
        // 1 and 3 are single persons, 2 is a pair, and 0 means that nobody has been met yet.
        const bool one = last == 1.0f || last == 3.0f;
        const int found = acrossClock(
            "type n\ntype j\ntype 2\n", [&](GameState& s) { s.lastPersonMet = last; },
            [&](HeadlessGame& t) {
                // A meeting outside leaves the last person met unchanged, whether or not somebody
                // turns up.
                EXPECT_EQ(t.state().lastPersonMet, last);
                if (!shows(t, 7, "Du fandt en person udenfor, hvad vil du så snakke om ?")) {
                    EXPECT_TRUE(shows(t, 6, "Tja. Der er ikke nogle lige i øjeblikket"));
                    return false;
                }
                // The person may or may not have goods, which gives two possible lines, and either
                // one shows the form used. Testing singular and plural separately also fails a run
                // that shows neither.
                const bool singular =
                    shows(t, 12, "For jeg har ikke noget") || shows(t, 11, "Jeg har nemlig");
                const bool plural = shows(t, 12, "For vi har ikke noget") || shows(t, 11, "Vi har nemlig");
                EXPECT_EQ(singular, one) << last;
                EXPECT_EQ(plural, !one) << last;
                return true;
            },
            40);
        EXPECT_GT(found, 5);
    }
}

TEST(IllegalDistrict, GoingHomeEmptyHanded) {
    struct Case {
        const char* keys;
        int row;
        const char* message;
    };
    // The visit can end without a trade by saying no both inside and outside, by refusing to talk
    // to the person met, or by choosing 1 in the conversation. The cash must be untouched in each
    // case.
    const Case cases[] = {
        {"type n\ntype n\n", 6, "Hvad vil du så her. Gå dog hjem igen."},
        {"type j\ntype n\n", 6, "Nå. Så går du hjem igen."},
        {"type j\ntype j\ntype 1\n", 11, "Derfor tager du hjem igen."},
    };
    for (const Case& c : cases) {
        const int reached = acrossClock(
            c.keys, [](GameState&) {},
            [&](HeadlessGame& t) {
                if (!shows(t, c.row, c.message)) return false;
                EXPECT_EQ(t.state().cash[1], 100.0f);
                return true;
            },
            20);
        EXPECT_GT(reached, 5) << c.keys;
    }
}

// The 9 and the 1 lead through the two menus, and the two refusals and the final key end the
// visit. An empty script at the end shows that the visit asked for all of them.
TEST(IllegalDistrict, FromTheMiscMenuTheTurnPasses) {
    HeadlessGame t("type 9\ntype 1\ntype n\ntype n\nenter\n");
    t.newGame(2);
    t.fromMenu();
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_TRUE(t.platform.scriptDone());
}

}  // namespace
}  // namespace tovalind
