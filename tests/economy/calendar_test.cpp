/*
 * Runs single phases of the month's calendar and checks the day, the message on row 21 and the
 * bookings for the players. The fixture sets the phase counter one short of the wanted phase, and
 * calendarStep moves it on and carries the phase out. Where the outcome is random, a generator
 * state is searched for whose coming draws fit a condition, so the conditions must take draws in
 * the same order as the phase. State is set between start and step.
 */
#include "economy/calendar.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

class Calendar : public ::testing::Test {
protected:
    // Clearing the screen keeps text from the new game out of the checks on row 21. Calling it
    // again inside a loop gives each case a fresh game.
    void start(int players, float month = 5) {
        t.newGame(players);
        t.machine.screen().clear();
        t.state().month = month;
        t.state().sirenOn = 50;
    }
    // Runs the given phase as the next calendar step.
    ProgramEnd step(int phase, std::optional<std::uint32_t> seed = std::nullopt) {
        // calendarStep advances the counter before acting, so it is set to one less. The random
        // state goes in last, right before the step, so that nothing else uses up its draws.
        t.state().phase = static_cast<float>(phase - 1);
        if (seed) t.machine.random().setState(*seed);
        return t.run([](Game& g) { calendarStep(g); });
    }
    // Row 21 from column 3, as long as the expected text.
    std::string shown(const std::string& expected) {
        // Columns are counted in characters, not bytes, so the expected text is decoded first.
        // Comparing equal lengths leaves whatever follows on the row unchecked.
        return t.at(21, 3, static_cast<int>(decodeUtf8(expected).size()));
    }
    // For checks without an exact text, such as a blank row or a fragment.
    std::string message(int length) { return t.at(21, 3, length); }
    HeadlessGame t;
};

TEST_F(Calendar, StepsInBlinkingYellowAndCyclesSixteenPhases) {
    start(1);
    t.state().day = 12;
    // Puts the counter at 16, the last phase, and lets the step wrap it round.
    step(17);  // after phase 16 comes phase 1
    EXPECT_EQ(t.state().phase, 1.0f);
    const std::uint8_t written = t.machine.screen().cell(21, 3).attribute;
    EXPECT_EQ(foregroundOf(written), 14);
    EXPECT_TRUE(blinks(written));
    EXPECT_EQ(backgroundOf(written), 1);
    // The blinking yellow is for the message alone; the colour in use afterwards must be white on
    // blue again.
    EXPECT_EQ(t.machine.screen().attribute(), makeAttribute(15, 1, false));
    EXPECT_FALSE(t.platform.tones().empty());  // the siren
}

TEST_F(Calendar, Phase1ClosesTheMonthAndItemsDrift) {
    start(1, 3);
    GameState& s = t.state();
    // The columns drift at different rates: -6 %, +8 %, +15 % and -3 %. From 20000 that is 18800,
    // and from 1000 it is 1080, 1150 and 970.
    s.itemValue[1] = {0, 20000, 1000, 1000, 1000};
    s.itemValue[3] = {0, 0, 0, 0, 500};  // every slot drifts, played or not
    step(1);
    EXPECT_EQ(s.day, 30.0f);
    EXPECT_EQ(shown("Nu er Marts snart slut !"), "Nu er Marts snart slut !");
    EXPECT_EQ(s.itemValue[1][1], 18800.0f);
    EXPECT_EQ(s.itemValue[1][2], 1080.0f);
    EXPECT_EQ(s.itemValue[1][3], 1150.0f);
    EXPECT_EQ(s.itemValue[1][4], 970.0f);
    // An item worth 0 stays at 0.
    EXPECT_EQ(s.itemValue[3][1], 0.0f);
    EXPECT_EQ(s.itemValue[3][4], 485.0f);
}

