// Numbers as the old interpreter printed them.
#pragma once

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
// A typed number as the input line reads it; none when it is not a number a float can hold.
std::optional<float> parseNumber(std::string_view text);

}  // namespace tovalind
