// The 8 x 8 glyphs the pixel screen prints its text grid with.
#pragma once

#include <array>
#include <cstdint>

namespace tovalind {

// Eight rows from the top; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// Every code's glyph, blank where it has none.
extern const std::array<Glyph, 256> kGlyphFont;

// The glyph of a code page 865 code: printable ASCII, æøåÆØÅ and the triangle 17. Inline, since
// the pixel screen draws one for every character it prints.
inline const Glyph& glyphFor(std::uint8_t code) {
    return kGlyphFont[code];
}

}  // namespace tovalind