TEST_F(Calendar, Phase2OpensTheMonthAndPaysSalariesAfterTax) {
    start(3, 1);
    GameState& s = t.state();
    s.newspaperFresh = 0;
    // Tax is a share of salary less allowance. In the second town 46 % of 1000 - 1500 is -230, so
    // 1230 is paid out. Player 3 has an allowance but no salary and gets nothing, not even the
    // negative tax.
    s.monthlySalary = {0, 10000, 1000, 0};
    s.taxAllowance = {0, 2000, 1500, 300};
    s.homeTown[2] = 1;  // Hørsholm, 46 %
    step(2);
    EXPECT_EQ(s.month, 2.0f);
    EXPECT_EQ(s.previousMonth, 1.0f);
    EXPECT_EQ(s.day, 1.0f);
    EXPECT_EQ(shown("Løn for Februar er indsat på jeres bankkonti"),
              "Løn for Februar er indsat på jeres bankkonti");
    EXPECT_EQ(s.bankBalance[1], 5840.0f);  // 10000 - 52 % of 8000
    EXPECT_EQ(s.bankBalance[2], 1230.0f);  // an allowance above the salary: a negative tax
    EXPECT_EQ(s.bankBalance[3], 0.0f);
    EXPECT_EQ(s.newspaperFresh, 1.0f);
}

TEST_F(Calendar, Phase2AfterDecemberEndsTheYearWithoutPaying) {
    start(1, 12);
    GameState& s = t.state();
    s.monthlySalary[1] = 10000;
    s.taxAllowance[1] = 2000;
    // The step rolls the month over to 1 and ends the program before salaries are paid, so the
    // balance must still be 0.
    const ProgramEnd end = step(2);
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Finished);
    EXPECT_EQ(s.month, 1.0f);
    EXPECT_EQ(s.bankBalance[1], 0.0f);
    EXPECT_EQ(t.at(1, 1, 39), "Spillet er nu slut - der er gået et år.");
}

TEST_F(Calendar, Phase3AppliesLastMonthsTableAndChargesRent) {
    start(2, 5);
    GameState& s = t.state();
    // The price table is chosen by the previous month, not by the current one, so both are set.
    s.previousMonth = 4;
    s.sharePrice[5] = 265;
    // A third of the rent goes off the mortgage: 400 - 1500 / 3 = -100. Player 2 has no mortgage,
    // and it stays at 0 despite the rent of 3000.
    s.mortgage = {0, 400, 0, 0};  // less than a third of the rent: it goes below 0
    s.rent = {0, 1500, 3000, 0};
    step(3);
    EXPECT_EQ(s.sharePrice[5], 251.0f);
    EXPECT_EQ(s.day, 3.0f);
    EXPECT_EQ(shown("Husleje for Maj er hævet på jeres bankkonti"),
              "Husleje for Maj er hævet på jeres bankkonti");
    EXPECT_EQ(s.bankBalance[1], -1500.0f);
    EXPECT_EQ(s.bankBalance[2], -3000.0f);
    EXPECT_EQ(s.mortgage[1], -100.0f);
    EXPECT_EQ(s.mortgage[2], 0.0f);
}

TEST_F(Calendar, Phases4And12MoveOneShareAndSayHowFar) {
    for (int phase : {4, 12}) {
        start(1);
        GameState& s = t.state();
        // Equal prices make the moved share stand out: it is the one that is no longer 100.
        for (int k = 1; k <= kCompanies; ++k) s.sharePrice[k] = 100;
        s.day = 3;
        step(phase, 4242);
        EXPECT_EQ(s.day, 4.0f);
        int moved = 0;
        for (int k = 1; k <= kCompanies; ++k) {
            if (s.sharePrice[k] == 100.0f) continue;
            ++moved;
            const float n = s.sharePrice[k] - 100.0f;
            const std::string name(kCompanyTable[static_cast<std::size_t>(k)].name);
            // The message gives the size without a sign, and the choice of verb carries the
            // direction.
            const std::string said = "Aktier i " + name + (n < 0 ? " er faldet med " : " er steget med ") +
                                     std::to_string(static_cast<int>(std::fabs(n))) + "  %";
            EXPECT_EQ(shown(said), said);
        }
        EXPECT_EQ(moved, 1);
        EXPECT_EQ(t.platform.pauses().back(), 1.0);
    }
}

