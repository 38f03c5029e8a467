#include "games/answer_line.h"

#include "ui/cp865.h"
#include "ui/keys.h"

namespace tovalind {

void wipeAnswer(Machine& m, int row, int column) {
    Screen& s = m.screen();
    s.locate(row, column);
    for (int c = column; c < s.width(); ++c) s.putCode(' ');
    s.locate(row, column);
}

std::string upperText(std::string_view utf8) {
    std::u32string text = decodeUtf8(utf8);
    for (char32_t& ch : text) ch = upperKey(ch);
    return encodeUtf8(text);
}

}  // namespace tovalind
