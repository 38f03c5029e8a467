#include "autoplay/screen_reading.h"

namespace tovalind::autoplay {

void ScreenReading::read(const Screen& screen, int lastRow) {
    words_.clear();
    text_.clear();
    for (int row = 1; row <= lastRow; ++row) readRow(ScreenRow(screen, row), row);
}

void ScreenReading::reread(const Screen& screen, int fromRow, int toRow) {
    // The texts of the words read before stay where they are; a page asks few enough questions
    // for them to fit, and a full read starts afresh.
    if (text_.size() > 60000 - kRows * kColumns) return read(screen, toRow);
    auto firstFrom = [&](int row) {
        std::size_t i = 0;
        while (i < words_.size() && words_[i].row < row) ++i;
        return i;
    };
    const std::size_t from = firstFrom(fromRow);
    const std::size_t to = firstFrom(toRow + 1);
    below_.assign(words_.begin() + static_cast<std::ptrdiff_t>(to), words_.end());
    words_.resize(from);
    for (int row = fromRow; row <= toRow; ++row) readRow(ScreenRow(screen, row), row);
    words_.insert(words_.end(), below_.begin(), below_.end());
}

namespace {

// The column of the next word from the column on, or past the row's end; `bracket` follows the
// brackets passed on the way.
int nextWord(const ScreenRow& r, int column, bool& bracket) {
    bool within = bracket;
    // Past each mark (a frame's line, a point) the blanks are skipped many at a time again.
    for (column = r.skipBlanks(column); column <= r.width(); column = r.skipBlanks(column + 1)) {
        const std::uint8_t code = r[column];
        if (isWordCode(code)) break;
        if (code == '(' || code == ')') [[unlikely]]
            within = code == '(';
    }
    bracket = within;
    return column;
}

// The column just after the word that starts at the column; one decimal point within digits
// belongs to the word. Tells whether it is all digits and whether it has any.
int wordEnd(const ScreenRow& r, int column, bool& digits, bool& anyDigit) {
    std::uint8_t seen = 0;
    std::uint8_t all = kDigitCode;  // stays so while every code is a digit
    bool point = false;
    for (;;) {
        const std::uint8_t kind = kCodeKinds[r[column]];
        if (kind != 0) {
            seen |= kind;
            all &= kind;
            ++column;
        } else if (r[column] == '.' && all != 0 && !point && isDigitCode(r[column + 1])) {
            point = true;
            column += 2;
        } else {
            digits = all != 0;
            anyDigit = (seen & kDigitCode) != 0;
            return column;
        }
    }
}

}  // namespace

void ScreenReading::markOptions(std::size_t from) {
    if (words_.size() - from < 3) return;
    for (std::size_t i = from; i < words_.size(); ++i) words_[i].kinds |= kOption;
}

void ScreenReading::readRow(const ScreenRow& r, int row) {
    // The row's text is kept whole, once, and the words point into it.
    const std::size_t rowText = text_.size();
    text_.append(r.text(1, r.width() + 1));
    bool bracket = false;
    // The numbers of the row set one blank apart: where the run began among the words, and the
    // column its last number ended at.
    std::size_t runBegin = words_.size();
    int runEnd = -10;
    for (int column = nextWord(r, 1, bracket); column <= r.width(); column = nextWord(r, column, bracket)) {
        const int begin = column;
        bool digits = false;
        bool anyDigit = false;
        column = wordEnd(r, column, digits, anyDigit);
        const bool minus = digits && r[begin - 1] == '-' && !isWordCode(r[begin - 2]);
        const int from = minus ? begin - 1 : begin;
        Word word{static_cast<std::uint16_t>(rowText + static_cast<std::size_t>(from - 1)),
                  static_cast<std::uint8_t>(column - from), static_cast<std::uint8_t>(row), 0};
        if (digits) word.kinds |= kNumber;
        const bool first = words_.empty() || words_.back().row != row;
        if (first && anyDigit && column - begin <= 3) word.kinds |= kListHead;
        if (bracket) word.kinds |= kOption;

        const bool continuesRun = digits && begin == runEnd + 2 && r[begin - 1] == ' ';
        if (!continuesRun) {
            markOptions(runBegin);
            runBegin = words_.size();
        }
        words_.push_back(word);
        runEnd = column - 1;
        if (!digits) {
            runBegin = words_.size();
            runEnd = -10;
        }
    }
    markOptions(runBegin);
}

std::size_t ScreenReading::count(Kind kind, int fromRow, int toRow) const {
    std::size_t n = 0;
    for (const Word& word : words_) n += matches(word, kind, fromRow, toRow) ? 1 : 0;
    return n;
}

void ScreenReading::append(Kind kind, int fromRow, int toRow, std::size_t n, std::u32string& text) const {
    for (const Word& word : words_) {
        if (!matches(word, kind, fromRow, toRow)) continue;
        if (n-- > 0) continue;
        for (std::size_t i = 0; i < word.length; ++i)
            text += static_cast<char32_t>(static_cast<unsigned char>(text_[word.start + i]));
        return;
    }
}

}  // namespace tovalind::autoplay
