/*
 * Handles one visit to the bank, in which the player can deposit, withdraw or borrow once before
 * the turn ends. visitBank shows the menu and passes the choice on; deposit and withdrawal share
 * moveMoney, with the two purses swapped, and takeLoan first goes through the bank's refusals and
 * then its terms. There is no separate loan account here: a debt is a bank balance below zero, and
 * borrowing pushes the balance down while the cash grows.
 */
#include "economy/bank.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "economy/counter.h"
#include "economy/lending_limit.h"
#include "shell/menus.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"
#include "ui/sound.h"

namespace tovalind {
namespace {

void click(Game& g) {
    menuClick(g.m, g.s.clickFreq, g.s.clickTicks);
}

void greet(Game& g) {
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Kære "_codes, g.s.playerName[g.player()]);
}

void printLines(Game& g, std::initializer_list<PlacedCodes> lines) {
    for (const PlacedCodes& line : lines) printAt(g.m, line.row, line.column, line.codes);
}

constexpr PlacedText kBankMenuTexts[] = {
    {5, 3, "Velkommen i Tovalindbanken"},
    {10, 25, "1. Indsætte penge"},
    {11, 25, "2. Hæve penge"},
    {12, 25, "3. Låne penge"},
    {16, 25, "9. Ud af banken igen"},
};

void drawBankMenu(Game& g) {
    greet(g);
    // Stamped after the greeting, as the texts were printed after it.
    static const Stamp texts(printTexts<kBankMenuTexts>);
    // The stamp is static, so it is built on the first visit and only drawn on later ones.
    texts.drawOn(g.m.screen());
}

void balanceHeadings(Game& g, int row) {
    printLines(g, {{row, 20, "Kontant-beholdning"_codes},
                   {row, 40, "Bank-beholdning"_codes},
                   {row + 1, 20, "------------------"_codes},
                   {row + 1, 40, "---------------"_codes}});
}

void balances(Game& g, int row, int cashColumn) {
    const int p = g.player();
    Screen& screen = g.m.screen();
    printMaskAt(screen, row, cashColumn, g.s.cash[p], 8);
    screen.printLine();
    printMaskAt(screen, row, 44, g.s.bankBalance[p], 8);
    screen.printLine();
}

// Deposit and withdrawal move whole kroner from one purse to the other; false when there is
// nothing to move, and the player stays at the menu.
bool moveMoney(Game& g, float& from, float& to, ScreenCodes prompt) {
    // Less than a whole krone cannot be moved, and a balance below zero fails too, so a withdrawal
    // cannot add to a debt.
    if (from < 1.0f) {
        click(g);
        return false;
    }
    greet(g);
    balanceHeadings(g, 6);
    balances(g, 8, 25);
    float amount = 0.0f;
    for (;;) {
        // Rounding down comes before the check: 99.9 becomes 99, and -0.5 becomes -1 and is asked
        // again.
        amount = std::floor(askNumberAt(g.m, 19, 10, prompt));
        // Zero is accepted, moves nothing and still uses up the visit.
        if (amount <= from && amount >= 0.0f) break;
        click(g);
    }
    from -= amount;
    to += amount;
    printAt(g.m, 9, 3, "Ny saldo:"_codes);
    balances(g, 9, 25);
    return true;
}

// The loan counter's refusals, in the order the bank asks; true when one was given.
bool refusedBeforeOffer(Game& g) {
    const GameState& s = g.s;
    const int p = g.player();
    // The first reason that fits is the only one shown, so the order of these checks decides what
    // the player is told.
    if (s.month == 1.0f) {
        printLines(g, {{5, 3, "På grund af ombygning er udlånsafdelingen lukket"_codes},
                       {6, 3, "i hele januar måned."_codes}});
        return true;
    }
    if (s.job[p] == 21.0f) {
        printLines(g, {{5, 3, "Se. Landet ligger sådan, at det er for risikabelt"_codes},
                       {6, 3, "at låne dig penge - hvordan vil du kunne betale"_codes},
                       {7, 3, "det tilbage, når du er arbejdsløs."_codes},
                       {9, 3, "Når du har et job kan vi snakke sammen igen, min ven"_codes}});
        return true;
    }
    if (s.bankBalance[p] > 20000.0f) {
        printLines(g, {{5, 3, "Tag nu hellere at hæve nogle af de penge, du har "_codes},
                       {6, 3, "stående på kontoen først."_codes}});
        return true;
    }
    if (s.month == 2.0f && s.bankBalance[p] < -10000.0f) {
        printLines(g, {{5, 3, "Vi mener allerede, at du skylder for meget væk her i "_codes},
                       {6, 3, "starten på året. Derfor kan vi ikke tilbyde dig lån"_codes}});
        return true;
    }
    // The allowed debt grows by 25000 a month, so in March this refuses a low salary only with
    // more than 75000 owed.
    if (s.monthlySalary[p] < 20000.0f && s.bankBalance[p] < -25000.0f * s.month) {
        printLines(g, {{5, 3, "Lige i øjeblikket kan vi ikke tilbyde dig lån, men"_codes},
                       {6, 3, "fra næste måned skulle der være chancer."_codes}});
        return true;
    }
    return false;
}

void takeLoan(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    greet(g);
    // The refusal text is already on screen; visitBank then waits for a key and ends the visit.
    if (refusedBeforeOffer(g)) return;
    const BankLoanTerms terms = bankLoanTerms(s, p);
    printAt(g.m, 5, 3, "I din økonomiske situation vil vi alt i alt låne dig kr."_codes,
            plainChars(terms.limit));
    if (s.bankBalance[p] < 0.0f) {
        if (terms.available <= 0.0f) {
            printAt(g.m, 6, 3, "Som det ser ud nu kan du ikke låne mere"_codes);
            return;
        }
        printAt(g.m, 6, 3, "Det vil sige yderligere kr. "_codes, plainChars(terms.available));
    } else {
        printAt(g.m, 6, 3, "Det er fordi du ikke skylder noget i forvejen"_codes);
    }
    if (terms.fee > 0.0f) printAt(g.m, 7, 3, "Banken skal have kr. 800 i gebyr"_codes);
    float amount = 0.0f;
    for (;;) {
        amount = askNumberAt(g.m, 13, 3, "Hvor meget havde du tænkt dig at låne "_codes);
        // With 12000 available, 12001 is asked again, and 0 passes as a way to say no.
        if (amount >= 0.0f && amount <= terms.available) break;
        click(g);
    }
    // Leaving here keeps the fee from being charged when nothing is borrowed.
    if (amount == 0.0f) return;
    g.m.pause(2.0);
    printAt(g.m, 16, 3, "Lånet er nu i orden"_codes);
    // Loan and fee both come off the balance, but only the loan reaches the cash: 5000 with a fee
    // of 800 turns -1000 into -6800.
    s.bankBalance[p] = s.bankBalance[p] - amount - terms.fee;
    s.cash[p] += amount;
    balanceHeadings(g, 18);
    balances(g, 20, 25);
}

}  // namespace

void visitBank(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    drawBankMenu(g);
    for (;;) {
        switch (waitForMenuDigit(g, "1239")) {
            case U'1':
                // moveMoney returns false before drawing anything, so the menu is still on the
                // screen for another choice.
                if (!moveMoney(g, s.cash[p], s.bankBalance[p],
                               "Hvor meget vil du indsætte på bank-kontoen "_codes)) {
                    continue;
                }
                break;
            case U'2':
                if (!moveMoney(g, s.bankBalance[p], s.cash[p],
                               "Hvor meget vil du hæve på bank-kontoen "_codes))
                    continue;
                break;
            case U'3':
                takeLoan(g);
                break;
            default:
                return;
        }
        // Reached after a transaction, a refusal or a loan of zero, so the player can read the
        // page; choice 9 returns without waiting.
        waitEnterSpace(g.m);
        return;
    }
}

}  // namespace tovalind
