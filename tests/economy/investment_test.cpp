/*
 * Plays scripted visits to the investment company, where shares and gold are bought and sold, and
 * checks the messages along with cash, holdings and book values. The fixture hands visitInvestment
 * its own share arrays, while gold and cash are read from the game state. Tests through fromMenu
 * cover what lies around the visit: shares written back to the state, a shortfall taken from the
 * bank, and the change of player. Shares may be paid for with help from a positive bank balance,
 * but gold needs cash.
 */
#include "economy/investment.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_game.h"
#include "ui/cp865.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

// Anna at the investment company in March, gold at 1000 a gram, S.A.S (3) at 100.
struct Investment {
    explicit Investment(std::string_view script, float month = 3) : t(script) {
        t.newGame(2);
        s().month = month;
        s().goldPrice = 1000;
        s().sharePrice[3] = 100;
    }
    GameState& s() { return t.state(); }
    void visit() {
        // Share holdings and costs are passed in separately, so a test must set and read them here
        // and not in the state's shareHolding and shareCost.
        t.run([this](Game& g) { visitInvestment(g, holding, cost); });
    }
    bool shows(int row, int column, std::string_view text) const {
        return t.at(row, column, static_cast<int>(decodeUtf8(text).size())) == text;
    }
    HeadlessGame t;
    // Holdings count 1000 for each unit traded, and the price works as a percentage of that: one
    // unit at a price of 250 is worth 2500.
    PerCompany holding{};
    PerCompany cost{};
};

