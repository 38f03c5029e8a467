#include "economy/lending_limit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tovalind {
namespace {

struct LimitCase {
    const char* name;
    float month = 3;
    float salary = 10000;
    float cash = 0;
    float balance = 0;
    float property = 0;
    float mortgage = 0;
    float financeDebt = 0;
    float goldGrams = 0;
    float holding = 0;  // of company 1, priced at 150
    float limit;
    float available;
    float fee;
};

const LimitCase kCases[] = {
    {.name = "floor in February", .month = 2, .limit = 2500, .available = 2500, .fee = 0},
    {.name = "May bonus after the floor", .month = 5, .limit = 8500, .available = 8500, .fee = 800},
    {.name = "every asset counts",
     .cash = 1000,        // 250
     .balance = 2000,     // 2600
     .property = 100000,  // 0.8 x 40000
     .mortgage = 60000,
     .financeDebt = 3000,  // deducted
     .goldGrams = 10,      // 0.55 x 10000
     .holding = 10000,     // 0.35 x 15000
     .limit = 42600,
     .available = 42600,
     .fee = 800},
    {.name = "salary 28000 doubles before the floor",
     .salary = 28000,
     .cash = 6000,
     .limit = 3000,
     .available = 3000,
     .fee = 0},
    {.name = "salary 14000 is not scaled",
     .salary = 14000,
     .cash = 40000,
     .limit = 10000,
     .available = 10000,
     .fee = 800},
    {.name = "cap before the December bonus",
     .month = 12,
     .salary = 28000,
     .property = 200000,
     .limit = 214400,
     .available = 214400,
     .fee = 800},
    {.name = "debt deducted", .cash = 24000, .balance = -1000, .limit = 5000, .available = 4000, .fee = 0},
    {.name = "debt larger than the limit", .balance = -5000, .limit = 5000, .available = 0, .fee = 0},
    {.name = "debt equal to the May limit",
     .month = 5,
     .balance = -8500,
     .limit = 8500,
     .available = 0,
     .fee = 0},
};

class LendingLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LendingLimit, LimitAvailableAndFee) {
    const LimitCase& c = GetParam();
    GameState s;
    s.month = c.month;
    s.goldPrice = 1000;
    s.sharePrice[1] = 150;
    s.monthlySalary[1] = c.salary;
    s.cash[1] = c.cash;
    s.bankBalance[1] = c.balance;
    s.propertyValue[1] = c.property;
    s.mortgage[1] = c.mortgage;
    s.financeDebt[1] = c.financeDebt;
    s.goldGrams[1] = c.goldGrams;
    s.shareHolding[1][1] = c.holding;
    const BankLoanTerms terms = bankLoanTerms(s, 1);
    EXPECT_EQ(terms.limit, c.limit);
    EXPECT_EQ(terms.available, c.available);
    EXPECT_EQ(terms.fee, c.fee);
}

INSTANTIATE_TEST_SUITE_P(Cases, LendingLimit, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

}  // namespace
}  // namespace tovalind
