/*
 * Checks the fixed tables, their ready-made screen codes and the sums of what players own, without
 * running a game. The asset tests fill in a bare GameState, call recomputeAssets or shareValueOf,
 * and compare with figures worked out by hand. Both calls may reuse a share value found earlier,
 * so the last tests change prices and holdings between calls on the same state, where an outdated
 * value would show.
 */
#include <gtest/gtest.h>

#include "state/game_state.h"

namespace tovalind {
namespace {

TEST(Tables, LookupsByTheGamesNumbers) {
    EXPECT_EQ(kJobs[11].name, "EDB-chef");
    EXPECT_EQ(kJobs[11].baseSalary, 32768.0f);
    EXPECT_EQ(kJobs[kUnemployed].name, "Arbejdsløs");
    EXPECT_EQ(kHousingTypes[2].factor, 25.0f);
    EXPECT_EQ(kTowns[2].priceFactor, 9.5f);
    EXPECT_EQ(kTowns[kCopenhagen].taxPercent, 52.0f);
    EXPECT_EQ(kCompanyTable[5].name, "Hånd-i-lomme");
    EXPECT_EQ(monthName(12), "December");
    // A month past 12 keeps the last name instead of reading beyond the table.
    EXPECT_EQ(monthName(13), "December");
    EXPECT_EQ(kMisdeeds[4].text, "ikke har betalt din licens.   ");
    EXPECT_EQ(kWindfalls[4].amount, 350.0f);
    GameState s;
    // Share prices and horse names are fields of the state, not constant tables, so they have to
    // be filled in before they are read.
    fillFixedTables(s);
    EXPECT_EQ(s.sharePrice[6], 313.0f);
    EXPECT_EQ(s.horseName[20], "Teddy Bear");
}

// The names' codes are made apart from the tables' texts: each must print as its text.
TEST(Tables, NamesCodesPrintAsTheirTexts) {
    // Prints both forms on fresh screens, so they start at the same place. The cursor column is
    // compared too, because it shows a difference in trailing blanks that the row's text might
    // not.
    const auto expectSame = [](ScreenCodes codes, std::string_view text) {
        Screen fromCodes;
        Screen fromText;
        fromCodes.print(codes);
        fromText.print(text);
        EXPECT_EQ(fromCodes.rowText(1), fromText.rowText(1)) << text;
        EXPECT_EQ(fromCodes.cursorColumn(), fromText.cursorColumn()) << text;
    };
    for (std::size_t i = 0; i < kJobs.size(); ++i) expectSame(kJobCodes.at(i), kJobs[i].name);
    for (std::size_t i = 0; i < kHousingTypes.size(); ++i)
        expectSame(kHousingCodes.at(i), kHousingTypes[i].name);
    for (std::size_t i = 0; i < kTowns.size(); ++i) expectSame(kTownCodes.at(i), kTowns[i].name);
    // Includes months outside 1 to 12 and a fractional one, where both functions must still pick
    // the same entry.
    for (float month : {0.0f, 1.0f, 5.5f, 9.0f, 12.0f, 13.0f})
        expectSame(monthCodes(month), monthName(month));
    // The size is the first index past the end, and at() has to refuse it.
    EXPECT_THROW(kJobCodes.at(kJobs.size()), std::out_of_range);
}

// Gives each player nothing but cash, so the totals come out as exactly the amounts passed in.
GameState withAssets(int players, float a1, float a2, float a3) {
    GameState s;
    s.playerCount = static_cast<float>(players);
    s.cash[1] = a1;
    s.cash[2] = a2;
    s.cash[3] = a3;
    return s;
}

TEST(RecomputeAssets, LeaderRules) {
    struct Case {
        int players;
        float a1, a2, a3;
        float leader, margin;
    };
    // A player alone never leads, and a tie for first place leaves the leader at 0. The margin is
    // worked out only for two players: 500 against 300 gives 200, while 900 against 100 and 50
    // gives 0.
    const Case cases[] = {
        {1, 500, 0, 0, 0, 0},    {2, 500, 300, 0, 1, 200}, {2, 300, 500, 0, 2, 200}, {2, 400, 400, 0, 0, 0},
        {3, 100, 900, 50, 2, 0}, {3, 900, 900, 50, 0, 0},  {3, 1, 2, 3, 3, 0},
    };
    for (const Case& c : cases) {
        GameState s = withAssets(c.players, c.a1, c.a2, c.a3);
        recomputeAssets(s);
        EXPECT_EQ(s.leader, c.leader) << c.players << " " << c.a1 << " " << c.a2 << " " << c.a3;
        EXPECT_EQ(s.leadMargin, c.margin);
    }
}

TEST(RecomputeAssets, CountsEverythingButIllegalGoods) {
    GameState s;
    s.playerCount = 1;
    s.bankBalance[1] = -1000;
    s.cash[1] = 100;
    s.propertyValue[1] = 500000;
    s.mortgage[1] = 300000;
    s.sharePrice[1] = 97;
    s.shareHolding[1][1] = 1010;  // INT(979.7) = 979
    s.sharePrice[2] = 33;
    s.shareHolding[1][2] = -10;  // INT(-3.3) = -4: away from zero
    s.itemValue[1][3] = 70000;
    s.goldPrice = 1050;
    s.goldGrams[1] = 2;
    s.financeDebt[1] = 5000;
    s.amphetamineGrams[1] = 100;
    s.pistolCount[1] = 3;
    recomputeAssets(s);
    // Adds up to 267175. Property counts less its mortgage, 200000, the gold is 2 x 1050 = 2100,
    // and the amphetamine and pistols set above add nothing.
    EXPECT_EQ(s.totalAssets[1], -1000 + 100 + 200000 + 979 - 4 + 70000 + 2100 - 5000);
    EXPECT_EQ(s.totalAssets[2], 0.0f);
}

// A share value is worked out again only when the prices or the holding moved: a move of any one
// company's price or holding, the first to the last, must be seen.
TEST(ShareValue, FollowsEveryCompanysPriceAndHolding) {
    GameState s;
    s.playerCount = 1;
    for (int k = 1; k <= kCompanies; ++k) {
        s.sharePrice[k] = 100.0f;
        s.shareHolding[1][k] = 1000.0f;
    }
    const float all = shareValueOf(s, 1);
    // Prices are per 100 of holding, so 1000 at a price of 100 is worth 1000 in each company.
    EXPECT_EQ(all, 1000.0f * kCompanies);
    for (int k = 1; k <= kCompanies; ++k) {
        s.sharePrice[k] = 200.0f;
        EXPECT_EQ(shareValueOf(s, 1), all + 1000.0f) << k;
        // The price goes back before the holding changes, so each check sees the effect of one
        // move: 1000 more for the doubled price, 2000 more for the tripled holding.
        s.sharePrice[k] = 100.0f;
        s.shareHolding[1][k] = 3000.0f;
        EXPECT_EQ(shareValueOf(s, 1), all + 2000.0f) << k;
        s.shareHolding[1][k] = 1000.0f;
        // Going back is a move as well, and must not leave the higher value standing.
        EXPECT_EQ(shareValueOf(s, 1), all) << k;
    }
}

// The prices are looked at once for all players: a move seen while working out one player's
// value must still be seen in every other's.
TEST(ShareValue, APriceMoveSeenForOnePlayerCountsForAll) {
    GameState s;
    s.playerCount = 3;
    for (int p = 1; p <= 3; ++p) s.shareHolding[p][4] = 1000.0f;
    s.sharePrice[4] = 100.0f;
    // Works out all three values at the old price first, so there is something outdated to catch.
    recomputeAssets(s);
    s.sharePrice[4] = 300.0f;
    // Player 2 is asked alone and is the first to meet the new price: 1000 at 300 is 3000. Players
    // 1 and 3 must still get it in the recompute that follows.
    EXPECT_EQ(shareValueOf(s, 2), 3000.0f);
    recomputeAssets(s);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(s.totalAssets[p], 3000.0f) << p;
}

}  // namespace
}  // namespace tovalind
