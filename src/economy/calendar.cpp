/*
 * Advances the game's calendar by one phase for each call of calendarStep, going through sixteen
 * phases and then starting over. The first closes the old month and the second opens the next; the
 * rest take rent, expenses and interest and mix in chance moves of shares, gold, jobs and debts.
 * The phases change the shared GameState directly and keep s.day moving. Their order counts:
 * newMonth stores previousMonth, which rent and behaviour later hand to applyMonthTable.
 */
#include "economy/calendar.h"

#include <array>
#include <cmath>
#include <string>

#include "economy/month_table.h"
#include "economy/share_price.h"
#include "shell/bookkeeping.h"
#include "shell/end_of_game.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/sound.h"

namespace tovalind {
namespace {

constexpr float kPhasesPerMonth = 16.0f;
constexpr int kKanal2 = 7;
constexpr float kDecember = 12.0f;
// How the four auction items drift each month: the car and the boat lose, the art gains.
constexpr std::array<float, kItems + 1> kItemDrift = {0.0f, 0.94f, 1.08f, 1.15f, 0.97f};

void message(Game& g, const std::string& text) {
    printAt(g.m, 21, 3, text);
}

void siren(Game& g) {
    sirenSweep(g.m, g.s.sirenOn);
}

std::string thisMonth(const GameState& s) {
    return std::string(monthName(s.month));
}

// Takes the player as an argument because the one sacked need not be the current one. The place is
// freed before s.job is overwritten, and a player already without work frees none.
void loseJob(GameState& s, int p) {
    const int j = static_cast<int>(s.job[p]);
    if (j >= 1 && j < kUnemployed) s.jobTaken[static_cast<std::size_t>(j)] = 0.0f;
    s.job[p] = kUnemployed;
    s.monthlySalary[p] = 0.0f;
}

bool isAuctionMonth(float month) {
    const int m = static_cast<int>(month);
    return m == 3 || m == 5 || m == 8 || m == 10;
}

void monthCloses(Game& g) {
    GameState& s = g.s;
    s.day = 30.0f;
    message(g, "Nu er " + thisMonth(s) + " snart slut !");
    siren(g);
    for (int p = 1; p <= kMaxPlayers; ++p) {
        for (int k = 1; k <= kItems; ++k) {
            // Rounded down each month: an item 1 worth 10001 drops to 9400, and a value of zero is
            // left out. Entry 0 of the drift table is not used, as items count from 1.
            if (s.itemValue[p][k] > 0.0f) s.itemValue[p][k] = std::floor(kItemDrift[k] * s.itemValue[p][k]);
        }
    }
}

void newMonth(Game& g) {
    GameState& s = g.s;
    s.previousMonth = s.month;
    s.month += 1.0f;
    s.day = 1.0f;
    if (s.month > kDecember) {
        // The wrap comes first, so endOfYear runs with the month at 1 and previousMonth at 12.
        s.month = 1.0f;
        endOfYear(g);
    }
    message(g, "Løn for " + thisMonth(s) + " er indsat på jeres bankkonti");
    for (int p = 1; p <= s.players(); ++p) {
        const float salary = s.monthlySalary[p];
        if (salary <= 0.0f) continue;
        const float tax = kTowns.at(static_cast<std::size_t>(s.homeTown[p])).taxPercent;
        // An allowance above the salary makes the tax negative: the net pay beats the gross.
        const float net = std::floor(salary - tax * (salary - s.taxAllowance[p]) / 100.0f);
        // With a salary of 10000, an allowance of 2000 and 50 percent tax, 4000 goes in tax and
        // 6000 is booked. A net of zero or less is not booked.
        if (net > 0.0f) s.bankBalance[p] += net;
    }
    siren(g);
    s.newspaperFresh = 1.0f;
}

void rent(Game& g) {
    GameState& s = g.s;
    // Uses the month that newMonth put aside, not the one whose rent is announced.
    applyMonthTable(g, s.previousMonth);
    s.day = 3.0f;
    message(g, "Husleje for " + thisMonth(s) + " er hævet på jeres bankkonti");
    for (int p = 1; p <= s.players(); ++p) {
        s.bankBalance[p] -= s.rent[p];
        // A third of the housing payment pays off the mortgage.
        if (s.mortgage[p] > 0.0f) s.mortgage[p] = std::floor(s.mortgage[p] - s.rent[p] / 3.0f);
    }
    siren(g);
}

void randomShareMove(Game& g) {
    GameState& s = g.s;
    s.day += 1.0f;
    const int c = 1 + static_cast<int>(g.draw(10.0f));
    g.m.pause(1.0);
    float n = g.draw(20.0f) - 10.0f;
    // A move of zero would leave nothing to announce, so it becomes a rise of 10.
    if (n == 0.0f) n = 10.0f;
    siren(g);
    const std::string company(kCompanyTable[static_cast<std::size_t>(c)].name);
    if (n < 0.0f) {
        message(g, "Aktier i " + company + " er faldet med" + plainNumber(-n) + " %");
    } else {
        message(g, "Aktier i " + company + " er steget med" + plainNumber(n) + " %");
    }
    // The move is added to the price in points: a draw of 4 gives n = -6, so 150 is set to 144.
    setSharePrice(s, c, s.sharePrice[c] + n);
}

void expenses(Game& g) {
    GameState& s = g.s;
    s.day = 6.0f;
    message(g, "Udgifter for " + thisMonth(s) + " er hævet på jeres bankkonti");
    for (int p = 1; p <= s.players(); ++p) s.bankBalance[p] -= s.monthlyExpenses[p];
    sweepNegativeCash(s);
    siren(g);
}

void depositInterest(Game& g) {
    GameState& s = g.s;
    s.day = 8.0f + g.draw(2.0f);
    message(g, "Alt indestående i banken forrentes med 1 %");
    for (int p = 1; p <= s.players(); ++p) {
        // Only credit earns interest, in whole kroner: 250 earns 2 and 99 earns nothing.
        if (s.bankBalance[p] > 0.0f) s.bankBalance[p] += std::floor(0.01f * s.bankBalance[p]);
    }
    siren(g);
}

void debtInterest(Game& g) {
    GameState& s = g.s;
    s.day = 10.0f + g.draw(2.0f);
    message(g, "Der tilskrives 2 % rente på alle bank-lån nu");
    for (int p = 1; p <= s.players(); ++p) {
        // The floor of a debt's interest lies away from zero: every debt grows by a krone at least.
        if (s.bankBalance[p] < 0.0f) s.bankBalance[p] += std::floor(0.02f * s.bankBalance[p]);
    }
    siren(g);
    // The auction flag goes up only in months 3, 5, 8 and 10, once the interest is settled.
    if (isAuctionMonth(s.month)) s.groupAuctionState = 1.0f;
}

void debtBetweenPlayers(Game& g) {
    GameState& s = g.s;
    s.day += 2.0f;
    // A lone player must leave here: the loop below looks for somebody else and would never end.
    if (s.players() < 2) return;
    int d = 0;
    do {
        d = 1 + static_cast<int>(g.draw(s.playerCount));
    } while (d == s.current());
    float a = 100.0f * (1.0f + g.draw(10.0f));
    // A debtor who cannot pay the whole sum pays about 64 percent of the cash: 800 asked of 300
    // becomes 192.
    if (a > s.cash[d]) a = std::floor(0.6421f * s.cash[d]);
    // Too small a sum is replaced by 1000, even when the debtor lacks it: cash of 5 ends at -995.
    if (a < 10.0f) a = 1000.0f;
    message(g, s.playerName[d] + " skylder dig kr. " + plainNumber(a) + " som du har fået kontant");
    s.cash[d] -= a;
    s.cash[s.current()] += a;
    siren(g);
}

void behaviour(Game& g) {
    GameState& s = g.s;
    s.day += 1.0f;
    float b = 1000.0f * (1.0f + g.draw(3.0f));
    applyMonthTable(g, s.previousMonth);
    if (g.rnd() > 0.5f) {
        siren(g);
        message(g, "Alle spillere får kontant kr." + plainNumber(b) + " for god opførsel");
        for (int p = 1; p <= s.players(); ++p) s.cash[p] += b;
    } else {
        b = std::floor(b / 2.0f);
        siren(g);
        message(g, "Alle spillere betaler kr." + plainNumber(b) + " for dårlig opførsel");
        for (int p = 1; p <= s.players(); ++p) s.cash[p] -= b;
        // Comes after all have paid, since the fine can push cash below zero.
        sweepNegativeCash(s);
    }
}

void propertyValues(Game& g) {
    GameState& s = g.s;
    s.day += 3.0f;
    siren(g);
    message(g, "Alle ejendomsværdier stiger med 2 %");
    for (int p = 1; p <= s.players(); ++p) s.propertyValue[p] = std::floor(1.02f * s.propertyValue[p]);
    recomputeBudget(g);
}

void jobsAndWages(Game& g) {
    GameState& s = g.s;
    s.day += 2.0f;
    // The draw is made with one player too, so the next one is the same either way.
    const bool hardTimes = g.rnd() > 0.7f;
    if (s.players() >= 2 && hardTimes) {
        message(g, "Det går meget dårligt. Nogle er måske fyret uden løn !");
        // A draw of 4, or of a slot nobody plays, fires nobody.
        const int r = 1 + static_cast<int>(g.draw(4.0f));
        if (r <= s.players()) loseJob(s, r);
        recomputeBudget(g);
        siren(g);
        return;
    }
    // At 0.4 or less nothing more happens, though the day has moved. The draw is a new one, taken
    // only when the hard times did not strike.
    if (g.rnd() <= 0.4f) return;
    const int p = s.current();
    // The current player's job decides: holding one costs it, and being out of work brings a 5
    // percent rise to all, where a salary of zero stays zero.
    if (s.job[p] < kUnemployed) {
        message(g, "Du er fyret på grund af samarbejds-problemer !!");
        loseJob(s, p);
    } else {
        message(g, "Oversenskomstforhandligerne giver alle 5 % mere i løn");
        for (int q = 1; q <= s.players(); ++q) s.monthlySalary[q] = std::floor(1.05f * s.monthlySalary[q]);
    }
    recomputeBudget(g);
    siren(g);
}

void goldMove(Game& g) {
    GameState& s = g.s;
    s.day += 3.0f;
    siren(g);
    // Two statements: the first draw is the rise, whatever order the compiler would pick.
    const float rise = g.draw(50.0f);
    float change = rise - g.draw(50.0f);
    // Equal draws would mean no change, so the price falls by 10 instead; a rise of 20 against 35
    // makes -15.
    if (change == 0.0f) change = -10.0f;
    s.goldPrice += change;
    if (change < 0.0f) {
        message(g, "NB. Guldpriserne er faldet med " + plainNumber(-change) + "kr.");
    } else {
        message(g, "NB. Guldpriserne er steget med " + plainNumber(change) + "kr.");
    }
}

void kanal2OrInstalments(Game& g) {
    GameState& s = g.s;
    s.day += 2.0f;
    siren(g);
    if (s.month == kDecember) {
        const float price = s.sharePrice[kKanal2];
        // The price swings about 50: 40 goes up to 61 and 100 comes down to 64.
        setSharePrice(s, kKanal2, price < 50.0f ? std::floor(1.543f * price) : std::floor(price / 1.543f));
        message(g, "NB. Kursen i Kanal 2 er nu" + plainNumber(s.sharePrice[kKanal2]));
        return;
    }
    const int p = s.current();
    // When this fits, the current player pays 10000 alone and the general instalments below are
    // skipped for everyone this month.
    if (s.cash[p] > 10000.0f && s.bankBalance[p] < -20000.0f) {
        message(g, "Du har betalt kr. 10000 af på din bank-gæld");
        s.cash[p] -= 10000.0f;
        s.bankBalance[p] += 10000.0f;
        return;
    }
    message(g, "Alle spillere har indbetalt afdrag på eventuel bank-gæld");
    for (int q = 1; q <= s.players(); ++q) {
        if (s.cash[q] > 7000.0f && s.bankBalance[q] < -10000.0f) {
            // The bank must be credited first, as the next line halves the cash it is worked out
            // from: of 8000, 4000 is paid and 4000 kept.
            s.bankBalance[q] += std::floor(s.cash[q] / 2.0f);
            s.cash[q] = std::floor(s.cash[q] / 2.0f);
        }
    }
}

void monthsLastStep(Game& g) {
    GameState& s = g.s;
    // Only lifts the day: a month that has run to 29 or beyond keeps its day.
    if (s.day < 29.0f) s.day = 29.0f;
    const int m = static_cast<int>(s.month);
    if (m != 4 && m != 7) return;
    siren(g);
    message(g, "Meddelelse fra Hånd-i-Lomme. Alle forsikringer er opsagt !!");
    // Clears every slot up to kMaxPlayers, seats without a player included, in months 4 and 7.
    for (int p = 1; p <= kMaxPlayers; ++p) s.insurancePremium[p] = 0.0f;
    recomputeBudget(g);
}

void runPhase(Game& g, int phase) {
    switch (phase) {
        case 1:
            monthCloses(g);
            break;
        case 2:
            newMonth(g);
            break;
        case 3:
            rent(g);
            break;
        case 4:
        case 12:
            randomShareMove(g);
            break;
        case 5:
            expenses(g);
            break;
        case 6:
            depositInterest(g);
            break;
        case 7:
            debtInterest(g);
            break;
        case 8:
        case 14:
            debtBetweenPlayers(g);
            break;
        case 9:
            behaviour(g);
            break;
        case 10:
            propertyValues(g);
            break;
        case 11:
            jobsAndWages(g);
            break;
        case 13:
            goldMove(g);
            break;
        case 15:
            kanal2OrInstalments(g);
            break;
        case 16:
            monthsLastStep(g);
            break;
        default:
            break;
    }
}

}  // namespace

void calendarStep(Game& g) {
    GameState& s = g.s;
    Screen& screen = g.m.screen();
    screen.setColour(30, 1);  // blinking yellow
    screen.setBorder(1);
    // Counting comes before the phase runs: from 16 it goes to 17 and back to 1.
    s.phase += 1.0f;
    if (s.phase > kPhasesPerMonth) s.phase = 1.0f;
    runPhase(g, static_cast<int>(s.phase));
    // Puts the steady colour back after the phase has written its message in the blinking one.
    screen.setColour(15, 1);
    screen.setBorder(1);
}

}  // namespace tovalind
