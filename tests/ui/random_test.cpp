/*
 * Pins the random generator to its fixed opening draws and to the way reseeding turns a timer
 * value into the generator's state.
 */
#include "ui/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovalind {
namespace {

TEST(Random, FixedStartSequence) {
    Random r;
    EXPECT_FLOAT_EQ(r.next(), 0.7055475f);
    EXPECT_FLOAT_EQ(r.next(), 0.5334240f);
    EXPECT_FLOAT_EQ(r.next(), 0.5795186f);
}

TEST(Random, ReseedsWithinOneTickRepeatTheDraws) {
    Random a;
    Random b;
    a.reseed(43200.0f);
    const float first = a.next();
    a.reseed(43200.0f);
    EXPECT_EQ(a.next(), first);
    b.reseed(43200.055f);
    EXPECT_NE(b.next(), first);
}

TEST(Random, ReseedUsesTimersBitPattern) {
    Random r;
    r.reseed(1.0f);  // 0x3F800000
    const std::uint32_t bits = 0x3F800000u;
    // The low 24 bits, 0x800000, xor the shifted 0x3F8000 give 0xBF8000, so the float's top byte
    // counts through the shift.
    EXPECT_EQ(r.state(), (bits ^ (bits >> 8)) & 0xFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const float x = r.next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}

}  // namespace
}  // namespace tovalind
