#include "ui/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tovalind {

void NumberChars::whole(std::int64_t value) {
    end_ = static_cast<std::size_t>(std::to_chars(chars_ + end_, chars_ + sizeof chars_, value).ptr - chars_);
}

namespace {

// The seven significant digits of a number that is not a small whole one.
void sevenDigits(NumberChars& out, double a) {
    // d.dddddde+XX: single precision printed with seven significant digits.
    char buffer[32];
    std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, 6);
    char digits[7];
    digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + 8, digits + 1);
    std::size_t count = 7;
    while (count > 1 && digits[count - 1] == '0') --count;
    // A float's exponent always has two digits.
    const int magnitude = (buffer[10] - '0') * 10 + (buffer[11] - '0');
    const int exponent = buffer[9] == '-' ? -magnitude : magnitude;

    if (exponent >= 7 || exponent < -2) {
        out.put(digits[0]);
        if (count > 1) {
            out.put('.');
            out.put(std::string_view(digits + 1, count - 1));
        }
        out.put('E');
        out.put(exponent < 0 ? '-' : '+');
        out.put(static_cast<char>('0' + magnitude / 10));
        out.put(static_cast<char>('0' + magnitude % 10));
    } else if (exponent < 0) {
        out.put('.');
        out.fill('0', static_cast<std::size_t>(-exponent - 1));
        out.put(std::string_view(digits, count));
    } else {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        if (count <= whole) {
            out.put(std::string_view(digits, count));
            out.fill('0', whole - count);
        } else {
            out.put(std::string_view(digits, whole));
            out.put('.');
            out.put(std::string_view(digits + whole, count - whole));
        }
    }
}

void numberChars(NumberChars& out, float value) {
    if (std::isnan(value)) {
        out.put(" NaN");
        return;
    }
    const double a = std::fabs(static_cast<double>(value));
    if (a == 0.0) {
        out.put(" 0");
        return;
    }
    out.put(value < 0.0f ? '-' : ' ');
    if (std::isinf(a)) {
        out.put("Inf");
    } else if (a < 1e7 && a == std::floor(a)) {
        // Seven digits or fewer show a whole number as it is.
        out.whole(static_cast<std::uint32_t>(a));
    } else {
        sevenDigits(out, a);
    }
}

// The rounded number's digits; false, with "%" and the number's text, where there is no whole
// number to round to. That text is never padded.
bool maskDigits(NumberChars& out, float value) {
    if (std::fabs(value) < 4e15f) {
        // Halves away from zero, as std::round does, without the library call: the half is added
        // exactly to any float this small (a float below 2^-30 gives 0 either way), and the
        // conversion cuts off the fraction.
        const double half = value < 0.0f ? -0.5 : 0.5;
        out.whole(static_cast<std::int64_t>(static_cast<double>(value) + half));
        return true;
    }
    const double rounded = std::round(static_cast<double>(value));  // halves away from zero
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e40) {
        numberChars(out, value);
        // The "%" stands in for the blank before a positive number.
        if (value < 0.0f) {
            out.putInFront('%');
        } else {
            out.replaceFirst('%');
        }
        return false;
    }
    if (std::fabs(rounded) < 1e18) {
        // Exact as a whole number, and far quicker to write as one.
        out.whole(static_cast<std::int64_t>(rounded));
    } else {
        char buffer[64];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
        out.put(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
    }
    return true;
}

}  // namespace

std::string numberText(float value) {
    NumberChars out;
    numberChars(out, value);
    return std::string(out.view());
}

NumberChars plainChars(float value) {
    NumberChars out;
    numberChars(out, value);
    out.put(' ');
    return out;
}

std::string plainNumber(float value) {
    return std::string(plainChars(value).view());
}

NumberChars maskChars(float value, int width) {
    NumberChars out;
    if (!maskDigits(out, value)) return out;
    if (static_cast<int>(out.size()) > width) {
        out.putInFront('%');
    } else {
        out.widen(static_cast<std::size_t>(width) - out.size());
    }
    return out;
}

std::string maskNumber(float value, int width) {
    if (width <= kWidestMask) return std::string(maskChars(value, width).view());
    NumberChars digits;
    if (!maskDigits(digits, value)) return std::string(digits.view());
    if (static_cast<int>(digits.size()) > width) return "%" + std::string(digits.view());
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ').append(digits.view());
}

namespace {

// A typed line that is a whole number below 2^53, with its sign and blanks, as strtod would read
// it: such a number is exact as a double, so the one rounding to float is the same as after
// strtod. Nothing for any other line, which the full reading takes.
std::optional<float> plainWhole(std::string_view text, std::size_t i) {
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    std::uint64_t value = 0;
    const std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value >= kExact) return std::nullopt;
    }
    if (i == first) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] != ' ') return std::nullopt;
    }
    const auto exact = static_cast<double>(value);
    return static_cast<float>(negative ? -exact : exact);
}

}  // namespace

std::optional<float> parseNumber(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
    if (const auto whole = plainWhole(text, i)) return whole;
    std::string clean;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
    bool anyDigit = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        clean.push_back(text[i++]);
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back(text[i++]);
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            clean.push_back(text[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        skipBlanks();
        // Enter alone is a zero; anything else without digits is not a number.
        if (i == text.size() && clean.empty()) return 0.0f;
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
        bool expDigit = false;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exponent.push_back(text[j++]);
            expDigit = true;
        }
        if (!expDigit) return std::nullopt;
        clean += exponent;
        i = j;
    }
    skipBlanks();
    if (i != text.size()) return std::nullopt;
    const double value = std::strtod(clean.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace tovalind
