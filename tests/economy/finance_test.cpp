/*
 * Plays scripted visits to Dan-Finans and checks the text left on the screen together with the
 * player's loan fields. Most Finance tests call visitFinance straight through the fixture, while
 * the turn and letter tests go through fromMenu, so the change of player is covered too. A loan
 * runs from offer to debt, instalments and pay-off, or through reminder letters until the bank
 * account is charged. Keys come from a script held by the platform, so a test with several visits
 * installs a new platform each time and keeps the game state.
 */
#include "economy/finance.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/reminders.h"
#include "support/headless_game.h"
#include "ui/cp865.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

// Anna at Dan-Finans in March, with a job of 15000 a month.
struct Finance {
    // Anna is player 1, so her values sit at index 1 of the per-player arrays. They are set after
    // newGame so that the visit sees these values and not the starting ones.
    explicit Finance(std::string_view script, float month = 3, float day = 1) : t(script) {
        t.newGame(2, day);
        s().month = month;
        s().job[1] = 1;
        s().monthlySalary[1] = 15000;
    }
    GameState& s() { return t.state(); }
    void visit() {
        t.run([](Game& g) { visitFinance(g); });
    }
    // A loan of 10000 taken in March, first instalment due in April.
    void owe10000() {
        s().financeLoanSum[1] = 10000;
        s().financeDebt[1] = 10000;
        // 504 is what a visit works out for a loan of 10000, as TakingALoan checks, so this
        // shortcut agrees with a loan made through the menu.
        s().financeInstalment[1] = 504;
        s().financeDueMonth[1] = 4;
    }
    // The width is counted in decoded characters, because a letter such as å takes two bytes in
    // UTF-8 but one cell on the screen. Cells to the right of the text are not compared, so a test
    // that cares about them must put blanks in the expected string.
    bool shows(int row, int column, std::string_view text) const {
        return t.at(row, column, static_cast<int>(decodeUtf8(text).size())) == text;
    }
    HeadlessGame t;
};

