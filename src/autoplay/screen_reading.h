// What the self-player reads off the screen when it looks for something to type: the words and
// numbers the screen shows, and which of them look like the choices it offers.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace tovalind::autoplay {

// What each code of the screen is to a reader: looked up, as comparing ranges at every cell
// costs more than the reading does otherwise.
enum : std::uint8_t { kLetterCode = 1, kDigitCode = 2 };
inline constexpr std::array<std::uint8_t, 256> kCodeKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (int c = '0'; c <= '9'; ++c) kinds[static_cast<std::size_t>(c)] = kDigitCode;
    for (int c = 'A'; c <= 'Z'; ++c) kinds[static_cast<std::size_t>(c)] = kLetterCode;
    for (int c = 'a'; c <= 'z'; ++c) kinds[static_cast<std::size_t>(c)] = kLetterCode;
    return kinds;
}();

inline bool isDigitCode(std::uint8_t code) {
    return kCodeKinds[code] == kDigitCode;
}

// ASCII letters and digits: what the player can read off the screen and type back.
inline bool isWordCode(std::uint8_t code) {
    return kCodeKinds[code] != 0;
}

// One row of the screen as its codes, copied out once so that searching it is a plain search of
// bytes; a zero stands before column 1 and after the last column, so a look at a neighbour
// needs no bounds check.
class ScreenRow {
public:
    // An empty row.
    ScreenRow() : width_(0) { codes_[0] = codes_[1] = 0; }
    // A row off the screen is an empty one.
    ScreenRow(const Screen& screen, int row) { read(screen, row); }

    // Reads the row again, in place.
    void read(const Screen& screen, int row) {
        // Only the cells of the row and the two zeros around them are written: the rest is never read.
        const int width = widthOf(screen, row);
        if (width == kColumns) return keep(gather<kColumns>(&screen.cell(row, 1)));
        if (width == kColumns / 2) return keep(gather<kColumns / 2>(&screen.cell(row, 1)));
        width_ = width;
        codes_[0] = 0;
        for (int column = 1; column <= width; ++column)
            codes_[column] = static_cast<char>(screen.cell(row, column).code);
        codes_[width + 1] = 0;
    }

    // Reads the row again unless it holds these very codes, and tells whether it read anew. A
    // whole row's codes are gathered once, compared with the kept ones and stored only where they
    // differ, so a changed row passes over its cells once, not once to compare and once to copy.
    bool reread(const Screen& screen, int row) {
        const int width = widthOf(screen, row);
        if (width == kColumns) return rereadCodes<kColumns>(&screen.cell(row, 1));
        if (width == kColumns / 2) return rereadCodes<kColumns / 2>(&screen.cell(row, 1));
        if (holds(screen, row)) return false;
        read(screen, row);
        return true;
    }

    // Whether the screen's row holds these very codes, as a row read from it would. They are
    // compared with the cells where they lie and nothing is written: most rows read again are as
    // they were, and a copy compared the moment it is made waits for its own writes.
    bool holds(const Screen& screen, int row) const {
        const int width = widthOf(screen, row);
        if (width != width_) return false;
        if (width == kColumns) return sameCodes<kColumns>(&screen.cell(row, 1));
        if (width == kColumns / 2) return sameCodes<kColumns / 2>(&screen.cell(row, 1));
        for (int column = 1; column <= width; ++column) {
            if (codes_[column] != static_cast<char>(screen.cell(row, column).code)) return false;
        }
        return true;
    }
    int width() const { return width_; }
    std::uint8_t operator[](int column) const { return static_cast<std::uint8_t>(codes_[column]); }
    // The codes from the column up to the one before `end`.
    std::string_view text(int column, int end) const {
        return std::string_view(codes_.data() + column, static_cast<std::size_t>(end - column));
    }
    // The first column from this one on that is not a blank; eight blanks are passed at a time,
    // as most of a row is blank.
    int skipBlanks(int column) const {
        constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
        std::uint64_t eight = 0;
        while (column + 8 <= width_ + 1) {
            std::memcpy(&eight, codes_.data() + column, sizeof eight);
            if (eight != kBlanks) break;
            column += 8;
        }
        while (column <= width_ && codes_[column] == ' ') ++column;
        return column;
    }
    // The first column from this one on that holds the code; past the row's end when none does.
    int find(char code, int column) const {
        if (column > width_) return width_ + 1;
        const void* at =
            std::memchr(codes_.data() + column, code, static_cast<std::size_t>(width_ + 1 - column));
        return at == nullptr ? width_ + 1 : static_cast<int>(static_cast<const char*>(at) - codes_.data());
    }
    // Whether the row holds the text, in the screen's own codes (the text is plain ASCII).
    bool has(std::string_view text) const {
        return std::string_view(codes_.data() + 1, static_cast<std::size_t>(width_)).find(text) !=
               std::string_view::npos;
    }

