/*
 * Runs the counters of a finance company, where a player can get an offer, take a loan, pay an
 * instalment, pay off the loan or see the account. A visit works out the largest loan, shows the
 * menu, clears it and hands over to one counter, which returns without waiting for a closing key.
 * The account lives in per-player fields of the game state: taking a loan fills them, a payment
 * moves the debt and the due month on, and paying off zeroes them. Money moves through cash alone;
 * the bank balance is not touched.
 */
#include "economy/finance.h"

#include <cmath>
#include <string>

#include "economy/counter.h"
#include "shell/menus.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

// The rows that kMenuTexts fills, for menuBlanks to clear; a new menu line needs its row here too,
// or its text stays on the screen beside what the counter writes.
constexpr int kMenuRows[] = {3, 9, 10, 11, 12, 13, 16};

float financeMaxLoan(const GameState& s, int p) {
    // The limit grows with the month: a salary of 12000 on day 5 of month 3 gives 36050. In month
    // 1 a salary of 9000 gives 9010 on day 1 and is lifted to 10000.
    float most = std::floor(s.month * s.monthlySalary[p] + 10.0f * s.day);
    if (most < 10000.0f) most = 10000.0f;
    if (most > 1000000.0f) most = 1000000.0f;
    return most;
}

// Rounded down to whole kroner: a loan of 10000 gives 12100 / 24 = 504.17, so 504 a month.
float instalmentFor(float amount) {
    // 24 instalments pay back 121 % of the loan.
    return std::floor(1.21f * amount / 24.0f);
}

// Asks for an amount at the same place until it lies within the bounds.
template <class Fits>
float askAmount(Game& g, int row, int column, ScreenCodes question, int answerColumn, Fits fits) {
    for (;;) {
        printAtSameLine(g.m, row, column, question);
        // Only the row from answerColumn on is blanked for the answer, so the question stays
        // standing to its left.
        const float amount = askNumberAt(g.m, row, answerColumn, ""_codes);
        if (fits(amount)) return amount;
    }
}

void loanTerms(Game& g, float most) {
    printAt(g.m, 3, 3, "Lånebetingelser i Dan-Finans Aps."_codes);
    printAt(g.m, 5, 3, "Der kan maximalt lånes kr"_codes, plainChars(most));
    printAt(g.m, 6, 3, "Lånebeløbet vil blive udbetalt kontant, og skal tilbagebetales"_codes);
    printAt(g.m, 7, 3, "over en periode på godt 2 år med månedlige ydelser."_codes);
    printAt(g.m, 8, 3, "Ydelserne kan indbetales fra d. 1 i forfaldsmåneden og"_codes);
    printAt(g.m, 9, 3, "sidste rettidige indbetalingsdag er d. 5."_codes);
    printAt(g.m, 10, 3, "Er betaling ikke sket rettidigt, pålægges gebyr m.v."_codes);
    printAt(g.m, 11, 3, "Lånet kan til enhver tid indfries med restgælden."_codes);
    printAt(g.m, 13, 3, "Ønsker du at få beregnet et lånetilbud ganske gratis ? J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 15, 3, "OK. Det må du jo også selv om ..."_codes);
        return;
    }
    // An offer changes no account. Amounts of 1 or less are asked again here, while takeLoan
    // accepts 0 as a way out.
    const float amount = askAmount(g, 15, 3, "Hvor stor skal lånesummen være kr."_codes, 38,
                                   [most](float a) { return a > 1.0f && a <= most; });
    printAt(g.m, 16, 3, "Den månedlige ydelse incl. renter udgør kr. "_codes,
            plainChars(instalmentFor(amount)));
}

void takeLoan(Game& g, float most) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "Aha. Så du vil låne nogle penge her i Dan-Finans Aps."_codes);
    if (s.financeLoanSum[p] > 0.0f) {
        printAt(g.m, 5, 3, "Det kan bare ikke lade sig gøre, du har jo et i forvejen.."_codes);
        return;
    }
    printAt(g.m, 5, 3, "Det maximale, der kan lånes, er kr."_codes, plainChars(most));
    const float amount = askAmount(g, 6, 3, "Hvor meget vil du låne ?"_codes, 28,
                                   [most](float a) { return a >= 0.0f && a <= most; });
    if (amount == 0.0f) {
        printAt(g.m, 8, 3, "Ja. Det må du jo også selv om."_codes);
        return;
    }
    // Worked out once, so the instalment the player agrees to is the one stored in the account.
    const float instalment = instalmentFor(amount);
    printAt(g.m, 8, 3, "Den månedlige ydelse incl. renter udgør kr. "_codes, plainChars(instalment));
    printAt(g.m, 10, 3, "Vil du låne pengene ? J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 12, 3, "Tænk, hvad du kunne få for alle de rare penge .."_codes);
        return;
    }
    printAt(g.m, 12, 3, "All right. Lånet er nu i orden."_codes);
    s.financeLoanSum[p] = amount;
    s.financeDebt[p] = amount;
    s.cash[p] += amount;
    s.financeInstalment[p] = instalment;
    s.reminderLevel[p] = 0.0f;
    // The first instalment falls due next month.
    s.financeDueMonth[p] = s.month + 1.0f;
}

bool noAccount(Game& g) {
    const int p = g.player();
    // A loan of less than a krone can leave no debt on an open account; that account may still
    // be closed.
    if (g.s.financeDebt[p] != 0.0f || g.s.financeLoanSum[p] > 0.0f) return false;
    printAt(g.m, 5, 3, "Du er ikke kunde her, så vi modtager ikke indbetalinger."_codes);
    return true;
}