TEST_F(Calendar, ARandomFallStopsAtOne) {
    start(1);
    GameState& s = t.state();
    for (int k = 1; k <= kCompanies; ++k) s.sharePrice[k] = 3;
    // A fall of 4..10 kroner.
    const auto seed = testing::stateWhere([](Random& r) {
        r.next();
        const float n = std::floor(20.0f * r.next()) - 10.0f;
        return n < -3.0f;
    });
    step(4, seed);
    EXPECT_NE(message(40).find("er faldet med"), std::string::npos);
    for (int k = 1; k <= kCompanies; ++k) EXPECT_GE(s.sharePrice[k], 1.0f);
    // Index 0 is not a company, so the search starts at 1. Finding exactly 1 shows that the fall
    // was stopped there and not skipped.
    EXPECT_EQ(*std::min_element(s.sharePrice.begin() + 1, s.sharePrice.end()), 1.0f);
}

TEST_F(Calendar, Phase5ChargesExpensesAndSweepsNegativeCash) {
    start(2);
    GameState& s = t.state();
    s.monthlyExpenses = {0, 800, 3000, 0};
    // The negative cash is moved to the bank along with the expenses: -3000 - 50 = -3050, leaving
    // 0 in cash.
    s.cash[2] = -50;
    step(5);
    EXPECT_EQ(s.day, 6.0f);
    EXPECT_EQ(shown("Udgifter for Maj er hævet på jeres bankkonti"),
              "Udgifter for Maj er hævet på jeres bankkonti");
    EXPECT_EQ(s.bankBalance[1], -800.0f);
    EXPECT_EQ(s.bankBalance[2], -3050.0f);
    EXPECT_EQ(s.cash[2], 0.0f);
}

TEST_F(Calendar, Phases6And7AddInterest) {
    start(3, 3);
    GameState& s = t.state();
    // One balance for each rule: 99 is too small for interest, 1000 earns 1 %, and the debt of 1
    // is left for the next phase.
    s.bankBalance = {0, 99, 1000, -1};
    step(6);
    EXPECT_EQ(shown("Alt indestående i banken forrentes med 1 %"),
              "Alt indestående i banken forrentes med 1 %");
    // The day moves on by a random step, so either result is right.
    EXPECT_TRUE(s.day == 8.0f || s.day == 9.0f);
    EXPECT_EQ(s.bankBalance[1], 99.0f);  // under 100 earns nothing
    EXPECT_EQ(s.bankBalance[2], 1010.0f);
    EXPECT_EQ(s.bankBalance[3], -1.0f);
    // The same game goes on into phase 7, with player 2 now in debt. 2 % of 1000 is 20; 2 % of 1
    // would be next to nothing, yet that debt still grows to 2.
    s.bankBalance[2] = -1000;
    step(7);
    EXPECT_EQ(shown("Der tilskrives 2 % rente på alle bank-lån nu"),
              "Der tilskrives 2 % rente på alle bank-lån nu");
    EXPECT_TRUE(s.day == 10.0f || s.day == 11.0f);
    EXPECT_EQ(s.bankBalance[1], 99.0f);
    EXPECT_EQ(s.bankBalance[2], -1020.0f);
    EXPECT_EQ(s.bankBalance[3], -2.0f);    // every debt grows by a krone at least
    EXPECT_EQ(s.groupAuctionState, 1.0f);  // March opens the auction for everybody
}

TEST_F(Calendar, Phase7OpensTheAuctionOnlyInAuctionMonths) {
    for (float month = 1; month <= 12; ++month) {
        // A new game for each month, so an auction opened in one can't show up in the next.
        start(1, month);
        step(7);
        const bool auction = month == 3 || month == 5 || month == 8 || month == 10;
        EXPECT_EQ(t.state().groupAuctionState, auction ? 1.0f : 0.0f) << month;
    }
}

