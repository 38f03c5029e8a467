/*
 * Checks deposits, withdrawals and loans by typing into the bank's screens, then comparing the
 * booked cash and balance with the rows shown. Most tests use the Bank fixture, which calls
 * visitBank directly; the first and last go through the main menu, because they are about how a
 * visit ends the turn. Refused input is recognised by the clicks it makes, so the fixture switches
 * sound on. State has to be set before visit runs the script.
 */
#include "economy/bank.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

// Anna at the bank with sound on, so the clicks can be counted.
struct Bank {
    // The month is a parameter because loan offers and refusals depend on it. Job and salary are
    // filled in so that a loan is not refused for want of them, and cash starts at 0 so that a
    // test sees just its own bookings.
    explicit Bank(std::string_view script, float month = 3) : t(script) {
        t.newGame(2);
        GameState& s = t.state();
        s.month = month;
        s.clickFreq = 50;
        s.clickTicks = 1;
        s.job[1] = 1;
        s.monthlySalary[1] = 10000;
        s.cash[1] = 0;
    }
    void visit() {
        t.run([](Game& g) { visitBank(g); });
    }
    // Each refusal is heard as one tone, so this counts refused input.
    std::size_t clicks() const { return t.platform.tones().size(); }
    GameState& s() { return t.state(); }
    HeadlessGame t;
};

