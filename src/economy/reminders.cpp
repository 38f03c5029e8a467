/*
 * Decides when a player behind with the finance company gets a letter, and carries it out.
 * reminderDue matches phase, action count and reminder level against kLetters; sendReminder draws
 * the sheet, and the letter's own function prints the text and books the cost. Each of the two
 * reminders sets the level the next letter asks for, so they go out in order.
 */
#include "economy/reminders.h"

#include <cmath>

#include "economy/finance.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

// The row {11, 2, 1} means phase 11, actionCount above 2 and level 1. Row 0 is a filler, so that k
// is the index.
struct LetterRule {
    float phase;
    float actionsAbove;
    float reminderLevel;
};

// Letter k goes out in its phase of the due month, once the turn has seen a few actions.
constexpr LetterRule kLetters[] = {{0, 0, 0}, {5, 2, 0}, {11, 2, 1}, {16, 1, 2}};

void firstReminder(Game& g, int p) {
    GameState& s = g.s;
    printAt(g.m, 5, 3, "Første rykker-brev."_codes);
    printAt(g.m, 7, 3, "Ved en gennemgang i vort bogholderi har vi konstateret,"_codes);
    printAt(g.m, 8, 3, "at De mangler at indbetale sidste afdrag til os. Beløbet"_codes);
    printAt(g.m, 9, 3, "udgør kr. "_codes, plainChars(s.financeInstalment[p]));
    printAt(g.m, 10, 3, "Restgælden er pålagt et rykkergebyr på 1 % af lånesummen."_codes);
    s.financeDebt[p] += std::floor(s.financeLoanSum[p] / 100.0f);
    // The menu polls again in the same phase; the new level keeps this letter from being sent and
    // charged twice.
    s.reminderLevel[p] = 1.0f;
}

void secondReminder(Game& g, int p) {
    GameState& s = g.s;
    printAt(g.m, 5, 3, "Andet rykker-brev."_codes);
    printAt(g.m, 7, 3, "Da De stadig ikke har indbetalt det skyldige beløb,"_codes);
    printAt(g.m, 8, 3, "gør vi opmærksom på, at sagen overgives til incasso"_codes);
    printAt(g.m, 9, 3, "i løbet af 14 dage."_codes);
    printAt(g.m, 11, 3, "Restgælden er pålagt et rykkergebyr på 5 % af lånesummen."_codes);
    // Rounded down once, at the end: a loan sum of 2550 gives 25.5, then 127.5, and adds 127.
    s.financeDebt[p] += std::floor(s.financeLoanSum[p] / 100.0f * 5.0f);
    s.reminderLevel[p] = 2.0f;
}

void collection(Game& g, int p) {
    GameState& s = g.s;
    printAt(g.m, 5, 3, "Sagen er nu overgivet til incasso p.g.a. manglende"_codes);
    printAt(g.m, 6, 3, "indbetaling. Der vil nu blive gjort udlæg i"_codes);
    printAt(g.m, 7, 3, "eventuelle aktiver, eller pengene lånes i banken."_codes);
    g.m.pause(2.0);
    printAt(g.m, 10, 3, "Da du ikke har overholdt låneaftalen, opsiger vi hermed"_codes);
    printAt(g.m, 11, 3, "lånet. Et lån på restgælden + 5 % er optaget i din bank."_codes);
    // The debt must be read before the account is closed. The balance may go below zero here: a
    // debt of 1000 takes off 1050.
    s.bankBalance[p] -= 1.05f * s.financeDebt[p];
    closeFinanceAccount(s, p);
}

}  // namespace

int reminderDue(const GameState& s, int p) {
    for (int k = 1; k <= 3; ++k) {
        const LetterRule& rule = kLetters[k];
        if (s.phase == rule.phase && s.actionCount > rule.actionsAbove &&
            s.reminderLevel[p] == rule.reminderLevel) {
            return k;
        }
    }
    return 0;
}

void sendReminder(Game& g, int k) {
    const int p = g.player();
    drawScreenFrame(g.m);
    printAt(g.m, 3, 3, "Til:"_codes, g.s.playerName[p]);
    printAt(g.m, 3, 60, "Fra:Dan-Finans Aps."_codes);
    switch (k) {
        case 1:
            firstReminder(g, p);
            break;
        case 2:
            secondReminder(g, p);
            break;
        case 3:
            collection(g, p);
            break;
        default:
            break;
    }
}

}  // namespace tovalind
