#include "autoplay/screen_reading.h"

#include <algorithm>

namespace tovalind::autoplay {

std::vector<ScreenReading::Known>& ScreenReading::knownRows() {
    thread_local std::vector<Known> rows(std::size_t{1} << kKnownBits);
    return rows;
}

void ScreenReading::read(const Screen& screen, int lastRow) {
    readRows(screen, 1, std::min(lastRow, kRows));
    for (int row = std::max(1, lastRow + 1); row <= kRows; ++row) countAs(row, {});
}

void ScreenReading::reread(const Screen& screen, int fromRow, int toRow) {
    readRows(screen, std::max(1, fromRow), std::min(kRows, toRow));
}

void ScreenReading::countAs(int row, const std::array<std::uint8_t, kOption + 1>& counts) {
    for (const Kind kind : {kAnyWord, kNumber, kListHead, kOption}) counted_[kind][row] = counts[kind];
}

void ScreenReading::readRows(const Screen& screen, int fromRow, int toRow) {
    // The rows that changed are copied and hashed first and looked up after: the known rows lie
    // far apart in memory, and looked up one after another the looks go out together instead of
    // each waiting for the work of a whole row before it.
    std::array<int, kRows> changed;
    std::size_t count = 0;
    for (int row = fromRow; row <= toRow; ++row) {
        Row& kept = rows_[row];
        if (!kept.codes.reread(screen, row)) continue;
        kept.known = static_cast<std::uint32_t>(kept.shape.shapeOf(kept.codes) >> (64 - kKnownBits));
        changed[count++] = row;
    }
    // A row known already, most of them, is looked up inline: the loop stays short enough that
    // the next rows' looks go out while one waits for its known row.
    for (std::size_t i = 0; i < count; ++i) {
        Row& kept = rows_[changed[i]];
        const Known& known = known_[kept.known];
        if (known.shape == kept.shape) [[likely]] {
            kept.counts = known.counts;
        } else {
            learn(kept);
        }
    }
    for (int row = fromRow; row <= toRow; ++row) countAs(row, rows_[row].counts);
}

void ScreenReading::learn(Row& kept) {
    Known& known = known_[kept.known];
    known.shape = kept.shape;
    // Found where their room has grown already, then copied in one piece.
    found_.clear();
    findWords(known.shape, found_);
    known.counts = {};
    for (const Word& word : found_) {
        for (const Kind kind : {kAnyWord, kNumber, kListHead, kOption})
            known.counts[kind] += matches(word, kind) ? 1 : 0;
    }
    const std::size_t stored = std::min(found_.size(), kKnownWords);
    known.wordCount = static_cast<std::uint8_t>(found_.size() <= kKnownWords ? stored : kKnownWords + 1);
    std::copy_n(found_.begin(), stored, known.words.begin());
    kept.counts = known.counts;
}

std::span<const ScreenReading::Word> ScreenReading::wordsOf(int row) const {
    const Row& kept = rows_[row];
    const Known& known = known_[kept.known];
    if (known.shape == kept.shape && known.wordCount <= kKnownWords)
        return {known.words.data(), known.wordCount};
    found_.clear();
    findWords(kept.codes, found_);
    return found_;
}

namespace {

// The column of the next word from the column on, or past the row's end; `bracket` follows the
// brackets passed on the way.
int nextWord(const ScreenRow& r, int column, bool& bracket) {
    for (; column <= r.width(); ++column) {
        const std::uint8_t code = r[column];
        if (isWordCode(code)) break;
        if (code == ' ') {
            // A blank between words is passed at once; a run of them many at a time.
            if (r[column + 1] == ' ') column = r.skipBlanks(column) - 1;
        } else if (code == '(' || code == ')') [[unlikely]] {
            bracket = code == '(';
        }
    }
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

void ScreenReading::markOptions(std::vector<Word>& words, std::size_t from) {
    if (words.size() - from < 3) return;
    for (std::size_t i = from; i < words.size(); ++i) words[i].kinds |= std::uint8_t{kOption};
}

void ScreenReading::findWords(const ScreenRow& r, std::vector<Word>& words) {
    bool bracket = false;
    // The numbers of the row set one blank apart: where the run began among the words, and the
    // column its last number ended at.
    std::size_t runBegin = 0;
    int runEnd = -10;
    for (int column = nextWord(r, 1, bracket); column <= r.width(); column = nextWord(r, column, bracket)) {
        const int begin = column;
        bool digits = false;
        bool anyDigit = false;
        column = wordEnd(r, column, digits, anyDigit);
        const bool minus = digits && r[begin - 1] == '-' && !isWordCode(r[begin - 2]);
        const int from = minus ? begin - 1 : begin;
        // The kinds are gathered apart and the word made whole: built a field at a time, GCC kept it
        // in memory and read it back whole before its parts were written.
        unsigned kinds = 0;
        if (digits) kinds |= kNumber;
        if (words.empty() && anyDigit && column - begin <= 3) kinds |= kListHead;
        if (bracket) kinds |= kOption;

        const bool continuesRun = digits && begin == runEnd + 2 && r[begin - 1] == ' ';
        if (!continuesRun) {
            markOptions(words, runBegin);
            runBegin = words.size();
        }
        words.push_back(Word{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(column - from),
                             static_cast<std::uint8_t>(kinds)});
        runEnd = column - 1;
        if (!digits) {
            runBegin = words.size();
            runEnd = -10;
        }
    }
    markOptions(words, runBegin);
}

std::size_t ScreenReading::count(Kind kind, int fromRow, int toRow) const {
    std::size_t n = 0;
    for (int row = std::max(1, fromRow); row <= std::min(kRows, toRow); ++row) n += counted_[kind][row];
    return n;
}

void ScreenReading::append(Kind kind, int fromRow, int toRow, std::size_t n, std::u32string& text) const {
    for (int row = std::max(1, fromRow); row <= std::min(kRows, toRow); ++row) {
        if (n >= counted_[kind][row]) {
            n -= counted_[kind][row];
            continue;
        }
        for (const Word& word : wordsOf(row)) {
            if (!matches(word, kind)) continue;
            if (n-- > 0) continue;
            for (int i = 0; i < word.length; ++i)
                text += static_cast<char32_t>(rows_[row].codes[word.column + i]);
            return;
        }
    }
}

}  // namespace tovalind::autoplay
