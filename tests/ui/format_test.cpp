#include "ui/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace tovalind {
namespace {

TEST(NumberFormat, PlainNumbersAsTheOldMachinePrinted) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {25.0f, " 25 "},
        {-25.0f, "-25 "},
        {0.0f, " 0 "},
        {0.5f, " .5 "},
        {-0.5f, "-.5 "},
        {1.25f, " 1.25 "},
        {0.01f, " .01 "},
        {0.001f, " 1E-03 "},
        {9999999.0f, " 9999999 "},
        {10000000.0f, " 1E+07 "},
        {12345678.0f, " 1.234568E+07 "},
        {1234567.5f, " 1234568 "},
        {100.0f, " 100 "},
        {-1200.0f, "-1200 "},
    };
    for (const Case& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
    EXPECT_EQ(numberText(1200.0f), " 1200");
}

TEST(NumberFormat, MasksRoundHalvesAwayFromZeroAndRightAlign) {
    EXPECT_EQ(maskNumber(2.5f, 4), "   3");
    EXPECT_EQ(maskNumber(-2.5f, 4), "  -3");
    EXPECT_EQ(maskNumber(1234.4f, 8), "    1234");
    EXPECT_EQ(maskNumber(-99.0f, 3), "-99");
    EXPECT_EQ(maskNumber(1000.0f, 3), "%1000");
    EXPECT_EQ(maskNumber(0.2f, 2), " 0");
    EXPECT_EQ(maskNumber(-0.2f, 2), " 0");
    // What cannot be rounded shows "%" and its text, unpadded.
    EXPECT_EQ(maskNumber(std::numeric_limits<float>::quiet_NaN(), 8), "%NaN");
    EXPECT_EQ(maskNumber(std::numeric_limits<float>::infinity(), 8), "%Inf");
    EXPECT_EQ(maskNumber(-std::numeric_limits<float>::infinity(), 8), "%-Inf");
    EXPECT_EQ(maskNumber(-0x1p100f, 8), "%-1267650600228229401496703205376");
    // Fields wider than a mask is built in place.
    EXPECT_EQ(maskNumber(1234.0f, 60), std::string(56, ' ') + "1234");
    EXPECT_EQ(std::string_view(maskChars(-12.5f, 6)), "   -13");
}

