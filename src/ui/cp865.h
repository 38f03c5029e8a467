// Code page 865, the character set of the old screen memory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalind {

// The Unicode character a cell code shows.
char32_t cp865ToUnicode(std::uint8_t code);

// The cell code of a Unicode character; none when code page 865 lacks it.
std::optional<std::uint8_t> unicodeToCp865(char32_t ch);
// The cell codes of U+00C0-U+00FF, whose UTF-8 is 0xC3 and one byte more, by that byte's low six
// bits; 0 where code page 865 has none. The game's Danish letters are all there, and a text's
// are looked up here without a call.
extern const std::array<std::uint8_t, 64> kCp865AfterC3;

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// Decodes the character at byte i into cp; returns how many bytes it took (at least 1).
inline std::size_t decodeOneUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        cp = U'\uFFFD';
        return 1;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        cp = U'\uFFFD';
        return 1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            cp = U'\uFFFD';
            return 1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return static_cast<std::size_t>(extra) + 1;
}

std::string encodeUtf8(char32_t ch);
std::string encodeUtf8(std::u32string_view text);

}  // namespace tovalind
