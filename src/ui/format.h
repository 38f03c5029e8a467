// Numbers as the old interpreter printed them.
#pragma once

#include <algorithm>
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
    // Counts a whole number that is not negative up by one where it stands, its mask's blank in
    // front taking the carry out of its digits: for a number counted up in place, as the same
    // mask of the next number would read while it fits.
    void countUp() {
        for (std::size_t i = end_; i-- > begin_;) {
            if (chars_[i] != '9') {
                chars_[i] = chars_[i] == ' ' ? '1' : static_cast<char>(chars_[i] + 1);
                return;
            }
            chars_[i] = '0';
        }
    }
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

// A typed number as the input line reads it; none when it is not a number a float can hold.
std::optional<float> parseNumber(std::string_view text);

}  // namespace tovalind
