/*
 * Sets the bank's lending limit from what a player owns, owes and earns, and derives from it what
 * can be borrowed now and the fee, without changing the game state.
 */
#include "economy/lending_limit.h"

#include <cmath>

namespace tovalind {
namespace {

float shareValue(const GameState& s, int p) {
    float value = 0.0f;
    for (int k = 1; k <= kCompanies; ++k) value += holdingValue(s.sharePrice[k], s.shareHolding[p][k]);
    return value;
}

}  // namespace

float bankLendingLimit(const GameState& s, int p) {
    float limit = 0.25f * s.cash[p] + 0.35f * shareValue(s, p) + 0.55f * s.goldPrice * s.goldGrams[p];
    limit += 0.8f * (s.propertyValue[p] - s.mortgage[p]);
    limit -= s.financeDebt[p];
    if (s.bankBalance[p] > 0.0f) {
        limit += 1.3f * s.bankBalance[p];
    } else if (s.bankBalance[p] < 0.0f) {
        limit += s.bankBalance[p];
    }
    // A good salary carries a bigger loan.
    if (s.monthlySalary[p] > 14000.0f) limit = s.monthlySalary[p] * limit / 14000.0f;
    limit = std::floor(limit);
    // The bounds come before the late addition, so the limit can pass 200000: month 12 adds 14400.
    // Month 5 adds 6000, month 4 nothing.
    if (limit < 2500.0f) limit = 2500.0f;
    if (limit > 200000.0f) limit = 200000.0f;
    // The bank loosens up as the year goes on.
    if (s.month > 4.0f) limit += 1200.0f * s.month;
    return limit;
}

BankLoanTerms bankLoanTerms(const GameState& s, int p) {
    BankLoanTerms terms{};
    terms.limit = bankLendingLimit(s, p);
    const float balance = s.bankBalance[p];
    // Owing 9000 against a limit of 2500 raises the limit to 9000 and leaves 0 available.
    if (-balance > terms.limit) terms.limit = -balance;
    terms.available = balance < 0.0f ? terms.limit + balance : terms.limit;
    terms.fee = terms.available > 5000.0f ? 800.0f : 0.0f;
    return terms;
}

}  // namespace tovalind