struct DebtCase {
    // What the debtor has before paying; paid is what the current player receives.
    float debtorCash;
    float paid;
};

TEST_F(Calendar, Phases8And14ADebtorPaysTheCurrentPlayer) {
    // Little cash pays 0.6421 of it, unless that is under 10: then the full 1000.
    for (const DebtCase c : {DebtCase{15, 1000}, DebtCase{16, 10}, DebtCase{50, 32}}) {
        for (int phase : {8, 14}) {
            start(2);
            GameState& s = t.state();
            // With two players and player 1 to move, the debtor can only be Bo, so no random state
            // is needed.
            s.currentPlayer = 1;
            s.day = 10;
            s.cash = {0, 0, c.debtorCash, 0};
            step(phase);
            EXPECT_EQ(s.day, 12.0f);
            EXPECT_EQ(s.cash[1], c.paid);
            EXPECT_EQ(s.cash[2], c.debtorCash - c.paid);
            const std::string said = "Bo skylder dig kr.  " + std::to_string(static_cast<int>(c.paid)) +
                                     "  som du har fået kontant";
            EXPECT_EQ(shown(said), said);
        }
    }
}

TEST_F(Calendar, Phases8And14NeverMakeTheCurrentPlayerTheDebtor) {
    start(3);
    GameState& s = t.state();
    for (int i = 0; i < 50; ++i) {
        s.currentPlayer = static_cast<float>(1 + i % 3);
        s.cash = {0, 5000, 5000, 5000};
        step(8, static_cast<std::uint32_t>(i * 7919 + 1));
        // Were the current player also the debtor, paying and receiving would cancel out and leave
        // exactly 5000. The seeds and the turn both vary, to give that a chance to happen.
        EXPECT_GT(s.cash[s.current()], 5000.0f);
    }
}

TEST_F(Calendar, Phases8And14WithOnePlayerOnlyMoveTheDay) {
    start(1);
    GameState& s = t.state();
    s.day = 13;
    // There is nobody to owe anything, so the day moves by two and row 21 stays blank.
    step(14);
    EXPECT_EQ(s.day, 15.0f);
    EXPECT_EQ(s.cash[1], 100.0f);
    EXPECT_EQ(message(10), std::string(10, ' '));
}

TEST_F(Calendar, Phase9RewardsOrFinesEverybody) {
    // The amount, then the month table (month 0 draws nothing), then good or bad.
    const auto good =
        testing::stateWhere([](Random& r) { return std::floor(3.0f * r.next()) == 1.0f && r.next() > 0.5f; });
    const auto bad = testing::stateWhere(
        [](Random& r) { return std::floor(3.0f * r.next()) == 2.0f && r.next() <= 0.5f; });
    start(2);
    GameState& s = t.state();
    // Month 0 keeps the price table from drawing, so the good-or-bad draw comes straight after the
    // amount, as in the two conditions above.
    s.previousMonth = 0;
    s.day = 12;
    step(9, good);
    EXPECT_EQ(s.day, 13.0f);
    EXPECT_EQ(shown("Alle spillere får kontant kr. 2000  for god opførsel"),
              "Alle spillere får kontant kr. 2000  for god opførsel");
    EXPECT_EQ(s.cash[1], 2100.0f);
    EXPECT_EQ(s.cash[2], 2100.0f);
    s.cash = {0, 100, 3000, 0};
    // The good message is wiped so that it can't be taken for part of the next one.
    t.machine.screen().clear();
    step(9, bad);
    // Player 1 can't cover 1500 with 100: the missing 1400 becomes bank debt and cash is back at
    // 0. Player 2 pays from the 3000.
    EXPECT_EQ(shown("Alle spillere betaler kr. 1500  for dårlig opførsel"),
              "Alle spillere betaler kr. 1500  for dårlig opførsel");
    EXPECT_EQ(s.cash[1], 0.0f);
    EXPECT_EQ(s.bankBalance[1], -1400.0f);  // swept at once
    EXPECT_EQ(s.cash[2], 1500.0f);
}

