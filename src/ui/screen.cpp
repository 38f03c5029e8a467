#include "ui/screen.h"

#include <algorithm>

#include "ui/cp865.h"
#include "ui/pixel_draw.h"

namespace tovalind {

void Screen::clear() {
    cells_.fill(Cell{32, attribute_});
    if (pixels_.target != nullptr) pixels_.target->clear();
    row_ = 1;
    column_ = 1;
    ++version_;
}

void Screen::locate(int row, int column) {
    row_ = std::clamp(row, 1, kRows);
    column_ = std::clamp(column, 1, width_);
}

void Screen::setWidth(int columns) {
    width_ = std::clamp(columns, 1, kColumns);
    locate(row_, column_);
}

void Screen::setColour(int foreground, int background) {
    attribute_ = makeAttribute(foreground & 0x0F, background, (foreground & 0x10) != 0);
}

void Screen::putCode(std::uint8_t code) {
    if (column_ > width_) {
        // The old screen wrapped a line that ran past its last column.
        column_ = 1;
        lineFeed();
    }
    cells_[index(row_, column_)] = Cell{code, attribute_};
    if (pixels_.target != nullptr) drawGlyph(*pixels_.target, row_, column_, code);
    ++column_;
    ++version_;
}

template <class Next>
void Screen::writeCodes(std::string_view text, Next next) {
    if (text.empty()) return;
    if (pixels_.target != nullptr) {
        // The pixel screen draws every glyph as it is written.
        for (std::size_t i = 0; i < text.size();) putCode(next(text, i));
        return;
    }
    // Printing is the game's hot path: the cursor is kept in locals and the screen counted as
    // written once.
    int row = row_;
    int column = column_;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t code = next(text, i);
        if (column > width_) {
            column = 1;
            if (row < kRows) ++row;
        }
        cells_[index(row, column)] = Cell{code, attribute_};
        ++column;
    }
    row_ = row;
    column_ = column;
    ++version_;
}

void Screen::print(std::string_view utf8) {
    // Plain ASCII is its own code; anything else is decoded and looked up.
    writeCodes(utf8, [](std::string_view text, std::size_t& i) -> std::uint8_t {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 32 && byte < 127) {
            ++i;
            return byte;
        }
        char32_t ch = 0;
        i += decodeOneUtf8(text, i, ch);
        return unicodeToCp865(ch).value_or('?');
    });
}

void Screen::printCodes(std::string_view codes) {
    writeCodes(codes,
               [](std::string_view text, std::size_t& i) { return static_cast<std::uint8_t>(text[i++]); });
}

void Screen::printLine(std::string_view utf8) {
    print(utf8);
    column_ = 1;
    lineFeed();
}

void Screen::lineFeed() {
    // The screen never scrolls: a line feed on the last row stays there.
    if (row_ < kRows) ++row_;
    column_ = 1;
}

void Screen::clearRow(int row) {
    locate(row, 1);
    for (int i = 0; i < 78; ++i) putCode(32);
    locate(row, 1);
}

std::string Screen::rowText(int row) const {
    std::u32string text;
    for (int c = 1; c <= kColumns; ++c) text.push_back(cp865ToUnicode(cell(row, c).code));
    while (!text.empty() && (text.back() == U' ' || text.back() == 0)) text.pop_back();
    for (char32_t& ch : text) {
        if (ch == 0) ch = U' ';
    }
    return encodeUtf8(text);
}

}  // namespace tovalind