void payInstalment(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "Velkommen til indbetalingsafdelingen i Dan-Finans Aps."_codes);
    if (s.financeDebt[p] == 0.0f) {
        printAt(g.m, 5, 3, "Du er ikke kunde her, så vi modtager ikke indbetalinger."_codes);
        return;
    }
    // A loan taken in month 3 falls due in month 4, and no payment is taken before then. If month
    // 6 is reached with month 4 still due, three visits can pay one instalment each before the due
    // month is ahead again.
    if (s.financeDueMonth[p] > s.month) {
        printAt(g.m, 5, 3, "Du kan ikke betale forud her. Vent til den første."_codes);
        return;
    }
    printAt(g.m, 5, 3, "Vil du betale dit afdrag på kr."_codes, plainChars(s.financeInstalment[p]),
            "J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 7, 3, "Hvad laver du så her, farvel igen."_codes);
        return;
    }
    // Cash equal to the instalment is enough. Nothing has been booked before this point, so a
    // refusal leaves the account as it was.
    if (s.financeInstalment[p] > s.cash[p]) {
        printAt(g.m, 7, 3, "Du har ikke kontanter nok."_codes);
        return;
    }
    // A debt of 10000 with an instalment of 504 becomes 9496 / 0.97, rounded down to 9789, so the
    // debt falls by 211 and not by 504.
    s.cash[p] -= s.financeInstalment[p];
    s.financeDueMonth[p] += 1.0f;
    // The month's interest is charged on what remains after the payment.
    s.financeDebt[p] = std::floor((s.financeDebt[p] - s.financeInstalment[p]) / 0.97f);
    s.reminderLevel[p] = 0.0f;
    printAt(g.m, 7, 3, "OK. Pengene er betalt og registreret."_codes);
}

void payOff(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "Velkommen til indbetalingsafdelingen i Dan-Finans Aps."_codes);
    if (noAccount(g)) return;
    printAt(g.m, 5, 3, "Vil du opsige dit lån og indbetale restgælden J/N"_codes);
    if (!answeredYes(g)) {
        printAt(g.m, 7, 3, "Hvad laver du så her, farvel igen."_codes);
        return;
    }
    if (s.financeDebt[p] > s.cash[p]) {
        printAt(g.m, 7, 3, "Du har ikke kontanter nok."_codes);
        return;
    }
    // Taken from cash before the account is closed, since closing zeroes the debt.
    s.cash[p] -= s.financeDebt[p];
    closeFinanceAccount(s, p);
    printAt(g.m, 7, 3, "OK. Pengene er betalt og lånet er nu opsagt."_codes);
    printAt(g.m, 9, 3, "Tak for denne gang."_codes);
}

void accountOverview(Game& g) {
    const GameState& s = g.s;
    const int p = g.player();
    printAt(g.m, 3, 3, "Konto-oversigt i Dan-Finans Aps."_codes);
    g.m.pause(1.0);
    // The loan sum, not the debt, tells whether an account is open: payments leave it alone, and
    // closing the account sets it to 0.
    if (s.financeLoanSum[p] == 0.0f) {
        printAt(g.m, 5, 3, "Du har ingen konto her, farvel igen .."_codes);
        return;
    }
    printAt(g.m, 5, 3, "Lånesum.................kr"_codes, maskChars(s.financeLoanSum[p], 8));
    printAt(g.m, 6, 3, "Restgæld................kr"_codes, maskChars(s.financeDebt[p], 8));
    printAt(g.m, 7, 3, "Månedlig ydelse.........kr"_codes, maskChars(s.financeInstalment[p], 8));
    printAt(g.m, 8, 3, "Næste forfaldsdato......   1 /"_codes, plainChars(s.financeDueMonth[p]));
    if (s.reminderLevel[p] > 0.0f) {
        printAt(g.m, 9, 3, "Sidste udsendte rykker.. "_codes, plainChars(s.reminderLevel[p]));
    }
}

constexpr PlacedText kMenuTexts[] = {
    {3, 3, "Du kan gøre dette i Dan-Finans Aps."},
    {9, 25, "1. Lånebetingelser og tilbud"},
    {10, 25, "2. Oprette lån"},
    {11, 25, "3. Indbetaling af afdrag"},
    {12, 25, "4. Opsigelse af gæld"},
    {13, 25, "5. Konto-oversigt"},
    {16, 25, "9. Gå ud igen"},
};

// The menu's rows blanked for what the chosen counter writes there.
void menuBlanks(Screen& s) {
    // Row 3 is cleared from column 3 and the others from column 25, where their texts begin; 39
    // blanks reach past the longest of them.
    for (int row : kMenuRows) printAtSameLine(s, row, row == 3 ? 3 : 25, std::string(39, ' '));
}

}  // namespace

// The fields must go back to 0 together: a leftover loan sum would make takeLoan refuse a new
// loan, and a leftover debt would still be owed in payOff.
void closeFinanceAccount(GameState& s, int p) {
    s.financeDebt[p] = 0.0f;
    s.financeLoanSum[p] = 0.0f;
    s.financeInstalment[p] = 0.0f;
    s.financeDueMonth[p] = 0.0f;
    s.reminderLevel[p] = 0.0f;
}

void visitFinance(Game& g) {
    drawScreenFrame(g.m);
    static const Stamp menu(printTexts<kMenuTexts>);
    menu.drawOn(g.m.screen());
    const float most = financeMaxLoan(g.s, g.player());
    const Key key = waitForMenuDigit(g, "123459");
    if (key == U'9') return;
    static const Stamp blanks(menuBlanks);
    blanks.drawOn(g.m.screen());
    switch (key) {
        case U'1':
            loanTerms(g, most);
            break;
        case U'2':
            takeLoan(g, most);
            break;
        case U'3':
            payInstalment(g);
            break;
        case U'4':
            payOff(g);
            break;
        default:
            accountOverview(g);
            break;
    }
}

}  // namespace tovalind
