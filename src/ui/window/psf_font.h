// An 8 x 16 console font in the PC screen font format, with its Unicode table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovalind::window {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
using Glyph = std::array<std::uint8_t, kGlyphHeight>;  // one byte a row, leftmost pixel in bit 7

// Where Debian's psf-unifont package installs the font the window draws with.
constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/Unifont-APL8x16.psf.gz";
constexpr const char* kFontPackage = "psf-unifont";

class PsfFont {
public:
    // Reads a gzip-compressed or plain PSF 1 or 2 font; none when the file is missing or not one.
    static std::optional<PsfFont> load(const std::string& path, std::string* why = nullptr);
    // Parses the font's bytes (already uncompressed).
    static std::optional<PsfFont> parse(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

    // The glyph of a Unicode character; a blank for one the font lacks.
    const Glyph& glyph(char32_t ch) const;
    bool has(char32_t ch) const { return index_.count(ch) != 0; }

private:
    std::vector<Glyph> glyphs_;
    std::unordered_map<char32_t, std::size_t> index_;
    Glyph blank_{};
};

}  // namespace tovalind::window
