// How much the bank lends a player.
#pragma once

#include "state/game_state.h"

namespace tovalind {

// The total the bank will lend the player, debt already owed included.
float bankLendingLimit(const GameState& s, int p);

struct BankLoanTerms {
    float limit;      // as told at the counter: never less than what is owed already
    float available;  // what may be borrowed now
    float fee;        // decided by what is available, not by what is borrowed
};

BankLoanTerms bankLoanTerms(const GameState& s, int p);

}  // namespace tovalind
