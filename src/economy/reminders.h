// The finance company's letters to a player who has not paid.
#pragma once

#include "state/game.h"

namespace tovalind {

// Which of the letters the current player, who owes a loan due this month, is due: 0 for none.
int reminderDue(const GameState& s, int p);
// The letter the current player is due at this poll: 1 first reminder, 2 second reminder,
// 3 collection, 0 none. The test of the loan is inline: the menu asks at every poll, and nearly
// always nothing is owed this month.
inline int dueReminder(const GameState& s) {
    const int p = s.current();
    if (s.financeLoanSum[p] <= 0.0f || s.financeDueMonth[p] != s.month) return 0;
    return reminderDue(s, p);
}
// Writes letter k to the current player and books its fee, or hands the debt to the bank.
void sendReminder(Game& g, int k);

}  // namespace tovalind
