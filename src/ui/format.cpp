#include "ui/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tovalind {

std::string numberText(float value) {
    if (std::isnan(value)) return " NaN";
    const std::string sign = value < 0.0f ? "-" : " ";
    const double a = std::fabs(static_cast<double>(value));
    if (a == 0.0) return " 0";
    if (std::isinf(a)) return sign + "Inf";

    // Seven significant digits, as single precision printed: d.dddddde+XX.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer - 1, a, std::chars_format::scientific, 6);
    *written.ptr = '\0';
    std::string digits;
    digits.push_back(buffer[0]);
    digits.append(buffer + 2, 6);
    const int exponent = std::atoi(buffer + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string body;
    if (exponent >= 7 || exponent < -2) {
        body = digits.substr(0, 1);
        if (digits.size() > 1) body += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body += tail;
    } else if (exponent < 0) {
        body = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        if (digits.size() <= whole) {
            body = digits + std::string(whole - digits.size(), '0');
        } else {
            body = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return sign + body;
}

std::string plainNumber(float value) {
    return numberText(value) + " ";
}

std::string maskNumber(float value, int width) {
    const double rounded = std::round(static_cast<double>(value));  // halves away from zero
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e40)
        return "%" + numberText(value).substr(value < 0.0f ? 0 : 1);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded,
                                       std::chars_format::fixed, 0);
    const std::string text(buffer, written.ptr);
    if (static_cast<int>(text.size()) > width) return "%" + text;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::optional<float> parseNumber(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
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
