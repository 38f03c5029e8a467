// Code page 865, the character set of the old screen memory.
#pragma once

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

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

std::string encodeUtf8(char32_t ch);
std::string encodeUtf8(std::u32string_view text);

}  // namespace tovalind