    // Makes this the row's shape, its codes with every digit a 0, and returns the shape's hash.
    // A whole row is folded through a buffer of its own and hashed from there, so the hash does
    // not read back in eights what was just written in sixteens.
    std::uint64_t shapeOf(const ScreenRow& row) {
        if (row.width_ == kColumns) return shapeCodes<kColumns>(row);
        if (row.width_ == kColumns / 2) return shapeCodes<kColumns / 2>(row);
        width_ = row.width_;
        for (int column = 0; column <= width_ + 1; ++column) codes_[column] = digitAsZero(row.codes_[column]);
        return hashOf(codes_.data() + 1, width_);
    }

    // The same codes, row for row: a whole row of 80 sixteen at a time (see sameChars), others eight
    // at a time.
    bool operator==(const ScreenRow& other) const {
        if (width_ != other.width_) return false;
        if (width_ == kColumns) return sameChars<kColumns>(codes_.data() + 1, other.codes_.data() + 1);
        std::uint64_t differ = 0;
        int column = 1;
        for (; column + 8 <= width_ + 1; column += 8) {
            std::uint64_t mine = 0;
            std::uint64_t theirs = 0;
            std::memcpy(&mine, codes_.data() + column, sizeof mine);
            std::memcpy(&theirs, other.codes_.data() + column, sizeof theirs);
            differ |= mine ^ theirs;
        }
        for (; column <= width_; ++column)
            differ |= static_cast<std::uint8_t>(codes_[column] ^ other.codes_[column]);
        return differ == 0;
    }

private:
    static constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    static std::uint64_t eightAt(const char* codes) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, codes, sizeof eight);
        return eight;
    }
    // A hash of the codes, eight at a time in two lanes that take the eights in turn, so each
    // multiplication waits on half as many before it; the few left over go last. Rows are 80 or
    // 40 wide, so the loop over whole sixteens needs no look at the end at each step.
    static std::uint64_t hashOf(const char* codes, int width) {
        std::uint64_t first = static_cast<std::uint64_t>(width);
        std::uint64_t second = 0;
        int i = 0;
        for (; i + 16 <= width; i += 16) {
            first = (first ^ eightAt(codes + i)) * kMix;
            second = (second ^ eightAt(codes + i + 8)) * kMix;
        }
        if (i + 8 <= width) {
            first = (first ^ eightAt(codes + i)) * kMix;
            i += 8;
        }
        if (i < width) {
            std::uint64_t rest = 0;
            for (; i < width; ++i) rest = rest << 8 | static_cast<std::uint8_t>(codes[i]);
            second = (second ^ rest) * kMix;
        }
        return (first ^ (second >> 32 | second << 32)) * kMix;
    }
    static char digitAsZero(char code) {
        const auto byte = static_cast<std::uint8_t>(code);
        return static_cast<char>(static_cast<std::uint8_t>(byte - '0') < 10 ? '0' : byte);
    }
    template <int N>
    std::uint64_t shapeCodes(const ScreenRow& row) {
        std::array<char, N> shape;
        for (int i = 0; i < N; ++i) shape[static_cast<std::size_t>(i)] = digitAsZero(row.codes_[i + 1]);
        keep(shape);
        return hashOf(shape.data(), N);
    }
    // A whole row of the text screen or of the pixel screen's text, gathered into a buffer of its
    // own, so the compiler need not fear that a write changes a cell and copies many at a time.
    template <int N>
    static std::array<char, N> gather(const Cell* cells) {
        std::array<char, N> codes;
        for (int i = 0; i < N; ++i) codes[static_cast<std::size_t>(i)] = static_cast<char>(cells[i].code);
        return codes;
    }
    // Makes the codes gathered this row's, with the zeros around them.
    template <std::size_t N>
    void keep(const std::array<char, N>& codes) {
        width_ = static_cast<int>(N);
        codes_[0] = 0;
        std::memcpy(codes_.data() + 1, codes.data(), N);
        codes_[N + 1] = 0;
    }
    template <int N>
    bool rereadCodes(const Cell* cells) {
        const std::array<char, N> codes = gather<N>(cells);
        if (width_ == N && sameChars<N>(codes.data(), codes_.data() + 1)) return false;
        keep(codes);
        return true;
    }
    // In one plain loop the compiler does sixteen at a time: rows are written whole in sixteens
    // from column 1 on, so each read takes what one write left, and a call to memcmp cost more
    // than the comparison.
    template <int N>
    static bool sameChars(const char* mine, const char* theirs) {
        std::uint8_t differ = 0;
        for (int i = 0; i < N; ++i) differ |= static_cast<std::uint8_t>(mine[i] ^ theirs[i]);
        return differ == 0;
    }
    // In one plain loop the compiler does many cells at a time.
    template <int N>
    bool sameCodes(const Cell* cells) const {
        std::uint8_t differ = 0;
        for (int i = 0; i < N; ++i)
            differ |= static_cast<std::uint8_t>(cells[i].code ^ static_cast<std::uint8_t>(codes_[i + 1]));
        return differ == 0;
    }
    static int widthOf(const Screen& screen, int row) {
        return row >= 1 && row <= kRows ? screen.width() : 0;
    }

    int width_;
    std::array<char, kColumns + 2> codes_;
};