// In February choice 8 leaves the action count at 0, while the March visit counts as one action
// and passes the turn to player 2.
TEST(Finance, OpensFromMarchAndEndsTheTurnWithEnterSpace) {
    HeadlessGame feb("type 8\n");
    feb.newGame(2);
    feb.state().month = 2;
    feb.fromMenu();
    EXPECT_EQ(feb.state().actionCount, 0.0f);

    // The 7 starts no business of its own: the 9 after it still leaves, and the action count ends
    // at 1.
    HeadlessGame mar("type 8\nscreen\ntype 7\ntype 9\nenter\n");
    mar.newGame(2);
    mar.state().month = 3;
    mar.fromMenu();
    bool sawMenu = false;
    // The turn has moved on by the end, so the menu is looked for in the whole series of presented
    // screens. The four lines must stand on the same screen to count.
    for (const Screen& screen : mar.platform.presented()) {
        sawMenu |= screen.rowText(3).find("Du kan gøre dette i Dan-Finans Aps.") != std::string::npos &&
                   screen.rowText(9).find("1. Lånebetingelser og tilbud") != std::string::npos &&
                   screen.rowText(13).find("5. Konto-oversigt") != std::string::npos &&
                   screen.rowText(16).find("9. Gå ud igen") != std::string::npos;
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(mar.state().currentPlayer, 2.0f);
    EXPECT_EQ(mar.state().actionCount, 1.0f);
}

TEST(Finance, MaximumLoanFollowsMonthSalaryAndDay) {
    struct Case {
        float month, day, salary;
        const char* shown;
    };
    // The first amount fits 3 * 15000 + 10 * 1 = 45010. The same sum gives 12 * 90000 + 10 * 20 =
    // 1080200 in the last case, where 1000000 is shown, and without a salary the answer is still
    // 10000, so the result is held between a floor and a ceiling.
    for (const Case& c :
         {Case{3, 1, 15000, " 45010 "}, Case{3, 1, 0, " 10000 "}, Case{12, 20, 90000, " 1000000 "}}) {
        Finance f("type 1n\n", c.month, c.day);
        f.s().monthlySalary[1] = c.salary;
        f.visit();
        EXPECT_TRUE(f.shows(5, 3, std::string("Der kan maximalt lånes kr") + c.shown)) << c.salary;
        EXPECT_TRUE(f.shows(15, 3, "OK. Det må du jo også selv om ..."));
        EXPECT_TRUE(f.shows(16, 25, std::string(39, ' ')));  // the menu is blanked first
    }
}

TEST(Finance, OfferAsksAgainOutsideItsRangeAndStoresNothing) {
    // After the yes, 1 is too low and 450111 too high, so the amount is asked for three times
    // before 10000 gets its instalment.
    Finance f("type 1j1\nenter\ntype 450111\nenter\ntype 10000\nenter\n");
    f.visit();
    EXPECT_TRUE(f.shows(16, 3, "Den månedlige ydelse incl. renter udgør kr.  504 "));
    // The trailing blanks matter: they prove that the longer rejected number left no digits behind
    // the accepted one.
    EXPECT_EQ(f.t.row(15), "║ Hvor stor skal lånesummen være kr. ? 10000" + std::string(35, ' ') + "║");
    EXPECT_EQ(f.s().financeLoanSum[1], 0.0f);
    EXPECT_EQ(f.s().cash[1], 100.0f);
}

TEST(Finance, TakingALoan) {
    // 45011 is one krone over the maximum and is asked again. The + counts as a yes, like j
    // elsewhere. The debt starts at the plain loan sum without interest, and the first due month
    // is the one after March.
    Finance f("type 2\ntype 45011\nenter\ntype 10000\nenter\ntype +\n");
    f.visit();
    const GameState& s = f.s();
    EXPECT_TRUE(f.shows(5, 3, "Det maximale, der kan lånes, er kr. 45010 "));
    EXPECT_TRUE(f.shows(8, 3, "Den månedlige ydelse incl. renter udgør kr.  504 "));
    EXPECT_TRUE(f.shows(12, 3, "All right. Lånet er nu i orden."));
    EXPECT_EQ(s.financeLoanSum[1], 10000.0f);
    EXPECT_EQ(s.financeDebt[1], 10000.0f);
    EXPECT_EQ(s.financeInstalment[1], 504.0f);
    EXPECT_EQ(s.financeDueMonth[1], 4.0f);
    EXPECT_EQ(s.cash[1], 10100.0f);
}

TEST(Finance, LoansThatAreNotTaken) {
    Finance no("type 2\ntype 5000\nenter\ntype -\n");
    no.visit();
    EXPECT_TRUE(no.shows(12, 3, "Tænk, hvad du kunne få for alle de rare penge .."));
    EXPECT_EQ(no.s().financeLoanSum[1], 0.0f);

    // Enter without a number counts as an amount of 0 and ends the visit with no question to
    // confirm.
    Finance zero("type 2\nenter\n");
    zero.visit();
    EXPECT_TRUE(zero.shows(8, 3, "Ja. Det må du jo også selv om."));

    // The script holds no amount, because an existing loan is refused before one is asked for.
    Finance second("type 2\n");
    second.owe10000();
    second.visit();
    EXPECT_TRUE(second.shows(5, 3, "Det kan bare ikke lade sig gøre, du har jo et i forvejen.."));
    EXPECT_EQ(second.s().cash[1], 100.0f);
}

TEST(Finance, InstalmentChargesInterestOnWhatRemains) {
    // The instalment comes off first and interest is added to the rest: 10000 - 504 = 9496, and
    // 293 in interest gives 9789. The debt thus falls by 211 though 504 was paid. Paying also
    // moves the due month on by one and clears the reminder level.
    Finance f("type 3j\n", 4);
    f.owe10000();
    f.s().cash[1] = 600;
    f.s().reminderLevel[1] = 1;
    f.visit();
    EXPECT_TRUE(f.shows(5, 3, "Vil du betale dit afdrag på kr. 504 J/N"));
    EXPECT_TRUE(f.shows(7, 3, "OK. Pengene er betalt og registreret."));
    EXPECT_EQ(f.s().financeDebt[1], 9789.0f);
    EXPECT_EQ(f.s().cash[1], 96.0f);
    EXPECT_EQ(f.s().financeDueMonth[1], 5.0f);
    EXPECT_EQ(f.s().reminderLevel[1], 0.0f);
}

TEST(Finance, APlayerBehindPaysOneInstalmentAVisit) {
    // In June with April due, three visits move the due month from 4 to 5, 6 and 7. The debt after
    // the second is 9789 - 504 = 9285 plus 287 in interest, which is 9572.
    Finance f("type 3j\n", 6);
    f.owe10000();
    f.s().cash[1] = 2000;
    f.visit();
    // A new platform brings fresh keys, while the loan and the cash carry over from the visit
    // before.
    f.t.platform = HeadlessPlatform(Script::parse("type 3j\n"));
    f.visit();
    EXPECT_EQ(f.s().financeDueMonth[1], 6.0f);
    EXPECT_EQ(f.s().financeDebt[1], 9572.0f);
    f.t.platform = HeadlessPlatform(Script::parse("type 3j\n"));
    f.visit();
    EXPECT_EQ(f.s().financeDueMonth[1], 7.0f);  // up to date: the June instalment was due too
    EXPECT_EQ(f.s().cash[1], 2000.0f - 3 * 504);
}

TEST(Finance, InstalmentRefusals) {
    struct Case {
        float month;
        bool loan;
        float cash;
        const char* keys;
        int row;
        const char* text;
    };
    // The first two refusals come on row 5 in place of the question, the last two on row 7 after
    // it has been answered. Cash of 503 is one krone short of the instalment.
    const Case cases[] = {
        {4, false, 1000, "3", 5, "Du er ikke kunde her, så vi modtager ikke indbetalinger."},
        {3, true, 1000, "3", 5, "Du kan ikke betale forud her. Vent til den første."},
        {4, true, 1000, "3n", 7, "Hvad laver du så her, farvel igen."},
        {4, true, 503, "3j", 7, "Du har ikke kontanter nok."},
    };
    for (const Case& c : cases) {
        Finance f(std::string("type ") + c.keys + "\n", c.month);
        if (c.loan) f.owe10000();
        f.s().cash[1] = c.cash;
        f.s().bankBalance[1] = 5000;  // the bank balance is never used
        f.visit();
        EXPECT_TRUE(f.shows(c.row, 3, c.text)) << c.text;
        EXPECT_EQ(f.s().cash[1], c.cash);
        EXPECT_EQ(f.s().financeDebt[1], c.loan ? 10000.0f : 0.0f);
    }
}

TEST(Finance, PayingOff) {
    Finance f("type 4j\n", 4);
    f.owe10000();
    f.s().reminderLevel[1] = 2;
    // Exactly the debt is enough, and no interest is added when paying off. The second part tries
    // 9999, one krone less, and is refused.
    f.s().cash[1] = 10000;
    f.visit();
    EXPECT_TRUE(f.shows(7, 3, "OK. Pengene er betalt og lånet er nu opsagt."));
    EXPECT_TRUE(f.shows(9, 3, "Tak for denne gang."));
    const GameState& s = f.s();
    EXPECT_EQ(s.cash[1], 0.0f);
    // The five loan fields are compared as one sum, which is 0 once each has been cleared.
    EXPECT_EQ(s.financeLoanSum[1] + s.financeDebt[1] + s.financeInstalment[1] + s.financeDueMonth[1] +
                  s.reminderLevel[1],
              0.0f);

    Finance poor("type 4j\n", 4);
    poor.owe10000();
    poor.s().cash[1] = 9999;
    poor.visit();
    EXPECT_TRUE(poor.shows(7, 3, "Du har ikke kontanter nok."));
    EXPECT_EQ(poor.s().financeDebt[1], 10000.0f);

    Finance none("type 4\n");
    none.visit();
    EXPECT_TRUE(none.shows(5, 3, "Du er ikke kunde her, så vi modtager ikke indbetalinger."));
}

TEST(Finance, ALoanBelowOneKroneCanStillBeClosed) {
    // Half a krone is a loan; its first payment leaves no debt on the account.
    Finance f("type 2\ntype .5\nenter\ntype j\n");
    f.visit();
    GameState& s = f.s();
    EXPECT_EQ(s.financeLoanSum[1], 0.5f);
    EXPECT_EQ(s.financeInstalment[1], 0.0f);
    s.month = 4;
    f.t.platform = HeadlessPlatform(Script::parse("type 3j\n"));
    f.visit();
    EXPECT_EQ(s.financeDebt[1], 0.0f);
    // The debt is already 0 here, so it is the loan sum of 0.5 that still marks the player as a
    // customer. Testing the debt instead would leave this account impossible to close.
    f.t.platform = HeadlessPlatform(Script::parse("type 4j\n"));
    f.visit();
    EXPECT_TRUE(f.shows(7, 3, "OK. Pengene er betalt og lånet er nu opsagt."));
    EXPECT_EQ(s.financeLoanSum[1], 0.0f);
}

TEST(Finance, AccountOverview) {
    Finance f("type 5\n", 4);
    f.owe10000();
    f.s().reminderLevel[1] = 1;
    f.visit();
    EXPECT_TRUE(f.shows(3, 3, "Konto-oversigt i Dan-Finans Aps."));
    EXPECT_TRUE(f.shows(5, 3, "Lånesum.................kr   10000"));
    EXPECT_TRUE(f.shows(6, 3, "Restgæld................kr   10000"));
    EXPECT_TRUE(f.shows(7, 3, "Månedlig ydelse.........kr     504"));
    EXPECT_TRUE(f.shows(8, 3, "Næste forfaldsdato......   1 / 4 "));
    EXPECT_TRUE(f.shows(9, 3, "Sidste udsendte rykker..  1 "));

    // With reminder level 0 the line about the last letter is left out, so row 9 must be blank.
    Finance paid("type 5\n", 4);
    paid.owe10000();
    paid.visit();
    EXPECT_TRUE(paid.shows(9, 3, std::string(30, ' ')));

    Finance none("type 5\n");
    none.visit();
    EXPECT_TRUE(none.shows(5, 3, "Du har ingen konto her, farvel igen .."));
}

// The poll loop's condition for each letter.
TEST(Reminders, WhichLetterIsDue) {
    struct Case {
        float phase, actions, dueMonth, level;
        int letter;
    };
    // Each letter needs its own phase, a due month equal to the current month 4, and the level
    // left by the letter before it. Phases 5 and 11 are shown with three actions, phase 16 with
    // two, and phase 6 gives nothing even after nine.
    const Case cases[] = {
        {5, 3, 4, 0, 1},  {5, 2, 4, 0, 0},   // a few actions into the phase first
        {11, 3, 4, 1, 2}, {11, 3, 4, 0, 0},  // paid after the first letter: no second
        {16, 2, 4, 2, 3}, {16, 1, 4, 2, 0},  //
        {5, 3, 5, 0, 0},                     // loan taken this month: due next month
        {5, 3, 3, 0, 0},                     // behind: never reminded
        {6, 9, 4, 0, 0},
    };
    for (const Case& c : cases) {
        GameState s;
        s.currentPlayer = 1;
        s.month = 4;
        s.phase = c.phase;
        s.actionCount = c.actions;
        s.financeLoanSum[1] = 10000;
        s.financeDueMonth[1] = c.dueMonth;
        s.reminderLevel[1] = c.level;
        EXPECT_EQ(dueReminder(s), c.letter) << c.phase << " " << c.actions << " " << c.dueMonth;
    }
    // Phase, actions, level and month all fit the first letter here, so it is the lack of a loan
    // that must hold it back.
    GameState none;
    none.currentPlayer = 1;
    none.phase = 5;
    none.actionCount = 9;
    none.month = 0;  // the due month of a player without a loan
    EXPECT_EQ(dueReminder(none), 0);
}

TEST(Reminders, UnpaidLoanGoesFromLettersToTheBank) {
    HeadlessGame t;
    t.newGame(2, 6);
    GameState& s = t.state();
    s.month = 4;
    s.financeLoanSum[1] = 10000;
    s.financeDebt[1] = 10000;
    s.financeInstalment[1] = 504;
    s.financeDueMonth[1] = 4;
    s.bankBalance[1] = 300;

    // Plays one round for Anna at the given phase and checks that the letter appeared. The current
    // player is set back to 1 each time because the letter passes the turn on.
    auto poll = [&](float phase, const char* heading) {
        s.phase = phase;
        s.actionCount = 2;
        s.currentPlayer = 1;
        t.platform = HeadlessPlatform(Script::parse("enter\n"));
        t.fromMenu();
        bool sawLetter = false;
        for (const Screen& screen : t.platform.presented()) {
            sawLetter |= screen.rowText(3).find("Til:Anna") != std::string::npos &&
                         screen.rowText(3).find("Fra:Dan-Finans Aps.") != std::string::npos &&
                         screen.rowText(5).find(heading) != std::string::npos;
        }
        EXPECT_TRUE(sawLetter) << heading;
        EXPECT_EQ(s.currentPlayer, 2.0f) << "the letter ends the turn";
        // The lambda returns a copy of the screens, so the caller's result outlives the platform
        // that the next poll replaces.
        return t.platform.presented();
    };

    const auto first = poll(5, "Første rykker-brev.");
    // The letters make the debt grow: 100 is added by the first and 500 by the second, giving
    // 10600.
    EXPECT_EQ(s.financeDebt[1], 10100.0f);
    EXPECT_EQ(s.reminderLevel[1], 1.0f);
    bool sawAmount = false;
    for (const Screen& screen : first)
        sawAmount |= screen.rowText(9).find("udgør kr.  504") != std::string::npos;
    EXPECT_TRUE(sawAmount);

    poll(11, "Andet rykker-brev.");
    EXPECT_EQ(s.financeDebt[1], 10600.0f);
    EXPECT_EQ(s.reminderLevel[1], 2.0f);

    poll(16, "Sagen er nu overgivet til incasso p.g.a. manglende");
    // The last step adds 530, which is 5 % of 10600, and takes the whole 11130 from the bank
    // account, even though that leaves it at -10830. The loan itself is then wiped out.
    EXPECT_FLOAT_EQ(s.bankBalance[1], 300.0f - 11130.0f);
    EXPECT_EQ(s.financeLoanSum[1] + s.financeDebt[1] + s.financeInstalment[1] + s.financeDueMonth[1] +
                  s.reminderLevel[1],
              0.0f);
}

}  // namespace
}  // namespace tovalind
