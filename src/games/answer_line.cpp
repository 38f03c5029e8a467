#include "games/answer_line.h"

#include <algorithm>

#include "ui/cp865.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {

void wipeAnswer(Machine& m, int row, int column) {
    Screen& s = m.screen();
    s.locate(row, column);
    // The blanks up to the last column but one, printed at once: they write what a blank put at
    // each of those columns would, and most refused answers leave much of the row to wipe.
    if (column >= 1 && column < s.width()) s.print(blankCodes(s.width() - column));
    s.locate(row, column);
}

std::string upperText(std::string_view utf8) {
    // Most answers are plain ASCII, their own UTF-8: upper-cased where they lie, with no decoding.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string upper(utf8);
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return upper;
    }
    std::u32string text = decodeUtf8(utf8);
    for (char32_t& ch : text) ch = upperKey(ch);
    return encodeUtf8(text);
}

}  // namespace tovalind