class ScreenReading {
public:
    // What a word looks like; a word may be several at once.
    enum Kind : unsigned {
        kAnyWord = 0,
        // Digits, with a decimal point or a minus sign if the screen shows one: "2.5", "-9".
        kNumber = 1,
        // The first word of its row, short and with a digit in it: " 1 Statoil", " 1.Tristan", "K1".
        kListHead = 2,
        // Within brackets, "(1 X 2)", or one of a row of numbers set one blank apart, "100 500 1000".
        kOption = 4,
    };

    // Reads the screen afresh down to the row: runs of ASCII letters and digits.
    void read(const Screen& screen, int lastRow = kRows);
    // Reads the rows from..to again and keeps what it read of the others.
    void reread(const Screen& screen, int fromRow, int toRow);

    // How many words of the kind stand on the rows from..to.
    std::size_t count(Kind kind, int fromRow, int toRow) const;
    // Appends the n-th of them (counted as count() counts) to the text.
    void append(Kind kind, int fromRow, int toRow, std::size_t n, std::u32string& text) const;

private:
    struct Word {
        std::uint8_t column;  // where it begins
        std::uint8_t length;
        std::uint8_t kinds;
    };
    // A row's words, found once for each row's shape: its codes with every digit a 0. The words
    // follow from the shape alone, as a digit is a digit wherever it stands, so rows that differ
    // only in their numbers' digits share one: most rows met anew are a page's amounts and
    // prices, and looked up by their codes five in six of those had their words found again.
    // Each starts a cache line, so looking one up reads the two lines of its shape and counts,
    // never three. Its words follow, up to 32: nearly every row has fewer, and one with more has
    // them found again when typed from. Kept in a vector of their own, each known row's words
    // were an allocation when it was first given, a copy, and a line more elsewhere.
    static constexpr std::size_t kKnownWords = 32;
    struct alignas(64) Known {
        ScreenRow shape;
        // How many words of each kind, by the kind's value.
        std::array<std::uint8_t, kOption + 1> counts{};
        std::uint8_t wordCount = 0;  // more than kKnownWords for a row whose words are not kept
        std::array<Word, kKnownWords> words{};
    };
    static_assert(sizeof(Known) == 192, "a known row is three cache lines");
    // A row as it was last read: its codes, its shape, and where its words were found. The words
    // stay with the known rows, not copied into every row read, and are looked up only for the
    // one row a word is typed from; they are found again from the codes kept should that known
    // row since have been given to another. A row that reads the same codes again keeps its
    // words, as many rows of a page stay as they were from one question to the next.
    struct Row {
        ScreenRow codes;
        ScreenRow shape;
        std::uint32_t known = 0;
        std::array<std::uint8_t, kOption + 1> counts{};
    };
    static bool matches(const Word& word, Kind kind) { return kind == kAnyWord || (word.kinds & kind) != 0; }
    void readRows(const Screen& screen, int fromRow, int toRow);
    // Finds the words of a row that its known row does not hold, and keeps them there.
    [[gnu::noinline]] void learn(Row& kept);
    void countAs(int row, const std::array<std::uint8_t, kOption + 1>& counts);
    // The words of a row as it was last read.
    std::span<const Word> wordsOf(int row) const;
    static void findWords(const ScreenRow& codes, std::vector<Word>& words);
    // The words from the index on are a row of numbers set one blank apart, if three or more.
    static void markOptions(std::vector<Word>& words, std::size_t from);

    std::array<Row, kRows + 1> rows_;  // from row 1
    // The words of each kind on each row, by the kind's value; none on a row that is not part of
    // the reading now. Kept apart from the rows, so counting reads a few bytes in a row.
    std::array<std::array<std::uint8_t, kRows + 1>, kOption + 1> counted_{};
    // Rows whose words were found, wherever they stood, by a hash of their codes: the same lines
    // come back on other pages and in other places (labels, frames, menus), and looking one up
    // costs far less than finding its words again. A game shows a few thousand rows more than
    // once, so fewer places drop rows that come back. A row's words follow from its codes alone,
    // so every reading on the thread shares them: a new game finds its menus and labels known
    // already, and is spared making the table anew.
    static constexpr int kKnownBits = 11;
    static std::vector<Known>& knownRows();
    Known* known_ = knownRows().data();
    // The words of a row as they are found, and of one whose known row was given to another.
    mutable std::vector<Word> found_;
};

}  // namespace tovalind::autoplay