TEST_F(Calendar, Phase9AppliesTheMonthTableAgain) {
    start(1, 5);
    GameState& s = t.state();
    // As in phase 3, the previous month chooses the table.
    s.previousMonth = 4;
    s.sharePrice[6] = 313;
    step(9);
    EXPECT_EQ(s.sharePrice[6], 247.0f);
}

TEST_F(Calendar, Phase10RaisesPropertyValues) {
    start(2);
    GameState& s = t.state();
    s.propertyValue = {0, 1000000, 0, 0};
    s.day = 13;
    // The rise is proportional, so a player without property stays at 0 while 1000000 becomes
    // 1020000.
    step(10);
    EXPECT_EQ(s.day, 16.0f);
    EXPECT_EQ(shown("Alle ejendomsværdier stiger med 2 %"), "Alle ejendomsværdier stiger med 2 %");
    EXPECT_EQ(s.propertyValue[1], 1020000.0f);
    EXPECT_EQ(s.propertyValue[2], 0.0f);
}

// Phase 11 with two employed players and one unemployed. The first draw separates hard times,
// above 0.7, from the rest; below that a second draw above 0.4 acts on the current player's
// situation. The conditions rely on && taking the draws from left to right.
class JobsAndWages : public Calendar {
protected:
    // The marks in jobTaken have to match the two jobs, as the tests check that a dismissal clears
    // them.
    void SetUp() override {
        start(3);
        GameState& s = t.state();
        s.currentPlayer = 1;
        s.job = {0, 5, 8, 21};
        s.monthlySalary = {0, 16876, 18653, 0};
        s.jobTaken[5] = 1;
        s.jobTaken[8] = 1;
    }
};

TEST_F(JobsAndWages, HardTimesFireTheDrawnPlayer) {
    // Above 0.7, then 1 + INT(4 x RND) = 2.
    step(11, testing::stateWhere(
                 [](Random& r) { return r.next() > 0.7f && std::floor(4.0f * r.next()) == 1.0f; }));
    const GameState& s = t.state();
    EXPECT_EQ(shown("Det går meget dårligt. Nogle er måske fyret uden løn !"),
              "Det går meget dårligt. Nogle er måske fyret uden løn !");
    EXPECT_EQ(s.job[2], 21.0f);
    EXPECT_EQ(s.monthlySalary[2], 0.0f);
    EXPECT_EQ(s.jobTaken[8], 0.0f);
    // The victim comes from the draw and not from the turn, so the current player keeps the job.
    EXPECT_EQ(s.job[1], 5.0f);
}

// The draw runs from 1 to 4 but there are three players. A 4 hits nobody, and the message then
// leaves out the part about dismissals.
TEST_F(JobsAndWages, HardTimesDrawingFourFireNobody) {
    step(11, testing::stateWhere(
                 [](Random& r) { return r.next() > 0.7f && std::floor(4.0f * r.next()) == 3.0f; }));
    const GameState& s = t.state();
    EXPECT_EQ(shown("Det går meget dårligt."), "Det går meget dårligt.");
    EXPECT_EQ(s.job[1], 5.0f);
    EXPECT_EQ(s.job[2], 8.0f);
}

// The same draws lead to a dismissal or a pay rise, depending on whether the current player has a
// job.
TEST_F(JobsAndWages, AnEmployedCurrentPlayerIsFired) {
    step(11, testing::stateWhere([](Random& r) { return r.next() <= 0.7f && r.next() > 0.4f; }));
    const GameState& s = t.state();
    EXPECT_EQ(shown("Du er fyret på grund af samarbejds-problemer !!"),
              "Du er fyret på grund af samarbejds-problemer !!");
    EXPECT_EQ(s.job[1], 21.0f);
    EXPECT_EQ(s.jobTaken[5], 0.0f);
    EXPECT_EQ(s.monthlySalary[2], 18653.0f);
}

