/*
 * Converts between code page 865, Unicode and UTF-8. kCp865Characters is the one source: the
 * reverse tables here are worked out from it at compile time, so they follow when it changes.
 * Looking up a character tries ASCII first, then the two direct block tables, and last a binary
 * search of the whole sorted table.
 */
#include "ui/cp865.h"

#include <algorithm>
#include <array>

namespace tovalind {
namespace {

struct Reverse {
    char32_t ch;
    std::uint8_t code;
};

// The table the other way round, sorted, so a frame's box characters are found fast.
constexpr auto kReverse = [] {
    std::array<Reverse, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {kCp865Characters[i], static_cast<std::uint8_t>(i)};
    // Where two codes show the same character the lower sorts first, and that is the one
    // lower_bound finds.
    std::sort(table.begin(), table.end(), [](const Reverse& a, const Reverse& b) {
        return a.ch < b.ch || (a.ch == b.ch && a.code < b.code);
    });
    return table;
}();

// Direct tables for the two blocks nearly every non-ASCII character of the game comes from:
// Latin-1 (æ ø å) and the box drawing of the frames. 0 means "not in code page 865" (code 0
// shows nothing the game prints).
template <char32_t First, std::size_t Size>
constexpr auto blockTable() {
    std::array<std::uint8_t, Size> table{};
    // Runs from 255 down to 1 so that the lower of two codes for a character is written last and
    // wins, as in kReverse. Code 0 is left out because 0 marks an empty slot.
    for (std::size_t i = 256; i-- > 1;) {
        const char32_t ch = kCp865Characters[i];
        if (ch >= First && ch < First + Size) table[ch - First] = static_cast<std::uint8_t>(i);
    }
    return table;
}
constexpr char32_t kLatinFirst = 0x00A0;
constexpr char32_t kBoxFirst = 0x2500;
// Covers U+00A0 to U+00FF; kBox covers U+2500 to U+259F.
constexpr auto kLatin = blockTable<kLatinFirst, 0x60>();
constexpr auto kBox = blockTable<kBoxFirst, 0xA0>();

}  // namespace

// Indexed by the low six bits of the byte that follows C3 in UTF-8, which stands for U+00C0 to
// U+00FF. For å, C3 A5, the slot is 0x25, and U+00C0 + 0x25 is U+00E5. 0 again means no code.
constexpr std::array<std::uint8_t, 64> kCp865AfterC3 = [] {
    std::array<std::uint8_t, 64> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = kLatin[0xC0 - kLatinFirst + i];
    return table;
}();

char32_t cp865ToUnicode(std::uint8_t code) {
    return kCp865Characters[code];
}

std::optional<std::uint8_t> unicodeToCp865(char32_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
    // Character 0 gets no code, even if the table holds an entry for it.
    if (ch == 0) return std::nullopt;
    if (ch >= kLatinFirst && ch < kLatinFirst + kLatin.size()) {
        const std::uint8_t code = kLatin[ch - kLatinFirst];
        return code != 0 ? std::optional<std::uint8_t>(code) : std::nullopt;
    }
    if (ch >= kBoxFirst && ch < kBoxFirst + kBox.size()) {
        const std::uint8_t code = kBox[ch - kBoxFirst];
        return code != 0 ? std::optional<std::uint8_t>(code) : std::nullopt;
    }
    const auto* found =
        std::lower_bound(kReverse.begin(), kReverse.end(), ch,
                         [](const Reverse& entry, char32_t wanted) { return entry.ch < wanted; });
    // lower_bound stops at the first entry not below ch, which may be the end or a different
    // character.
    if (found == kReverse.end() || found->ch != ch) return std::nullopt;
    return found->code;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        // The step is the number of bytes decodeOneUtf8 reports; it must be at least 1 or the loop
        // would not end.
        i += decodeOneUtf8(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

// The lead byte tells the length and each later byte carries six bits: å, U+00E5, becomes C3 A5,
// and U+2500 becomes E2 94 80.
std::string encodeUtf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t ch : text) out += encodeUtf8(ch);
    return out;
}

}  // namespace tovalind
