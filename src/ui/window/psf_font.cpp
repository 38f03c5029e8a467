/*
 * Turns the bytes of a PC screen font into 16-byte glyphs and an index from Unicode character to
 * glyph number. `load` unpacks the file into memory and hands it to `parse`, which tells the two
 * header layouts apart, checks the sizes, copies the bitmaps and then walks the Unicode table
 * behind them. A failure comes back as an empty optional with the reason in `why`, while a later
 * lookup that misses simply gets the blank glyph.
 */
#include "ui/window/psf_font.h"

#include <zlib.h>

namespace tovalind::window {
namespace {

bool fail(std::string* why, const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
}

// Does no bounds check of its own: parse reads only below offset 32, and only once it knows there
// are 32 bytes.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Decodes one UTF-8 character of the PSF 2 table; false at a malformed one.
bool nextUtf8(const std::vector<std::uint8_t>& b, std::size_t& at, std::size_t end, char32_t& out) {
    const std::uint8_t lead = b[at];
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // `at + extra` is the character's last byte, so it has to lie before `end`. On failure `at`
    // stays where it was.
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= end) return false;
    // The shift leaves just the lead byte's payload bits. For C3 A6, extra is 1 and the mask 0x1F,
    // giving 3; then 3 << 6 | 0x26 is 0xE6, the letter æ.
    out = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) out = (out << 6) | (b[at + static_cast<std::size_t>(k)] & 0x3F);
    at += static_cast<std::size_t>(extra) + 1;
    return true;
}

}  // namespace

std::optional<PsfFont> PsfFont::load(const std::string& path, std::string* why) {
    // zlib passes a file without a gzip header through unchanged, which is how plain fonts load by
    // the same path.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        fail(why, "cannot open " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    int n = 0;
    // A console font is a few hundred kilobytes; refuse anything absurd.
    while ((n = gzread(file, chunk, sizeof chunk)) > 0 && bytes.size() < (16u << 20)) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    gzclose(file);
    if (n < 0) {
        fail(why, "cannot read " + path);
        return std::nullopt;
    }
    return parse(bytes, why);
}

std::optional<PsfFont> PsfFont::parse(const std::vector<std::uint8_t>& b, std::string* why) {
    PsfFont font;
    std::size_t glyphCount = 0;
    std::size_t glyphStart = 0;
    std::size_t bytesPerGlyph = 0;
    bool hasTable = false;
    bool utf8Table = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        glyphCount = (b[2] & 0x01) ? 512 : 256;
        hasTable = (b[2] & 0x06) != 0;
        bytesPerGlyph = b[3];
        glyphStart = 4;
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572u) {
        glyphStart = le32(b, 8);
        hasTable = (le32(b, 12) & 1) != 0;
        glyphCount = le32(b, 16);
        bytesPerGlyph = le32(b, 20);
        if (le32(b, 24) != kGlyphHeight || le32(b, 28) != kGlyphWidth) {
            fail(why, "not an 8 x 16 font");
            return std::nullopt;
        }
        utf8Table = true;
    } else {
        fail(why, "not a PC screen font");
        return std::nullopt;
    }
    // The count is capped before it is multiplied, so the bitmaps come to at most 65536 * 16
    // bytes. The last test keeps the copy loop below inside `b`.
    if (bytesPerGlyph != kGlyphHeight || glyphCount > 65536 ||
        glyphStart + glyphCount * bytesPerGlyph > b.size()) {
        fail(why, "not an 8 x 16 font");
        return std::nullopt;
    }
    for (std::size_t g = 0; g < glyphCount; ++g) {
        Glyph glyph{};
        for (int row = 0; row < kGlyphHeight; ++row) glyph[row] = b[glyphStart + g * bytesPerGlyph + row];
        font.glyphs_.push_back(glyph);
    }
    // Without a table the glyph's number is taken as its character code, for the first 256 glyphs
    // only.
    if (!hasTable) {
        for (std::size_t g = 0; g < glyphCount && g < 256; ++g)
            font.index_.emplace(static_cast<char32_t>(g), g);
        return font;
    }
    std::size_t at = glyphStart + glyphCount * bytesPerGlyph;
    for (std::size_t g = 0; g < glyphCount && at < b.size(); ++g) {
        bool inSequence = false;
        while (at < b.size()) {
            if (utf8Table) {
                if (b[at] == 0xFF) {
                    ++at;
                    break;
                }
                // What follows this mark, up to the glyph's terminator, are sequences of several
                // characters. The index holds single characters, so they are decoded only to be
                // stepped over.
                if (b[at] == 0xFE) {
                    inSequence = true;
                    ++at;
                    continue;
                }
                char32_t ch = 0;
                if (!nextUtf8(b, at, b.size(), ch)) break;
                // emplace leaves an existing entry alone, so the first glyph to claim a character
                // keeps it.
                if (!inSequence) font.index_.emplace(ch, g);
            } else {
                if (at + 1 >= b.size()) {
                    at = b.size();
                    break;
                }
                const char32_t ch = static_cast<char32_t>(b[at] | (b[at + 1] << 8));
                at += 2;
                if (ch == 0xFFFF) break;
                if (ch == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) font.index_.emplace(ch, g);
            }
        }
    }
    return font;
}

const Glyph& PsfFont::glyph(char32_t ch) const {
    const auto found = index_.find(ch);
    return found == index_.end() ? blank_ : glyphs_[found->second];
}

}  // namespace tovalind::window
