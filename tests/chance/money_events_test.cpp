/*
 * Plays the events that move money, one slot at a time, and compares the text on the screen with
 * the player's cash, bank balance and monthly costs. Conditions handed to play fix the first draws
 * and so choose the branch. Where an amount is left to chance, the test reads it back from the
 * screen with numberAt and checks the balances against it. A new game starts with 100 kr. in cash
 * and nothing in the bank, which the expected sums build on.
 */
#include <gtest/gtest.h>

#include "chance_support.h"

namespace tovalind {
namespace {

using testing::above;
using testing::anyDraw;
using testing::atMost;
using testing::ChanceGame;
using testing::drawn;

TEST(MoneyEvents, LiftToTheDistrictLeavesTheFlow) {
    ChanceGame t("enter\ntype n\ntype n\nenter\n");
    // A marker value that a budget recompute would overwrite; finding it again at the end shows
    // that the flow was left early.
    t.state().taxAllowance[1] = -1;
    // Slot 1 branches on its first draw: up to 0.7 gives the lift, above it the class lottery of
    // the next test.
    EXPECT_TRUE(t.play(1, {atMost(0.7f)}));
    bool sawLift = false;
    for (const Screen& screen : t.platform.presented()) {
        sawLift |= screen.rowText(6).find("nærheden af Christiania. Aha, tænker du.") != std::string::npos;
    }
    EXPECT_TRUE(sawLift);
    EXPECT_EQ(t.line(6), "Hvad vil du så her. Gå dog hjem igen.");
    EXPECT_EQ(t.state().taxAllowance[1], -1.0f);  // no budget recompute
    EXPECT_EQ(t.state().nextWindfall, 1.0f);      // and no letter
    EXPECT_TRUE(t.platform.scriptDone());
}

TEST(MoneyEvents, ClassLotteryPaysCashByClass) {
    ChanceGame t;
    t.state().totalAssets[1] = 600000;
    t.play(1, {above(0.7f)});
    // The sentence before the amount fills 52 columns from column 3, so the number starts at
    // column 55.
    const float win = t.numberAt(4, 55);
    EXPECT_EQ(t.at(4, 3, 52), "Din lodseddel i klasselotteriet er udtrukket med kr ");
    // In class 4 the prize is a whole number of thousands, from 1000 to 4000.
    EXPECT_EQ(std::fmod(win, 1000.0f), 0.0f);
    EXPECT_GE(win, 1000.0f);
    EXPECT_LE(win, 4000.0f);
    EXPECT_EQ(t.cash(), 100.0f + win);
}

TEST(MoneyEvents, RestaurantBillPaidInCashUpToTheLastKrone) {
    ChanceGame first;
    // This first game only serves to learn the bill, so that the games below can start with
    // exactly that much cash or one krone less.
    first.play(2);
    const float dinner = first.numberAt(10, 34);
    const float drinks = first.numberAt(11, 34);
    const float total = first.numberAt(13, 34);
    EXPECT_EQ(first.at(4, 3, 42), std::string(25, ' ') + "Copenhagen Corner");
    EXPECT_EQ(first.line(7), std::string(42, '-'));
    EXPECT_EQ(total, dinner + drinks);
    EXPECT_GE(dinner, 100.0f);
    EXPECT_LT(dinner, 300.0f);
    EXPECT_GE(drinks, 100.0f);

    // The same clock gives the same bill.
    for (const float short_ : {0.0f, 1.0f}) {
        ChanceGame t;
        t.cash() = total - short_;
        t.play(2);
        if (short_ == 0.0f) {
            EXPECT_EQ(t.line(16), "Beløbet er betalt kontant og I gik mætte hjem.");
            EXPECT_EQ(t.cash(), 0.0f);
            EXPECT_EQ(t.bank(), 0.0f);
        } else {
            EXPECT_EQ(t.line(16), "Du har skrevet en check på hele beløbet og I gik mætte hjem.");
            // One krone short means no part payment: the cash stays untouched and the whole bill
            // is drawn on the bank, which may go below zero.
            EXPECT_EQ(t.cash(), total - 1);
            EXPECT_EQ(t.bank(), -total);
        }
    }
}

TEST(MoneyEvents, VideoRentalStartsCappedAndEnds) {
    for (const float assets : {0.0f, 600000.0f}) {
        ChanceGame t;
        t.state().totalAssets[1] = assets;
        t.play(9);
        const float rent = t.state().videoRent[1];
        EXPECT_EQ(t.line(5), "har fundet en til dig, der koster " + plainNumber(rent) + " pr. måned.");
        if (assets == 0.0f) {
            EXPECT_GE(rent, 250.0f);
            EXPECT_LT(rent, 450.0f);
        } else {
            EXPECT_GE(rent, 700.0f);  // four times the rent is too dear: a cheaper one
            EXPECT_LT(rent, 750.0f);
        }
        EXPECT_EQ(t.state().monthlyExpenses[1], 500.0f + rent);
        EXPECT_EQ(t.cash(), 100.0f);  // nothing is paid at once
    }
    ChanceGame back;
    // With a rental already running, the same slot ends it and reports the old rent as the change
    // in monthly costs.
    back.state().videoRent[1] = 333;
    back.play(9);
    EXPECT_EQ(back.line(7), "Dine månedlige udgifter er herefter ændret med kr.  333");
    EXPECT_EQ(back.state().videoRent[1], 0.0f);
}

TEST(MoneyEvents, HomePrizeOnceThenInheritance) {
    struct Case {
        float won;
        float property;
        float propertyAfter;
    };
    // The kitchen adds 35000 to a home's value, but a player without property stays at 0. The
    // prize is marked as won in both cases.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 400000, 435000}}) {
        ChanceGame t;
        t.state().propertyValue[1] = c.property;
        t.play(17, {above(0.5f)});
        EXPECT_EQ(t.line(6), "Du har vundet et nyt komplet køkken i et lotteri");
        EXPECT_EQ(t.state().propertyValue[1], c.propertyAfter);
        EXPECT_EQ(t.state().homePrizeWon[1], 1.0f);
        EXPECT_EQ(t.cash(), 100.0f);
    }
    ChanceGame again;
    again.state().homePrizeWon[1] = 1;
    // The draw must satisfy INT(5 x RND) = 2, so it lies from 0.4 up to but not including 0.6;
    // that gives 3000.
    again.play(17, {drawn(5, 2)});
    EXPECT_EQ(again.line(4), "Du har arvet kr. 3000  som er udbetalt kontant");
    EXPECT_EQ(again.cash(), 3100.0f);
}

TEST(MoneyEvents, BlackWorkPaidOrPaidFor) {
    struct Case {
        bool earned;
        const char* text;
        float cash;
    };
    for (const Case& c : {Case{true, "Det fik du kr. 3000 for kontant.", 3100},
                          Case{false, "Det gav du ham kr. 3000 kontant.", -2900}}) {
        ChanceGame t;
        t.state().totalAssets[1] = 50000;  // class 2: 500 x 3 x 2
        // The first draw sets the amount and the second who pays: above 0.35 the player earns 3000
        // and ends with 3100, otherwise he pays it and ends at -2900.
        t.play(27, {drawn(4, 2), c.earned ? above(0.35f) : atMost(0.35f)});
        EXPECT_EQ(t.line(6), c.text);
        EXPECT_EQ(t.cash(), c.cash);
    }
}

TEST(MoneyEvents, WidowsBallOrSlotMachines) {
    ChanceGame ball;
    // A first draw above 0.4 leads to the ball, whose 750 is taken from 100 in cash and leaves a
    // debt of 650; up to 0.4 leads to the slot machines.
    ball.play(28, {above(0.4f), drawn(3, 2)});
    EXPECT_EQ(ball.line(5), "en partner. Betal for nattens udskejelser kr. 750");
    EXPECT_EQ(ball.cash(), -650.0f);

    ChanceGame slots;
    // The second draw is left free, so the win is only held to its range, 200 to 899. That range
    // always fills the three digits of the mask.
    slots.play(28, {atMost(0.4f), anyDraw()});
    const float shown = slots.numberAt(7, 23);
    EXPECT_EQ(slots.at(7, 3, 23), "Gevinsten er på kr. " + maskNumber(shown, 3));
    EXPECT_GE(shown, 200.0f);
    EXPECT_LE(shown, 899.0f);
    EXPECT_EQ(slots.cash(), 100.0f + shown);
}

}  // namespace
}  // namespace tovalind