// A short mask is made from all eight digits at once and must read as the mask maskChars makes:
// at the halves either way, with as many digits as the field holds, a minus taking a place, and
// where it is wider than the field, when it is not made at all.
TEST(NumberFormat, AShortMaskReadsAsTheMaskItStandsFor) {
    const float values[] = {0.0f,        -0.0f,       0.49999997f, 0.5f,         -0.5f,       -0.49999997f,
                            1.5f,        2.5f,        -2.5f,       9.0f,         10.0f,       -9.0f,
                            99.0f,       100.0f,      1234.4f,     -1234.5f,     8388607.5f,  9999999.0f,
                            -9999999.0f, 10000000.0f, 12345678.0f, -12345678.0f, 99999992.0f, -99999992.0f,
                            1e8f,        -1e8f,       4e15f,       0x1p-149f};
    for (const float value : values) {
        for (int width = 1; width <= 8; ++width) {
            const std::string mask(maskChars(value, width).view());
            const bool fits =
                mask.size() == static_cast<std::size_t>(width) && mask[0] != '%' && std::fabs(value) < 1e8f;
            std::uint64_t chars = 0;
            ASSERT_EQ(shortMask(value, width, chars), fits) << value << " in " << width;
            if (!fits) continue;
            std::string made;
            for (int k = 0; k < width; ++k) made += static_cast<char>(chars >> (8 * k) & 0xFF);
            EXPECT_EQ(made, mask) << value << " in " << width;
        }
    }
    std::uint64_t chars = 0;
    for (const float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(shortMask(odd, 8, chars));
    EXPECT_FALSE(shortMask(1.0f, 0, chars));
    EXPECT_FALSE(shortMask(1.0f, 9, chars));
}

// The same for a plain number, made where it is whole and has at most six digits.
TEST(NumberFormat, AShortPlainNumberReadsAsItsText) {
    const float values[] = {0.0f,       -0.0f,     1.0f,  -1.0f,     7.0f,      25.0f,
                            -1200.0f,   0.5f,      -0.5f, 1.25f,     999999.0f, -999999.0f,
                            1000000.0f, 999999.5f, 31.0f, 123456.0f, 1e-30f,    -4e15f};
    for (const float value : values) {
        const std::string text = plainNumber(value);
        const bool fits = value == std::floor(value) && std::fabs(value) < 1e6f;
        std::uint64_t chars = 0;
        std::size_t size = 0;
        ASSERT_EQ(shortPlain(value, chars, size), fits) << value;
        if (!fits) continue;
        std::string made;
        for (std::size_t k = 0; k < size; ++k) made += static_cast<char>(chars >> (8 * k) & 0xFF);
        EXPECT_EQ(made, text) << value;
    }
    std::uint64_t chars = 0;
    std::size_t size = 0;
    EXPECT_FALSE(shortPlain(std::numeric_limits<float>::quiet_NaN(), chars, size));
    EXPECT_FALSE(shortPlain(-std::numeric_limits<float>::infinity(), chars, size));
}

// Masks round without the library; these floats are where adding a half could go wrong: just
// below a half, halves, the smallest, and both sides of where a float stops having fractions
// and where the quick way gives up.
TEST(NumberFormat, MasksRoundAsTheLibraryRounds) {
    const float cases[] = {0.49999997f,    0.5f,       1.5f,          0x1p-149f,      0x1p-31f,
                           8388607.5f,     8388609.0f, 16777217.0f,   0x1.fffffep51f, 0x1p52f,
                           3.99999995e15f, 4e15f,      9.0071993e15f, 1e18f,          123456789012.0f};
    for (const float magnitude : cases) {
        for (const float value : {magnitude, -magnitude}) {
            const auto rounded = static_cast<long long>(std::round(static_cast<double>(value)));
            EXPECT_EQ(maskNumber(value, 30),
                      std::string(30 - std::to_string(rounded).size(), ' ') + std::to_string(rounded))
                << value;
        }
    }
}

TEST(NumberFormat, ParsesWhatTheInputLineAccepts) {
    EXPECT_EQ(parseNumber(""), 0.0f);
    EXPECT_EQ(parseNumber("  "), 0.0f);
    EXPECT_EQ(parseNumber("42"), 42.0f);
    EXPECT_EQ(parseNumber(" -7.5 "), -7.5f);
    EXPECT_EQ(parseNumber(".5"), 0.5f);
    EXPECT_EQ(parseNumber("1e3"), 1000.0f);
    EXPECT_EQ(parseNumber("+3"), 3.0f);
    for (const char* bad : {"abc", "12x", "1e", "1e39", "-1e39", "--1", ".", "1 2", "nan", "inf", "1.2.3"}) {
        EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
    }
    EXPECT_EQ(parseNumber("3.4e38"), 3.4e38f);
}

// Whole numbers are read without strtod up to 2^53; what comes out must be the float strtod's
// double rounds to, at float's halfway points, at the edge of exact doubles and past it.
TEST(NumberFormat, ReadsWholeNumbersAsStrtodDoes) {
    for (const char* typed : {"0",
                              "-0",
                              "+0",
                              "00000000000000000000000042",
                              "16777216",
                              "16777217",
                              "16777219",
                              "-16777217",
                              "33554431",
                              "2147483647",
                              "4294967297",
                              "9007199254740991",
                              "9007199254740992",
                              "9007199254740993",
                              "-9007199254740993",
                              "18446744073709551617",
                              "340282346638528859811704183484516925440",
                              "  123456789  ",
                              "+ 5",
                              "5 -"}) {
        const auto parsed = parseNumber(typed);
        char* end = nullptr;
        const double expected = std::strtod(typed, &end);
        if (std::string_view(end).find_first_not_of(' ') != std::string_view::npos) {
            EXPECT_FALSE(parsed.has_value()) << typed;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << typed;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*parsed),
                  std::bit_cast<std::uint32_t>(static_cast<float>(expected)))
            << typed;
    }
}

}  // namespace
}  // namespace tovalind
