/*
 * Checks the chance events about shares: a prize share, a tip or a loan, a dividend and a
 * redemption. Where a company is drawn, the company helper fixes it, so the test knows which
 * holding and price to prepare before play and to read afterwards. Draws left free are tested by
 * range, or by reading the number off the screen and working out the rest from it.
 */
#include <gtest/gtest.h>

#include "chance_support.h"

namespace tovalind {
namespace {

using testing::ChanceGame;
using testing::drawn;

// The flow's company draw: INT(10 x RND) + 1.
testing::DrawCheck company(int k) {
    // Company numbers start at 1 and the draw at 0, so company 7 needs a draw of 6.
    return drawn(10, static_cast<float>(k - 1));
}

TEST(ShareEvents, CrosswordPrizeIsAFreeShare) {
    ChanceGame t;
    // The prize adds 1000 to the holding but must leave the recorded cost at 80, since nothing was
    // paid.
    t.state().shareCost[1][7] = 80;
    t.play(3, {company(7)});
    EXPECT_EQ(t.line(8), "En 1000 kr aktie i Kanal 2");
    EXPECT_EQ(t.state().shareHolding[1][7], 1000.0f);
    EXPECT_EQ(t.state().shareCost[1][7], 80.0f);
}

TEST(ShareEvents, LoanOrTipByTheLastDigitOfTheCash) {
    struct Case {
        float cash;
        int company;  // 0: the neighbour's loan
    };
    // Below 500 the neighbour lends 1000. From 500 the remainder after whole tens picks the
    // company, rounded half to even: 2.5 gives 2, 3.5 gives 4 and 9.5 gives 10. A remainder of 0
    // gives company 1, and the huge amount must still land on a company in range.
    for (const Case& c : {Case{499.5f, 0}, Case{500, 1}, Case{1231, 1}, Case{1237, 7}, Case{1232.5f, 2},
                          Case{1233.5f, 4}, Case{509.5f, 10}, Case{167839408.0f, 10}}) {
        ChanceGame t;
        GameState& s = t.state();
        t.cash() = c.cash;
        // A copy, not a reference, because play may raise the price it is compared with.
        const PerCompany before = s.sharePrice;
        t.play(5);
        if (c.company == 0) {
            EXPECT_EQ(t.line(4), "Da du ikke har ret mange kontanter, har du lånt 1000 kr.");
            EXPECT_EQ(t.cash(), c.cash + 1000);
            continue;
        }
        EXPECT_EQ(t.line(5), "Et godt råd vil være at købe aktier i " + std::string(companyName(c.company)))
            << c.cash;
        const float rise = s.sharePrice[c.company] - before[c.company];
        EXPECT_GE(rise, 0.0f);
        EXPECT_LE(rise, 2.0f);
        EXPECT_EQ(t.cash(), c.cash);
    }
}

TEST(ShareEvents, DividendOnTheHolding) {
    ChanceGame none;
    none.play(10, {company(2)});
    EXPECT_EQ(none.line(8), "Du havde desværre ingen aktier der");
    EXPECT_EQ(none.cash(), 100.0f);

    ChanceGame t;
    t.state().shareHolding[1][2] = 3000;
    t.play(10, {company(2)});
    // The percentage is left to chance, so it is read from the screen. At 7 %, for example, a
    // holding of 3000 must pay 210.
    const float percent = t.numberAt(4, 18);
    EXPECT_EQ(t.line(4), "Aktieudbytte på" + plainNumber(percent) + "procent i Burmeister & Wain");
    EXPECT_GE(percent, 5.0f);
    EXPECT_LE(percent, 24.0f);
    EXPECT_EQ(t.line(8), "Tillykke. Du havde for kr. 3000  aktier,");
    const float dividend = std::floor(percent * 3000 / 100);
    EXPECT_EQ(t.line(9), "der giver " + plainNumber(dividend) + " kr. i udbytte.");
    EXPECT_EQ(t.cash(), 100.0f + dividend);
}

TEST(ShareEvents, RedemptionAtThePricePlusTen) {
    ChanceGame none;
    none.state().sharePrice[4] = 150;
    none.play(21, {company(4)});
    EXPECT_EQ(none.line(6), "D.v.s. til kurs  160");
    EXPECT_EQ(none.line(10), "Du havde ingen aktier i Magazin");
    EXPECT_EQ(none.state().sharePrice[4], 150.0f);

    ChanceGame t;
    GameState& s = t.state();
    s.sharePrice[4] = 150;
    s.shareHolding[1][4] = 2000;
    s.shareCost[1][4] = 140;
    // 2000 in shares at 150 + 10 pays 2000 x 160 / 100 = 3200 in cash. Holding and cost are
    // cleared, and the price drops by 0 to 9; for a player without shares it stayed at 150.
    t.play(21, {company(4)});
    EXPECT_EQ(t.line(10), "Du havde for  2000  aktier.");
    EXPECT_EQ(t.line(11), "Og det giver dig kr.  3200  som udbetales kontant");
    EXPECT_EQ(t.cash(), 3300.0f);
    EXPECT_EQ(s.shareHolding[1][4], 0.0f);
    EXPECT_EQ(s.shareCost[1][4], 0.0f);
    EXPECT_GE(s.sharePrice[4], 141.0f);
    EXPECT_LE(s.sharePrice[4], 150.0f);

    // A cheap share is not redeemed below the floor of 1.
    ChanceGame cheap;
    cheap.state().sharePrice[4] = 1;
    cheap.state().shareHolding[1][4] = 1000;
    // A fall of 9 would take the price from 1 to -8.
    cheap.play(21, {company(4), testing::drawn(10, 9)});
    EXPECT_EQ(cheap.state().sharePrice[4], 1.0f);
}

}  // namespace
}  // namespace tovalind