TEST(Investment, SharesBoughtWithCashAndAPositiveBalanceAreWrittenBack) {
    // Two units at a price of 100 cost 2000, against 500 in cash and 1600 in the bank. The missing
    // 1500 leaves 100 in the account.
    HeadlessGame t("type 6\nscreen\ntype 1\ntype 3\nenter\ntype 2\nenter\ntype j\nenter\n");
    t.newGame(2);
    GameState& s = t.state();
    s.sharePrice[3] = 100;
    s.referencePrice[3] = 90;
    s.cash[1] = 500;
    s.bankBalance[1] = 1600;
    t.fromMenu();
    EXPECT_EQ(s.shareHolding[1][3], 2000.0f);
    EXPECT_EQ(s.shareCost[1][3], 2000.0f);
    // Buying moves the reference price from 90 to the price paid.
    EXPECT_EQ(s.referencePrice[3], 100.0f);
    // The shortfall left the bank account at the end of the turn.
    EXPECT_EQ(s.cash[1], 0.0f);
    EXPECT_EQ(s.bankBalance[1], 100.0f);
    EXPECT_EQ(s.currentPlayer, 2.0f);
    bool sawMenu = false, sawBooking = false;
    for (const Screen& screen : t.platform.presented()) {
        sawMenu |= screen.rowText(3).find("Kære Anna du kan gøre dette i investeringsselskabet") !=
                       std::string::npos &&
                   screen.rowText(16).find("9. Gå igen") != std::string::npos;
        sawBooking |=
            screen.rowText(20).find("Det koster kr.  2000 ") != std::string::npos &&
            screen.rowText(21).find("Så er aktiekøbet registreret og pengene betalt") != std::string::npos &&
            screen.rowText(2).find("K ø b   a f   a k t i e r") != std::string::npos;
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_TRUE(sawBooking);
}

TEST(Investment, CompanyAndUnitsAreAskedAgainOutsideTheirRange) {
    // The range is tested before rounding: 0.6 and 10.4 are refused although they would round to 1
    // and 10, while 9.6 is taken as company 10. For the units 0, 1.5 and 10001 are refused before
    // 1 is accepted.
    Investment v(
        "type 1\ntype 0.6\nenter\ntype 10.4\nenter\ntype 9.6\nenter\n"
        "type 0\nenter\ntype 1.5\nenter\ntype 10001\nenter\ntype 1\nenter\ntype j\n");
    v.s().cash[1] = 100000;
    v.s().sharePrice[10] = 50;
    v.visit();
    bool marked = false;
    // Searching backwards from position 0 makes this a test that the row starts with the marker.
    for (const Screen& screen : v.t.platform.presented()) marked |= screen.rowText(17).rfind("║-->", 0) == 0;
    EXPECT_TRUE(marked);
    EXPECT_EQ(v.holding[10], 1000.0f);
    EXPECT_EQ(v.cost[10], 500.0f);
    EXPECT_EQ(v.s().cash[1], 99500.0f);
}

TEST(Investment, PurchasesThatAreNotMade) {
    struct Case {
        float cash, balance;
        const char* answer;
        const char* line21;
    };
    // The price is 2000. Cash of 500 with 1499 in the bank is one krone short, and an overdrawn
    // account does not help either. The last player could pay but answers no.
    for (const Case& c : {Case{500, -100, "j", "Du havde jo ikke pengene. Købet annulleres hermed"},
                          Case{500, 1499, "j", "Du havde jo ikke pengene. Købet annulleres hermed"},
                          Case{5000, 0, "n", "Ok. Så stopper vi købet når du ikke kan bestemme dig"}}) {
        Investment v(std::string("type 1\ntype 3\nenter\ntype 2\nenter\ntype ") + c.answer + "\n");
        v.s().cash[1] = c.cash;
        v.s().bankBalance[1] = c.balance;
        v.visit();
        EXPECT_TRUE(v.shows(21, 2, c.line21)) << c.balance;
        EXPECT_EQ(v.holding[3], 0.0f);
        EXPECT_EQ(v.s().cash[1], c.cash);
    }
}

TEST(Investment, BookValueGoesNegativeOnAProfitAndResetsWithTheLastUnit) {
    // The sale brings 2500 and is taken off the cost of 2000, which leaves -500 for the unit still
    // held.
    Investment v("type 2\ntype 3\nenter\ntype 1\nenter\ntype j\n");
    v.holding[3] = 2000;
    v.cost[3] = 2000;
    v.s().sharePrice[3] = 250;
    v.s().cash[1] = 0;
    v.visit();
    EXPECT_TRUE(v.shows(20, 2, "Det giver kr.  2500  som vil blive udbetalt. "));
    EXPECT_TRUE(v.shows(21, 2, "Så er salget i orden - pengene er udbetalt kontant"));
    EXPECT_EQ(v.holding[3], 1000.0f);
    EXPECT_EQ(v.cost[3], -500.0f);
    EXPECT_EQ(v.s().cash[1], 2500.0f);

    v.t.platform = HeadlessPlatform(Script::parse("type 2\ntype 3\nenter\ntype 1\nenter\ntype j\n"));
    v.visit();
    // The second sale would take the cost down to -3000, but with nothing left to hold it is set
    // to 0, so a later purchase starts afresh.
    EXPECT_EQ(v.holding[3], 0.0f);
    EXPECT_EQ(v.cost[3], 0.0f);
    EXPECT_EQ(v.s().cash[1], 5000.0f);
}

TEST(Investment, SalesThatAreNotMade) {
    // Selling more than is held is found out only after the yes.
    Investment more("type 2\ntype 3\nenter\ntype 2\nenter\ntype +\n");
    more.holding[3] = 1000;
    more.visit();
    EXPECT_TRUE(more.shows(20, 2, "Det giver kr.  2000 "));
    EXPECT_TRUE(more.shows(21, 2, "Du kan ikke sælge noget du ikke har, svindler"));
    EXPECT_EQ(more.holding[3], 1000.0f);
    EXPECT_EQ(more.s().cash[1], 100.0f);

    Investment no("type 2\ntype 3\nenter\ntype 1\nenter\ntype n\n");
    no.holding[3] = 1000;
    no.visit();
    EXPECT_TRUE(no.shows(21, 2, "Ok. Så stopper vi salget når du ikke kan bestemme dig"));
    EXPECT_EQ(no.holding[3], 1000.0f);

    // A company in which nothing is held is refused right after its number, so the script needs no
    // units and no answer.
    Investment none("type 2\ntype 8\nenter\n");
    none.visit();
    EXPECT_TRUE(none.shows(20, 2, "Du har ingen aktier i Tivoli"));
}

TEST(Investment, GoldRebateOnlyForAFirstPurchaseInJanuaryAndFebruary) {
    struct Case {
        float month, grams;
        const char* line6;
        float price;
    };
    // Ten grams cost 10000, or 9900 with the rebate. January alone is not enough: the player who
    // already holds 2 grams pays the full price.
    for (const Case& c : {Case{2, 0, "Da du ikke har noget guld i forvejen, for du 1 % rabat", 9900},
                          Case{3, 0, "Du har intet guld i forvejen.", 10000},
                          Case{1, 2, "Din guldbeholdning er på 2 gram, købspris kr. 1800 ", 10000}}) {
        // A negative weight is asked again, so the purchase is made with the 10 that follows.
        Investment v("type 3\ntype -1\nenter\ntype 10\nenter\ntype j\n", c.month);
        v.s().goldGrams[1] = c.grams;
        v.s().goldCost[1] = c.grams * 900;
        v.s().cash[1] = 12000;
        v.visit();
        EXPECT_TRUE(v.shows(4, 3, "Guldprisen er p.t. 1000 kr. pr. gram.")) << c.month;
        EXPECT_TRUE(v.shows(6, 3, c.line6)) << c.month;
        EXPECT_TRUE(
            v.shows(10, 3, std::string("Det koster ialt kr. ") + (c.price == 9900 ? "9900 " : "10000 ")))
            << c.month;
        EXPECT_TRUE(v.shows(15, 3, "Så er handelen gået i orden - tak for denne gang."));
        EXPECT_EQ(v.s().cash[1], 12000 - c.price);
        EXPECT_EQ(v.s().goldGrams[1], c.grams + 10);
        // The book value grows by what was really paid, after any rebate.
        EXPECT_EQ(v.s().goldCost[1], c.grams * 900 + c.price);
    }
}

TEST(Investment, GoldIsSoldOnlyForCashInHand) {
    // Fractions of a gram are allowed, and 2.5 grams cost 2500, one krone more than the cash. The
    // large bank balance makes no difference, unlike when buying shares.
    Investment v("type 3\ntype 2.5\nenter\ntype j\n");
    v.s().cash[1] = 2499;
    v.s().bankBalance[1] = 100000;
    v.visit();
    EXPECT_TRUE(v.shows(13, 3, "Vi handler kun, hvis du har kontanter.."));
    EXPECT_TRUE(v.shows(15, 3, "Fy ha da. Du har jo ikke penge nok. "));
    EXPECT_TRUE(v.shows(17, 3, "Se hellere at komme ud herfra."));
    EXPECT_EQ(v.s().cash[1], 2499.0f);
    EXPECT_EQ(v.s().goldGrams[1], 0.0f);

    Investment zero("type 3\nenter\n");
    zero.visit();
    EXPECT_TRUE(zero.shows(10, 3, "OK. Det må du da også selv om."));
}

TEST(Investment, SellingGold) {
    // The fee is 2 % of 10000, so 9800 is paid out. Selling the last gram sets the book value to
    // 0, not to 9000 - 9800 = -800.
    Investment v("type 4\ntype 10\nenter\ntype j\n");
    v.s().goldGrams[1] = 10;
    v.s().goldCost[1] = 9000;
    v.s().cash[1] = 0;
    v.visit();
    EXPECT_TRUE(v.shows(6, 3, "Din guldbeholdning er på 10 gram, købspris kr. 9000 "));
    EXPECT_TRUE(v.shows(10, 3, "Det giver dig en pris på kr. 10000 "));
    EXPECT_TRUE(v.shows(11, 3, "Herfra trækkes 2 % i administrationsomkostninger."));
    EXPECT_EQ(v.s().cash[1], 9800.0f);
    EXPECT_EQ(v.s().goldGrams[1], 0.0f);
    EXPECT_EQ(v.s().goldCost[1], 0.0f);

    // Four grams bring 4000 less 80 in fee, and this net 3920 is what comes off the book value.
    Investment part("type 4\ntype 4\nenter\ntype j\n");
    part.s().goldGrams[1] = 10;
    part.s().goldCost[1] = 3000;
    part.s().cash[1] = 0;
    part.visit();
    EXPECT_EQ(part.s().goldCost[1], 3000.0f - 3920);  // a book value, below 0 after a profit
}

TEST(Investment, GoldSalesThatAreNotMade) {
    // Too large a weight is refused before the question, so no answer is scripted. With shares the
    // same mistake comes to light after the yes.
    Investment more("type 4\ntype 10.5\nenter\n");
    more.s().goldGrams[1] = 10;
    more.visit();
    EXPECT_TRUE(more.shows(10, 3, "Ja. Det kunne være helt fint, ikke !"));
    EXPECT_TRUE(more.shows(12, 3, "Du kan jo ikke sælge mere end du har"));
    EXPECT_EQ(more.s().goldGrams[1], 10.0f);

    Investment no("type 4\ntype 5\nenter\ntype n\n");
    no.s().goldGrams[1] = 10;
    no.visit();
    EXPECT_TRUE(no.shows(12, 3, "OK. Det må du da også selv om."));
    EXPECT_EQ(no.s().goldGrams[1], 10.0f);

    Investment none("type 4\n");
    none.visit();
    EXPECT_TRUE(none.shows(6, 3, "Du har ikke noget guld at sælge, kære ven"));
}

TEST(Investment, NineLeavesAndEndsTheTurn) {
    // The 5 starts nothing and the 9 then leaves at once, which is why no pause is recorded.
    HeadlessGame t("type 6\ntype 59\n");
    t.newGame(2);
    t.fromMenu();
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_TRUE(t.platform.pauses().empty());
}

}  // namespace
}  // namespace tovalind
