/*
 * Checks what an insurance is worth to a player: what signing and cancelling do to the premium and
 * the share price, when burglaries fall due, and who pays for the damage. The insurance tests run
 * the company's visit, directly or through the menus. The burglary tests take burglaryDue on a
 * bare GameState, burglaryEvent on a prepared game, and finally both together through the main
 * menu. The premium links the two halves, since a value above 0 is what makes a player insured.
 * Drawn amounts are checked against ranges or read from the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "places/burglary.h"
#include "places/clock_starts.h"
#include "places/insurance_company.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::numberAt;
using testing::shows;
using testing::startAt;

TEST(InsuranceCompany, SigningAndCancelling) {
    struct Case {
        float premium, month;
        const char* key;
        float lowest, highest;  // the premium afterwards
        float priceMove;        // +1 or -1 for a move of 1 to 7, 0 for none
        int row;
        const char* message;
    };
    // A new premium is 143 times the month plus a draw of 0 to 29, so March gives 3 * 143 = 429 up
    // to 458, and October starts at 1430. The + key counts as a yes. For a player who already has
    // a premium, yes means cancelling and no keeps it at 800.
    const Case cases[] = {
        {0, 3, "j", 429, 458, 1, 12, "Dine månedlige udgifter er hermed ændret"},
        {0, 10, "+", 1430, 1459, 1, 10, "OK. Så er det i orden. "},
        {0, 3, "n", 0, 0, 0, 12, "bliver dyrere efterhånden som tiden går."},
        {800, 3, "j", 0, 0, -1, 10, "Forsikringen er nu opsagt pr. dags dato."},
        {800, 3, "n", 800, 800, 0, 11, "en Multi-forsikring."},
    };
    for (const Case& c : cases) {
        for (int start = 0; start < 10; ++start) {
            HeadlessGame t(startAt(start) + "type " + c.key + "\n");
            t.newGame(2);
            GameState& s = t.state();
            s.month = c.month;
            s.insurancePremium[1] = c.premium;
            s.sharePrice[5] = 265;
            t.run(visitInsuranceCompany);
            EXPECT_TRUE(shows(t, c.row, c.message)) << c.premium << c.key;
            EXPECT_GE(s.insurancePremium[1], c.lowest);
            EXPECT_LE(s.insurancePremium[1], c.highest);
            const float move = s.sharePrice[5] - 265;
            if (c.priceMove == 0) {
                EXPECT_EQ(move, 0.0f);
            } else {
                // Multiplying by the expected sign lets one range serve both directions: a fall of
                // 4 becomes -4 * -1 = 4.
                EXPECT_GE(move * c.priceMove, 1.0f);
                EXPECT_LE(move * c.priceMove, 7.0f);
            }
        }
    }
}

// The new premium is added to the starting expenses of 500. In January it is at least 143.
TEST(InsuranceCompany, FromTheMiscMenuThePremiumJoinsTheExpenses) {
    HeadlessGame t("type 9\ntype 2\ntype j\nenter\n");
    t.newGame(2);
    t.fromMenu();
    const GameState& s = t.state();
    EXPECT_GE(s.insurancePremium[1], 143.0f);
    EXPECT_EQ(s.monthlyExpenses[1], 500.0f + s.insurancePremium[1]);
    EXPECT_EQ(s.currentPlayer, 2.0f);
}

TEST(Burglary, MonthsOfTheBurglaries) {
    struct Case {
        float baseMonth, player, first, second;
    };
    // The first burglary comes in the base month plus the player's number and the second two
    // months later: 4 + 3 gives 7 and then 9. After two burglaries no month is due.
    const Case cases[] = {{4, 1, 5, 7}, {4, 3, 7, 9}, {6, 1, 7, 9}, {6, 3, 9, 11}};
    for (const Case& c : cases) {
        GameState s;
        s.burglaryBaseMonth = c.baseMonth;
        s.currentPlayer = c.player;
        const int p = static_cast<int>(c.player);
        for (float count : {0.0f, 1.0f, 2.0f}) {
            s.burglaryCount[p] = count;
            for (float month = 1; month <= 12; ++month) {
                s.month = month;
                const bool due = (count == 0 && month == c.first) || (count == 1 && month == c.second);
                s.day = 26;
                EXPECT_EQ(burglaryDue(s), due)
                    << c.baseMonth << " " << c.player << " " << count << " " << month;
                // The 25th is the last quiet day, even in a month that is otherwise due.
                s.day = 25;
                EXPECT_FALSE(burglaryDue(s));
            }
        }
    }
}

TEST(Burglary, DamageAndWhoPays) {
    struct Case {
        float housingType, premium, cash;
        float lowest, highest;
    };
    // The damage range depends on the home: lower for a rented flat or the parents', higher for an
    // owner. Being insured changes who pays, not how large the damage is.
    const Case cases[] = {
        {1, 0, 100, 5681, 9090},      // a flat: borrowed from the bank
        {5, 0, 20000, 5681, 9090},    // at the parents': paid in cash
        {3, 0, 20000, 10000, 15999},  // an owner pays in cash
        {7, 400, 100, 10000, 15999},  // insured: nothing to pay
    };
    for (const Case& c : cases) {
        for (int start = 0; start < 20; ++start) {
            HeadlessGame t(startAt(start * 3));
            t.newGame(1);
            GameState& s = t.state();
            s.housingType[1] = c.housingType;
            s.insurancePremium[1] = c.premium;
            s.cash[1] = c.cash;
            // The count already includes the burglary being played, so 1 means the first.
            s.burglaryCount[1] = 1;
            s.sharePrice[5] = 101;
            t.run(burglaryEvent);
            const float damage = numberAt(t, 8, 30, 7);
            EXPECT_GE(damage, c.lowest);
            EXPECT_LE(damage, c.highest);
            const bool insured = c.premium > 0;
            // If the cash falls short, the bank lends the whole damage and the cash stays as it
            // is. With 100 in cash and a damage of 7000 the bank ends at -7000, not at -6900.
            const bool borrowed = !insured && damage > c.cash;
            EXPECT_EQ(shows(t, 10, "Men til alt held var du forsikret i Hånd-i-Lomme,"), insured);
            EXPECT_EQ(shows(t, 14, "Pengene lånte du i banken (utroligt at de ville)"), borrowed);
            EXPECT_EQ(shows(t, 14, "Pengene havde du kontant."), !insured && !borrowed);
            EXPECT_EQ(s.cash[1], c.cash - (insured || borrowed ? 0 : damage));
            EXPECT_EQ(s.bankBalance[1], borrowed ? -damage : 0.0f);
            EXPECT_EQ(s.insurancePremium[1], c.premium);  // no rise at the first burglary
            // The insurance company's share loses 4 at a burglary, from 101 to 97, whether or not
            // the player is insured.
            EXPECT_EQ(s.sharePrice[5], 97.0f);
        }
    }
}

// The same clock start gives the same draws, so the first run reveals the damage that the second
// run gets as its exact cash. Borrowing starts only when the damage is greater than the cash.
TEST(Burglary, DamageEqualToTheCashIsPaidInCash) {
    const std::string start = startAt(77);
    HeadlessGame first(start);
    first.newGame(1);
    first.run(burglaryEvent);
    const float damage = numberAt(first, 8, 30, 7);

    HeadlessGame again(start);
    again.newGame(1);
    again.state().cash[1] = damage;
    again.run(burglaryEvent);
    EXPECT_EQ(numberAt(again, 8, 30, 7), damage);
    EXPECT_TRUE(shows(again, 14, "Pengene havde du kontant."));
    EXPECT_EQ(again.state().cash[1], 0.0f);
    EXPECT_EQ(again.state().bankBalance[1], 0.0f);
}

TEST(Burglary, PremiumAfterTheBurglary) {
    struct Case {
        float count, premium, after;
        int row;
        const char* message;
    };
    // The second burglary raises the premium by 15 %, cut to whole kroner: 1733 * 1.15 is 1992.95
    // and becomes 1992. An uninsured player stays at 0 and gets a remark instead.
    const Case cases[] = {
        {1, 1000, 1000, 17, "præmieforhøjelse"},
        {2, 1000, 1150, 17, "forhøjer Hånd-i-Lomme din præmie med 15 %."},
        {2, 1733, 1992, 16, "Da det er anden gang på kort tid, at du har indbrud, "},
        {2, 0, 0, 17, "Det kan nu godt betale sig at være forsikret ..."},
    };
    for (const Case& c : cases) {
        HeadlessGame t;
        t.newGame(1);
        t.state().burglaryCount[1] = c.count;
        t.state().insurancePremium[1] = c.premium;
        t.state().cash[1] = 100000;
        t.run(burglaryEvent);
        EXPECT_TRUE(shows(t, c.row, c.message)) << c.premium;
        EXPECT_EQ(t.state().insurancePremium[1], c.after);
    }
}

// The poll loop starts it, counts it, and the turn passes.
TEST(Burglary, StrikesFromTheMainMenuAfterThe25th) {
    // The script chooses nothing from the menu, so the burglary has to start by itself.
    HeadlessGame t("enter\n");
    t.newGame(2, 26.0f);
    GameState& s = t.state();
    s.month = 7;  // base month 6 + player 1
    // This is more than the largest damage, so the loss is paid in cash and shows there.
    s.cash[1] = 100000;
    t.fromMenu();
    EXPECT_EQ(s.burglaryCount[1], 1.0f);
    EXPECT_EQ(s.currentPlayer, 2.0f);
    EXPECT_EQ(s.actionCount, 1.0f);
    EXPECT_LT(s.cash[1], 100000.0f);
    EXPECT_EQ(s.burglaryCount[2], 0.0f);  // player 2's month is August

    // The month is due here as well and only the day is too early, so the turn stays with player
    // 1.
    HeadlessGame early("enter\n");
    early.newGame(2, 25.0f);
    early.state().month = 7;
    early.fromMenu();
    EXPECT_EQ(early.state().burglaryCount[1], 0.0f);
    EXPECT_EQ(early.state().currentPlayer, 1.0f);
}

}  // namespace
}  // namespace tovalind
