// Numbers as the old interpreter printed them.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovalind {

// A number converted to text for joining (STR$): sign position, digits, no trailing blank.
std::string numberText(float value);
// A number printed on its own: a leading blank or minus sign, the digits, a trailing blank.
std::string plainNumber(float value);
// A whole number right-aligned in `width` positions, as a "####" field; too wide gives "%" first.
std::string maskNumber(float value, int width);
// A number's text held in place, for printing it without building a string. It is written from
// the middle of blanks, so a mask's blanks or its "%" go in front without moving the digits.
class NumberChars {
public:
    NumberChars() { std::fill(chars_, chars_ + kMiddle, ' '); }
    void put(char c) { chars_[end_++] = c; }
    void put(std::string_view text) {
        for (const char c : text) put(c);
    }
    void fill(char c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) put(c);
    }
    void whole(std::int64_t value);
    // Takes in `count` of the blanks in front, or puts a character there.
    void widen(std::size_t count) { begin_ -= count; }
    void putInFront(char c) { chars_[--begin_] = c; }
    void replaceFirst(char c) { chars_[begin_] = c; }
    std::size_t size() const { return end_ - begin_; }
    std::string_view view() const { return {chars_ + begin_, size()}; }
    operator std::string_view() const { return view(); }

    static constexpr std::size_t kMiddle = 48;

private:
    char chars_[kMiddle + 64];
    std::size_t begin_ = kMiddle;
    std::size_t end_ = kMiddle;
};
// The texts of plainNumber and maskNumber; masks at most kWidestMask wide.
constexpr int kWidestMask = static_cast<int>(NumberChars::kMiddle) - 1;
NumberChars plainChars(float value);
NumberChars maskChars(float value, int width);

namespace mask_digits {

// The eight digits of a number below 1e8, leading zeros and all, one a byte with the first in the
// low byte: worked out for all eight at once, each step dividing every lane of the word alike.
constexpr std::uint64_t eightDigits(std::uint32_t n) {
    // Two lanes of four digits, then four of two, then eight of one; each quotient by a product
    // and a shift, exact for the lane's range, and no lane carries into the next.
    const std::uint64_t fours = n / 10000 | std::uint64_t{n % 10000} << 32;
    const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007F;
    const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = (twos * 103 >> 10) & 0x000F000F000F000F;
    return tens | (twos - tens * 10) << 8;
}

}  // namespace mask_digits

// The mask maskChars(value, width) gives where the rounded number fits a field of one to eight:
// its characters in a word, the first in the low byte, for printing them as they are made. False,
// and nothing made, for any other number or field, whose mask maskChars makes.
inline bool shortMask(float value, int width, std::uint64_t& chars) {
    // Below 1e8 the rounded number has at most eight digits; a NaN fails the test too.
    if (width < 1 || width > 8 || !(std::fabs(value) < 1e8f)) return false;
    // Rounded as maskChars rounds: halves away from zero, the fraction cut off.
    const double half = value < 0.0f ? -0.5 : 0.5;
    const auto rounded = static_cast<std::int32_t>(static_cast<double>(value) + half);
    const bool negative = rounded < 0;
    const std::uint64_t digits =
        mask_digits::eightDigits(static_cast<std::uint32_t>(negative ? -rounded : rounded));
    // The zeros in front become blanks, all but the last digit of a 0; a minus goes before the digits.
    const int zeros = digits == 0 ? 7 : std::countr_zero(digits) / 8;
    const int size = 8 - zeros + (negative ? 1 : 0);
    if (size > width) return false;
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    const std::uint64_t front = zeros == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * zeros);
    std::uint64_t word = ((digits | kZeros) & ~front) | (kBlanks & front);
    if (negative) word ^= std::uint64_t{' ' ^ '-'} << (8 * (zeros - 1));
    // The field is the word's last `width` bytes.
    chars = word >> (8 * (8 - width));
    return true;
}

// The text plainChars(value) gives where the number is whole and has at most six digits, so that
// the text, its sign's place and the blank after it included, is at most eight characters: its
// characters in a word, the first in the low byte, and how many. False for any other number.
inline bool shortPlain(float value, std::uint64_t& chars, std::size_t& size) {
    const float magnitude = std::fabs(value);
    if (!(magnitude < 1e6f)) return false;
    const auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<float>(whole) != magnitude) return false;
    const std::uint64_t digits = mask_digits::eightDigits(whole);
    const int zeros = digits == 0 ? 7 : std::countr_zero(digits) / 8;
    const auto count = static_cast<std::size_t>(8 - zeros);
    // A zero of either sign shows as " 0 ", as every number not below it shows a blank first.
    const char sign = value < 0.0f ? '-' : ' ';
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    chars = static_cast<unsigned char>(sign) | ((digits | kZeros) >> (8 * zeros)) << 8 |
            std::uint64_t{' '} << (8 * (count + 1));
    size = count + 2;
    return true;
}

// A typed number as the input line reads it; none when it is not a number a float can hold.
std::optional<float> parseNumber(std::string_view text);

}  // namespace tovalind