TEST_F(JobsAndWages, AnUnemployedCurrentPlayerBringsEverybodyARise) {
    t.state().currentPlayer = 3;
    step(11, testing::stateWhere([](Random& r) { return r.next() <= 0.7f && r.next() > 0.4f; }));
    const GameState& s = t.state();
    EXPECT_EQ(shown("Oversenskomstforhandligerne giver alle 5 % mere i løn"),
              "Oversenskomstforhandligerne giver alle 5 % mere i løn");
    // New salaries are cut to whole kroner: 16876 x 1.05 = 17719.8 and 18653 x 1.05 = 19585.65. A
    // salary of 0 stays 0.
    EXPECT_EQ(s.monthlySalary[1], 17719.0f);
    EXPECT_EQ(s.monthlySalary[2], 19585.0f);
    EXPECT_EQ(s.monthlySalary[3], 0.0f);
}

TEST_F(JobsAndWages, OtherwiseNothingHappens) {
    t.state().day = 16;
    step(11, testing::stateWhere([](Random& r) { return r.next() <= 0.7f && r.next() <= 0.4f; }));
    const GameState& s = t.state();
    EXPECT_EQ(s.day, 18.0f);
    EXPECT_EQ(message(20), std::string(20, ' '));
    // With no message there is no siren either, but the day still moves on by two.
    EXPECT_TRUE(t.platform.tones().empty());
    EXPECT_EQ(s.job[1], 5.0f);
}

TEST_F(JobsAndWages, OnePlayerIsNeverFiredAtRandom) {
    // Replaces the three-player game from SetUp, so job and salary have to be set again.
    t.newGame(1);
    GameState& s = t.state();
    s.job[1] = 5;
    s.monthlySalary[1] = 16876;
    // The first draw would mean hard times with more players. The second, at most 0.4, rules out
    // the dismissal of the current player, so a kept job shows that hard times were passed over.
    step(11, testing::stateWhere([](Random& r) { return r.next() > 0.7f && r.next() <= 0.4f; }));
    EXPECT_EQ(s.job[1], 5.0f);
    EXPECT_EQ(message(20), std::string(20, ' '));
}

TEST_F(Calendar, Phase13MovesTheGoldPrice) {
    start(1);
    GameState& s = t.state();
    s.goldPrice = 1000;
    s.day = 20;
    step(13, 99);
    EXPECT_EQ(s.day, 23.0f);
    const float g = s.goldPrice - 1000.0f;
    // Stops the test here if the price did not move, as the text below only covers a rise or a
    // fall.
    ASSERT_NE(g, 0.0f);
    const std::string said = std::string("NB. Guldpriserne er ") + (g < 0 ? "faldet" : "steget") + " med  " +
                             std::to_string(static_cast<int>(std::fabs(g))) + " kr.";
    EXPECT_EQ(shown(said), said);
}

TEST_F(Calendar, Phase13TheFirstGoldDrawRaisesTheSecondLowers) {
    // A rise of 30 only if the first draw is taken first: 40 - 10.
    const auto seed = testing::stateWhere([](Random& r) {
        const float first = std::floor(50.0f * r.next());
        return first == 40.0f && std::floor(50.0f * r.next()) == 10.0f;
    });
    start(1);
    t.state().goldPrice = 1000;
    step(13, seed);
    EXPECT_EQ(t.state().goldPrice, 1030.0f);
}

TEST_F(Calendar, Phase15InDecemberMovesKanal2Only) {
    struct KanalCase {
        float before;
        float after;
    };
    // The price decides the direction: 49 goes up to 75, while 50 drops to 32. A price of 1 stays
    // at 1.
    for (const KanalCase c : {KanalCase{49, 75}, KanalCase{50, 32}, KanalCase{1, 1}}) {
        start(1, 12);
        GameState& s = t.state();
        s.sharePrice[7] = c.before;
        s.cash[1] = 20000;
        s.bankBalance[1] = -30000;  // would pay an instalment in any other month
        step(15);
        EXPECT_EQ(s.sharePrice[7], c.after) << c.before;
        const std::string said =
            "NB. Kursen i Kanal 2 er nu " + std::to_string(static_cast<int>(c.after)) + " ";
        EXPECT_EQ(shown(said), said);
        // The cash and debt would meet the rule for an instalment, so unchanged cash shows that
        // December leaves it out.
        EXPECT_EQ(s.cash[1], 20000.0f);
    }
}

