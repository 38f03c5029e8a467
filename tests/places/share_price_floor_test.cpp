#include <gtest/gtest.h>

#include "places/burglary.h"
#include "places/clock_starts.h"
#include "places/insurance_company.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::startAt;

// The insurer's shares fall at a burglary and at a cancellation, but never below 1.
TEST(InsurerSharePrice, NeverFallsBelowOne) {
    HeadlessGame burgled;
    burgled.newGame(1);
    burgled.state().burglaryCount[1] = 1;
    burgled.state().sharePrice[5] = 1;  // 0.97 of it would be 0
    burgled.run(burglaryEvent);
    EXPECT_EQ(burgled.state().sharePrice[5], 1.0f);

    for (int start = 0; start < 10; ++start) {
        HeadlessGame t(startAt(start) + "type j\n");
        t.newGame(1);
        t.state().insurancePremium[1] = 800;
        t.state().sharePrice[5] = 1;  // a cancellation takes 1 to 7
        t.run(visitInsuranceCompany);
        EXPECT_EQ(t.state().insurancePremium[1], 0.0f);
        EXPECT_EQ(t.state().sharePrice[5], 1.0f);
    }
}

}  // namespace
}  // namespace tovalind