TEST(Bank, MenuIgnoresOtherKeysAndNineEndsTheTurnAtOnce) {
    // 5 opens the bank from the main menu. There, 4 and x are not choices and do nothing, and 9
    // leaves.
    HeadlessGame t("type 5\nscreen\ntype 4x9\n");
    t.newGame(2);
    t.fromMenu();
    // The menu is gone by the end, so it is looked for in the screens shown during the run.
    bool sawMenu = false;
    for (const Screen& screen : t.platform.presented()) {
        sawMenu |= screen.rowText(5).find("Velkommen i Tovalindbanken") != std::string::npos &&
                   screen.rowText(3).find("Kære Anna") != std::string::npos &&
                   screen.rowText(12).find("3. Låne penge") != std::string::npos &&
                   screen.rowText(16).find("9. Ud af banken igen") != std::string::npos;
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_EQ(t.state().actionCount, 1.0f);
    EXPECT_TRUE(t.platform.pauses().empty());  // no Enter/Space on the way out
}

TEST(Bank, DepositCutsToWholeKronerAndAsksAgainOutsideTheCash) {
    // 20000000 is more than the cash and -1 is below zero: two clicks. The accepted 250.7 is
    // booked as 250, giving 1000 - 250 = 750 and 40 + 250 = 290, although the row still shows what
    // was typed.
    Bank b("type 1\ntype 20000000\nenter\ntype -1\nenter\ntype tyve\nenter\ntype 250.7\nenter\n");
    b.s().cash[1] = 1000;
    b.s().bankBalance[1] = 40;
    b.visit();
    EXPECT_EQ(b.s().cash[1], 750.0f);
    EXPECT_EQ(b.s().bankBalance[1], 290.0f);
    EXPECT_EQ(b.clicks(), 2u);  // the text is wiped and asked again without a click
    EXPECT_EQ(b.t.at(6, 20, 35), "Kontant-beholdning  Bank-beholdning");
    EXPECT_EQ(b.t.at(8, 25, 27),
              "    1000           "
              "      40");
    EXPECT_EQ(b.t.at(9, 3, 49),
              "Ny saldo:             "
              "     750           "
              "     290");
    EXPECT_EQ(b.t.row(19),
              "║        Hvor meget vil du indsætte på bank-kontoen ? 250.7" + std::string(20, ' ') + "║");
    EXPECT_EQ(b.t.at(23, 3, 16), "Tryk Enter/Space");
}

TEST(Bank, DepositOfLessThanOneKroneIsRefusedAtTheMenu) {
    Bank b("type 1\ntype 9\n");
    // Less than one krone can't give a whole amount, so the choice is refused before an amount is
    // asked for. The menu stays up, and 9 is needed to leave.
    b.s().cash[1] = 0.5;
    b.visit();
    EXPECT_EQ(b.clicks(), 1u);
    EXPECT_EQ(b.t.at(10, 25, 17), "1. Indsætte penge");
    EXPECT_EQ(b.s().cash[1], 0.5f);
}

TEST(Bank, DepositOfAFractionBooksNothingButEndsTheVisit) {
    // .9 is within the cash of 5 and so accepted, but cut to 0. The new balance is still shown and
    // the visit is over, unlike the refusal at the menu.
    Bank b("type 1\ntype .9\nenter\n");
    b.s().cash[1] = 5;
    b.visit();
    EXPECT_EQ(b.s().cash[1], 5.0f);
    EXPECT_EQ(b.s().bankBalance[1], 0.0f);
    EXPECT_EQ(b.t.at(9, 3, 9), "Ny saldo:");
}

TEST(Bank, WithdrawalStaysWithinTheBalance) {
    Bank b("type 2\ntype 501\nenter\ntype 200\nenter\n");
    // 501 is just above the balance and is refused. Taking 200 leaves 300.5, so the fraction on
    // the account survives.
    b.s().bankBalance[1] = 500.5;
    b.visit();
    EXPECT_EQ(b.clicks(), 1u);
    EXPECT_EQ(b.s().cash[1], 200.0f);
    EXPECT_EQ(b.s().bankBalance[1], 300.5f);
}

TEST(Bank, WithdrawalWithoutABalanceIsRefusedAtTheMenu) {
    for (const float balance : {0.5f, -3000.0f}) {
        Bank b("type 2\n");
        b.s().bankBalance[1] = balance;
        b.visit();
        EXPECT_EQ(b.clicks(), 1u);
        EXPECT_EQ(b.t.at(11, 25, 13), "2. Hæve penge");
        EXPECT_EQ(b.s().cash[1], 0.0f);
    }
}

struct Refusal {
    const char* name;
    float month;
    float job;
    float salary;
    float balance;
    const char* line5;  // empty: no refusal, the offer is made
};

// The early rows meet two grounds for refusal at once, to fix which is tested first: January, then
// unemployment, then a large balance. Later rows stand on either side of a limit. In March the
// debt limit is 3 x 25000 = 75000, so 75001 is refused at a salary of 19999, yet a salary of 20000
// is still given an offer.
const Refusal kRefusals[] = {
    {"january_before_unemployment", 1, 21, 0, 50000, "På grund af ombygning er udlånsafdelingen lukket"},
    {"unemployed_before_a_big_balance", 3, 21, 0, 50000, "Se. Landet ligger sådan, at det er for risikabelt"},
    {"balance_above_20000", 3, 1, 10000, 20000.5f, "Tag nu hellere at hæve nogle af de penge, du har "},
    {"balance_of_20000_may_borrow", 3, 1, 10000, 20000,
     "I din økonomiske situation vil vi alt i alt låne dig kr. 26000 "},
    {"february_debt_above_10000", 2, 1, 10000, -10000.5f,
     "Vi mener allerede, at du skylder for meget væk her i "},
    {"salary_below_20000_and_debt_above_month_x_25000", 3, 1, 19999, -75001,
     "Lige i øjeblikket kan vi ikke tilbyde dig lån, men"},
    {"salary_of_20000_is_heard", 3, 1, 20000, -75001,
     "I din økonomiske situation vil vi alt i alt låne dig kr. 75001 "},
};

class LoanRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LoanRefusal, InItsOrder) {
    const Refusal& r = GetParam();
    Bank b("type 3\n", r.month);
    b.s().job[1] = r.job;
    b.s().monthlySalary[1] = r.salary;
    b.s().bankBalance[1] = r.balance;
    b.visit();
    // Length is counted in characters after decoding, because the Danish letters take two bytes in
    // UTF-8 but one column on the screen.
    EXPECT_EQ(b.t.at(5, 3, static_cast<int>(decodeUtf8(r.line5).size())), r.line5);
    EXPECT_EQ(b.s().bankBalance[1], r.balance);
    EXPECT_EQ(b.s().cash[1], 0.0f);
}