TEST_F(Calendar, Phase15TheCurrentPlayerPaysTenThousandOffABigDebt) {
    start(2);
    GameState& s = t.state();
    s.currentPlayer = 1;
    s.cash = {0, 20000, 9000, 0};
    // Player 1 is one krone over the limit of 20000. Player 2 has the cash and debt to pay under
    // the general rule, which must be skipped once the personal one has been used.
    s.bankBalance = {0, -20001, -15000, 0};
    step(15);
    EXPECT_EQ(shown("Du har betalt kr. 10000 af på din bank-gæld"),
              "Du har betalt kr. 10000 af på din bank-gæld");
    EXPECT_EQ(s.cash[1], 10000.0f);
    EXPECT_EQ(s.bankBalance[1], -10001.0f);
    EXPECT_EQ(s.cash[2], 9000.0f);  // nobody else pays this time
}

TEST_F(Calendar, Phase15OtherwiseEveryDebtorWithCashPaysHalf) {
    start(3);
    GameState& s = t.state();
    s.currentPlayer = 1;
    // A debt of exactly 20000 is not above it: the personal rule passes player 1 by.
    s.cash = {0, 20000, 7001, 7000};
    // Half of 20000 is 10000. Half of 7001 is 3500.5, and cash and balance are each rounded down:
    // 3500 stays in cash, and -10001 + 3500.5 = -6500.5 becomes -6501.
    s.bankBalance = {0, -20000, -10001, -50000};
    step(15);
    EXPECT_EQ(shown("Alle spillere har indbetalt afdrag på eventuel bank-gæld"),
              "Alle spillere har indbetalt afdrag på eventuel bank-gæld");
    EXPECT_EQ(s.bankBalance[1], -10000.0f);
    EXPECT_EQ(s.cash[1], 10000.0f);
    EXPECT_EQ(s.bankBalance[2], -6501.0f);
    EXPECT_EQ(s.cash[2], 3500.0f);
    EXPECT_EQ(s.bankBalance[3], -50000.0f);  // 7000 is not above 7000
}

TEST_F(Calendar, Phase16EndsTheMonthAndCancelsInsurancesInAprilAndJuly) {
    // August is the month without a cancellation, to show that premiums and expenses are otherwise
    // left alone.
    for (float month : {4.0f, 7.0f, 8.0f}) {
        start(1, month);
        GameState& s = t.state();
        s.day = 27;
        // Slot 3 has a premium although one player takes part; the cancellation clears it as well.
        s.insurancePremium = {0, 120, 0, 80};
        // A value the budget would not arrive at, so any change from 9999 shows that it was worked
        // out again.
        s.monthlyExpenses[1] = 9999;
        step(16);
        EXPECT_EQ(s.day, 29.0f);
        const bool cancelled = month != 8.0f;
        EXPECT_EQ(s.insurancePremium[1], cancelled ? 0.0f : 120.0f);
        EXPECT_EQ(s.insurancePremium[3], cancelled ? 0.0f : 80.0f);
        EXPECT_EQ(s.monthlyExpenses[1] == 9999.0f, !cancelled);  // the budget is worked out again
        const std::string notice = "Meddelelse fra Hånd-i-Lomme. Alle forsikringer er opsagt !!";
        EXPECT_EQ(shown(notice) == notice, cancelled);
    }
    // Uses the August game left over from the loop. The day normally moves from 27 to 29, but from
    // 30 it must not go any further.
    t.state().day = 30;
    step(16);
    EXPECT_EQ(t.state().day, 30.0f);
}

}  // namespace
}  // namespace tovalind