// The name becomes part of the test's name, so it has to be unique and use just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoanRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bank, LoanBookedAsEnteredAfterRefusedAmounts) {
    // Both 3000, above the 2500 offered, and -5 are refused with a click. Unlike a deposit, the
    // loan keeps its fraction: 1500.75 is booked, and the table shows it rounded as 1501 and
    // -1501.
    Bank b("type 3\ntype 3000\nenter\ntype -5\nenter\ntype 1500.75\nenter\n", 2);
    b.visit();
    const GameState& s = b.s();
    EXPECT_EQ(b.t.at(5, 3, 62), "I din økonomiske situation vil vi alt i alt låne dig kr. 2500 ");
    EXPECT_EQ(b.t.at(6, 3, 45), "Det er fordi du ikke skylder noget i forvejen");
    EXPECT_EQ(b.t.at(7, 3, 10), "          ");  // no fee up to 5000
    EXPECT_EQ(b.clicks(), 2u);
    EXPECT_EQ(s.cash[1], 1500.75f);
    EXPECT_EQ(s.bankBalance[1], -1500.75f);
    EXPECT_EQ(b.t.at(16, 3, 19), "Lånet er nu i orden");
    EXPECT_EQ(b.t.at(20, 25, 27),
              "    1501           "
              "   -1501");
    ASSERT_FALSE(b.t.platform.pauses().empty());
    EXPECT_EQ(b.t.platform.pauses().front(), 2.0);
}

TEST(Bank, FeeIsDecidedByWhatIsAvailable) {
    // The fee follows the amount on offer, not the amount taken: even a loan of 100 costs 800,
    // which goes on the debt and not off the cash, so -900.
    Bank b("type 3\ntype 100\nenter\n", 5);
    b.visit();
    EXPECT_EQ(b.t.at(7, 3, 32), "Banken skal have kr. 800 i gebyr");
    EXPECT_EQ(b.s().cash[1], 100.0f);
    EXPECT_EQ(b.s().bankBalance[1], -900.0f);
}

TEST(Bank, NoLoanMeansNoFee) {
    // Enter on its own borrows nothing, and the fee from the same month must then be left out too.
    Bank b("type 3\nenter\n", 5);
    b.visit();
    EXPECT_EQ(b.s().bankBalance[1], 0.0f);
    EXPECT_EQ(b.s().cash[1], 0.0f);
    EXPECT_EQ(b.t.at(16, 3, 19), std::string(19, ' '));
}

TEST(Bank, DebtorsAreToldWhatMoreTheyMayBorrow) {
    Bank owes("type 3\n");
    owes.s().cash[1] = 8000;  // 2000, less the debt: the floor
    owes.s().bankBalance[1] = -1000;
    owes.visit();
    EXPECT_EQ(owes.t.at(6, 3, 34), "Det vil sige yderligere kr.  1500 ");

    Bank deep("type 3\n");
    // The debt already equals the 5000 the bank would lend in total, so nothing is left to borrow.
    deep.s().bankBalance[1] = -5000;
    deep.visit();
    EXPECT_EQ(deep.t.at(5, 3, 62), "I din økonomiske situation vil vi alt i alt låne dig kr. 5000 ");
    EXPECT_EQ(deep.t.at(6, 3, 39), "Som det ser ud nu kan du ikke låne mere");
    EXPECT_EQ(deep.t.at(23, 3, 16), "Tryk Enter/Space");
}

TEST(Bank, EveryServiceEndsTheTurnThroughTheMenu) {
    // January closes the loan department, so this visit ends in a refusal. That still uses up the
    // turn, and after enter it is Bo's.
    HeadlessGame t("type 5\ntype 3\nenter\n");
    t.newGame(2);
    t.state().month = 1;
    t.fromMenu();
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_EQ(t.at(2, 3, 18), "Det er nu Bo's tur");
}

}  // namespace
}  // namespace tovalind
