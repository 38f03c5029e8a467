// The 80 x 25 text screen memory: one code page 865 byte and one attribute byte a cell.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/cp865.h"
#include "ui/frame_buffer.h"

namespace tovalind {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Attribute byte as on the old colour card: bits 0-3 foreground, 4-6 background, 7 blink.
struct Cell {
    std::uint8_t code = 32;
    std::uint8_t attribute = 0x07;
};

constexpr std::uint8_t makeAttribute(int foreground, int background, bool blink) {
    return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | (blink ? 0x80 : 0));
}
constexpr int foregroundOf(std::uint8_t attribute) {
    return attribute & 0x0F;
}
constexpr int backgroundOf(std::uint8_t attribute) {
    return (attribute >> 4) & 0x07;
}
constexpr bool blinks(std::uint8_t attribute) {
    return (attribute & 0x80) != 0;
}

// A fixed text as the screen's codes, made when the program is built: "Kære "_codes. Printed,
// its cells are copied in the current colours, with nothing decoded or looked up on the way;
// half the game's texts hold Danish or box letters, each a branch to decode. A character code
// page 865 lacks, or a text that is not UTF-8, does not build.
struct ScreenCodes {
    const Cell* cells;  // in attribute 0
    std::size_t size;
};

namespace screen_codes {

// A string literal as a template argument, so each fixed text gets its codes once.
template <std::size_t kBytes>
struct Utf8Text {
    char bytes[kBytes];
    constexpr Utf8Text(const char (&text)[kBytes]) {
        for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = text[i];
    }
    constexpr std::string_view view() const { return {bytes, kBytes - 1}; }
};

constexpr std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        char32_t ch = 0;
        i += decodeOneUtf8(utf8, i, ch);
    }
    return count;
}

// A character's cell as print would write it; a throw here is a text that does not build.
consteval Cell cellOf(char32_t ch) {
    const int code = ch >= 32 && ch < 127 ? static_cast<int>(ch) : cp865CodeOf(ch);
    if (code < 0) throw "a character code page 865 lacks";
    return Cell{static_cast<std::uint8_t>(code), 0};
}

// Puts the text's cells from `to` on, at most `room` of them; how many there are.
consteval std::size_t putCells(std::string_view utf8, Cell* to, std::size_t room) {
    std::size_t c = 0;
    for (std::size_t i = 0; i < utf8.size(); ++c) {
        if (c == room) throw "a text longer than there is room for";
        char32_t ch = 0;
        i += decodeOneUtf8(utf8, i, ch);
        to[c] = cellOf(ch);
    }
    return c;
}

template <std::size_t kCount>
consteval std::array<Cell, kCount> cellsOf(std::string_view utf8) {
    std::array<Cell, kCount> cells{};
    putCells(utf8, cells.data(), kCount);
    return cells;
}

template <Utf8Text kText>
inline constexpr auto kCells = cellsOf<characterCount(kText.view())>(kText.view());

}  // namespace screen_codes

template <screen_codes::Utf8Text kText>
constexpr ScreenCodes operator""_codes() {
    return {screen_codes::kCells<kText>.data(), screen_codes::kCells<kText>.size()};
}

// The texts of a table as codes made when the program is built, each of at most kLongest
// characters: for the names the game prints from its tables, a job's, a home's or a town's.
template <std::size_t kTexts, std::size_t kLongest>
class CodesTable {
public:
    consteval explicit CodesTable(const std::array<std::string_view, kTexts>& texts) {
        for (std::size_t t = 0; t < kTexts; ++t)
            sizes_[t] = screen_codes::putCells(texts[t], cells_[t].data(), kLongest);
    }
    ScreenCodes operator[](std::size_t t) const { return {cells_[t].data(), sizes_[t]}; }
    // The same; a t past the table's end throws, as the table's own at() does.
    ScreenCodes at(std::size_t t) const {
        if (t >= kTexts) throw std::out_of_range("CodesTable::at");
        return {cells_[t].data(), sizes_[t]};
    }

private:
    std::array<std::array<Cell, kLongest>, kTexts> cells_{};
    std::array<std::size_t, kTexts> sizes_{};
};

// n blanks' codes, at most a row of them, for blanking a field.
inline ScreenCodes blankCodes(int n) {
    constexpr ScreenCodes kRow =
        "                                                                                "_codes;
    static_assert(kRow.size == kColumns);
    return {kRow.cells, static_cast<std::size_t>(std::clamp(n, 0, kColumns))};
}

// Up to eight plain ASCII characters made on the spot, held in a word with the first in its low
// byte, as the codes print takes: a number's field is made so, and printed without a look at its
// characters, as a fixed text's codes are.
class ShortCodes {
public:
    ShortCodes(std::uint64_t chars, std::size_t size) : size_(std::min<std::size_t>(size, 8)) {
        if constexpr (std::endian::native == std::endian::little) {
            // Each four characters spread into the even bytes of a word: four cells in attribute 0.
            const auto spread = [](std::uint64_t four) {
                four = (four | four << 16) & 0x0000FFFF0000FFFF;
                return (four | four << 8) & 0x00FF00FF00FF00FF;
            };
            const std::uint64_t words[2] = {spread(chars & 0xFFFFFFFF), spread(chars >> 32)};
            static_assert(sizeof words == sizeof cells_);
            std::memcpy(static_cast<void*>(cells_.data()), words, sizeof words);
        } else {
            for (std::size_t k = 0; k < cells_.size(); ++k)
                cells_[k] = Cell{static_cast<std::uint8_t>(chars >> (8 * k)), 0};
        }
    }
    operator ScreenCodes() const { return {cells_.data(), size_}; }

private:
    std::array<Cell, 8> cells_;
    std::size_t size_;
};

class Screen;

// A whole screen of cells on cache lines of its own: the game copies whole pages onto the screen,
// and the C library copies one such page onto another in a third less time than pages lying anyhow.
struct alignas(64) ScreenPage : std::array<Cell, kRows * kColumns> {
    static constexpr std::size_t kCells = kRows * kColumns;
};

// Cells that a drawing always writes the same, recorded at first use and written again in the
// current colours: the frames and fixed texts of screens the game shows again and again.
class Stamp {
public:
    using Drawing = void (*)(Screen&);
    explicit Stamp(Drawing draw);
    // Writes the recorded cells and leaves the cursor where the drawing did. On the pixel
    // screen, or a narrow one where text wraps differently, the drawing itself runs.
    void drawOn(Screen& screen) const;
    // Clears the screen and writes the recorded cells, as one copy of a whole screen kept for
    // the colours last used: what a frame drawn on a cleared screen costs most of is the clear.
    void clearAndDrawOn(Screen& screen) const;
    // Writes the row from the column to its end as clearAndDrawOn leaves it, so a text on a page
    // can be drawn anew alone; false on a screen that clearAndDrawOn does not copy onto.
    bool clearRowOn(Screen& screen, int row, int column) const;

private:
    friend class Screen;
    // The runs of neighbouring cells the drawing writes, as copies of a fixed size: eight cells
    // a copy for runs of eight or more, four for runs of four to seven, one for shorter ones.
    // The copies of a run overlap where it is not a whole number of them, so writing a stamp
    // branches on no run's length: the runs' lengths vary, and such branches went either way.
    struct Copy {
        std::uint16_t to;    // into the screen's cells
        std::uint16_t from;  // into cells_
    };
    void addRun(std::uint16_t to, std::uint16_t from, std::uint16_t length);
    Drawing draw_;
    std::vector<Copy> eights_;
    std::vector<Copy> fours_;
    std::vector<Copy> ones_;
    // The runs' cells one after another, ready in the colours last used: copied, not built.
    mutable std::vector<Cell> cells_;
    mutable std::uint8_t cellsAttribute_ = 0;
    int row_ = 1;
    int column_ = 1;
    // The cleared screen with the cells written, made at first use in these colours.
    mutable std::unique_ptr<ScreenPage> page_;
    mutable std::uint8_t pageAttribute_ = 0;
};

// A screen's cells, in a page that snapshots of the screen may share: saving the screen and
// putting a snapshot back copy no cells, and a shared page is copied only when it is written on
// in part. The menu is saved after most of its drawings, and put back after nearly every action
// to be covered by the next place's page before anything is written on it.
class ScreenCells {
public:
    using Page = ScreenPage;
    ScreenCells() : page_(std::make_shared<Page>()) {}
    // A copy has cells of its own.
    ScreenCells(const ScreenCells& other) : page_(std::make_shared<Page>(*other.page_)) {}
    ScreenCells& operator=(const ScreenCells& other) {
        if (this != &other) std::copy(other.page_->begin(), other.page_->end(), overwrite());
        return *this;
    }
    const Cell* read() const { return page_->data(); }
    // The cells to write some of.
    Cell* write() {
        if (shared_) keepShared();
        return page_->data();
    }
    // The cells to write all of.
    Cell* overwrite() {
        if (shared_) leaveShared();
        return page_->data();
    }
    // Shows the page until it is written on.
    void show(std::shared_ptr<Page> page);
    // Shares the page with a snapshot: until the screen is written on, both read the same cells.
    void share(std::shared_ptr<Page>& into) const;

private:
    // Out of line, and without arguments: the writes that call them are the hot paths, and they
    // are called about once a page. Each gives the screen a page of its own, the first with the
    // shared cells in it.
    void keepShared();
    void leaveShared();
    // The page to write on where no snapshot holds page_ now, or none.
    std::shared_ptr<Page> ownPage();
    std::shared_ptr<Page> page_;
    // Whether a snapshot may hold the page too.
    mutable bool shared_ = false;
    // A page of the screen's own that no snapshot holds, kept for the next page it needs: the
    // screen goes from the menu's page to its own and back after nearly every action.
    mutable std::shared_ptr<Page> spare_;
};

class Screen {
public:
    Screen() { clear(); }

    // Clears every cell to blanks in the current colours and homes the cursor.
    void clear();
    // Rows and columns count from 1, as the game's screens do.
    void locate(int row, int column) {
        row_ = std::clamp(row, 1, kRows);
        column_ = std::clamp(column, 1, width_);
    }
    // Foreground 0-15; 16 added means blinking, as the old COLOR statement had it.
    void setColour(int foreground, int background);
    void setBorder(int colour) { border_ = colour & 0x0F; }
    // 80 columns in text mode, 40 on the pixel screen's text grid.
    void setWidth(int columns);
    int width() const { return width_; }
    // While attached, every cell written also draws its glyph into the pixel screen, and
    // clearing clears the pixels too. A copy of the screen is never attached.
    void attachPixels(FrameBuffer* pixels) { pixels_.target = pixels; }

    // Writes UTF-8 text at the cursor; characters code page 865 lacks show as '?'.
    void print(std::string_view utf8);
    // The same as printing the text they were made from. Inline, so a fixed text's length and
    // codes are known where it is printed, and its copy is a few words with no loop.
    void print(ScreenCodes codes) {
        const auto n = static_cast<int>(codes.size);
        if (n == 0 || pixels_.target != nullptr || column_ + n - 1 > width_) {
            printCodesAcross(codes);
            return;
        }
        copyCodes(cells_.write() + index(row_, column_), codes, attribute_);
        column_ += n;
        ++version_;
    }
    // The same, then the line feed that ends an output line.
    void printLine(std::string_view utf8) {
        print(utf8);
        lineFeed();
    }
    // The line feed alone, as printing nothing first: most texts printed in pieces end so.
    void printLine() { lineFeed(); }
    void printLine(ScreenCodes codes) {
        print(codes);
        lineFeed();
    }
    // Inline where the cell is on the cursor's row of the text screen: a typed answer echoes
    // every key so.
    void putCode(std::uint8_t code) {
        if (pixels_.target != nullptr || column_ > width_) return putCodeAcross(code);
        Cell& cell = cells_.write()[index(row_, column_)];
        cell.code = code;
        cell.attribute = attribute_;
        ++column_;
        ++version_;
    }
    // The screen never scrolls: a line feed on the last row stays there.
    void lineFeed() {
        if (row_ < kRows) ++row_;
        column_ = 1;
    }
    // Blanks the row in the current colours (78 blanks from column 1).
    void clearRow(int row);

    const Cell& cell(int row, int column) const { return cells_.read()[index(row, column)]; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    std::uint8_t attribute() const { return attribute_; }
    int border() const { return border_; }
    bool cursorVisible() const { return cursorVisible_; }
    void showCursor(bool visible) { cursorVisible_ = visible; }

    // The cells and the cursor, to be put back whole: for a screen drawn again the same.
    struct Snapshot {
        std::shared_ptr<ScreenCells::Page> cells;
        int row = 1;
        int column = 1;
    };
    void save(Snapshot& snapshot) const;
    // False on the pixel screen, whose pixels a snapshot does not hold, and for a snapshot never
    // saved.
    bool restore(const Snapshot& snapshot);
    // The same, and empties the snapshot, so the screen writes on its cells without a copy.
    bool takeBack(Snapshot& snapshot);

    // One row's cells, to be compared and written back whole.
    using RowCells = std::array<Cell, kColumns>;
    void copyRow(int row, RowCells& into) const {
        std::copy_n(cells_.read() + index(row, 1), kColumns, into.begin());
    }
    // Writes the row as `after` and puts the cursor there where the row reads as `before`; false
    // where it does not, and on a screen whose rows are not written whole this way: the pixel
    // screen, whose pixels a row does not hold, and a narrow one, where text wraps sooner.
    bool replaceRow(int row, const RowCells& before, const RowCells& after, int cursorRow, int cursorColumn);
    bool copiesRows() const { return pixels_.target == nullptr && width_ == kColumns; }

    // The text of a row in Unicode, trailing blanks removed.
    std::string rowText(int row) const;
    // Counts writes, so a front end can tell whether anything changed.
    std::uint64_t version() const { return version_; }

private:
    friend class Stamp;
    friend class CellsAlone;
    // Any text on the text screen, wrapping at the row's end; print takes the short plain ones
    // itself, and the pixel screen's.
    void printAcross(std::string_view utf8);
    // A code past the row's end, which wraps, or on the pixel screen.
    void putCodeAcross(std::uint8_t code);
    void printOnPixels(std::string_view utf8);
    // The glyphs of n codes just written at the cursor, on its row, are drawn together and the
    // cursor moved past them: a text's or codes' way onto the pixel screen when they fit.
    void drawnOnPixels(const std::uint8_t* glyphs, int n);
    // Copies codes, at least one, into cells in the attribute: four cells a word, the attribute
    // spread over the words' bytes the codes leave 0. The last four overlap the ones before
    // where the codes are not a whole number of fours.
    static void copyCodes(Cell* to, ScreenCodes codes, std::uint8_t attribute) {
        const std::size_t n = codes.size;
        if (n < 4) {
            for (std::size_t k = 0; k < n; ++k) to[k] = {codes.cells[k].code, attribute};
            return;
        }
        constexpr std::uint64_t kAttributeBytes =
            std::endian::native == std::endian::little ? 0x0100010001000100u : 0x0001000100010001u;
        const std::uint64_t attributes = attribute * kAttributeBytes;
        const auto copyFour = [&](std::size_t at) {
            std::uint64_t word = 0;
            std::memcpy(&word, codes.cells + at, sizeof word);
            word |= attributes;
            std::memcpy(static_cast<void*>(to + at), &word, sizeof word);
        };
        for (std::size_t at = 0; at + 4 < n; at += 4) copyFour(at);
        copyFour(n - 4);
    }
    // Codes that do not fit on their row, or go on the pixel screen.
    void printCodesAcross(ScreenCodes codes);
    // Writes the codes that nextCode(code) gives, until it returns false, onto the pixel screen.
    template <class NextCode>
    void printCodesOnPixels(NextCode nextCode);
    // False when the stamp cannot stand in for its drawing here.
    bool stamp(const Stamp& stamp);
    bool clearAndStamp(const Stamp& stamp);
    bool restampRow(const Stamp& stamp, int row, int column);
    // The stamp's cleared page in the current colours, made at first use in them.
    const ScreenPage& pageOf(const Stamp& stamp) const;
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
    }

    ScreenCells cells_;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t attribute_ = 0x07;
    int border_ = 0;
    bool cursorVisible_ = false;
    std::uint64_t version_ = 0;
    int width_ = kColumns;
    struct PixelsLink {
        FrameBuffer* target = nullptr;
        PixelsLink() = default;
        PixelsLink(const PixelsLink&) {}
        PixelsLink& operator=(const PixelsLink&) { return *this; }
    } pixels_;
};

// While it lives, what is printed goes to the screen's cells alone and the pixel screen is left as
// it is: for text whose pixels a picture put there holds.
class CellsAlone {
public:
    explicit CellsAlone(Screen& screen) : screen_(screen), pixels_(screen.pixels_.target) {
        screen.pixels_.target = nullptr;
    }
    ~CellsAlone() { screen_.pixels_.target = pixels_; }
    CellsAlone(const CellsAlone&) = delete;
    CellsAlone& operator=(const CellsAlone&) = delete;

private:
    Screen& screen_;
    FrameBuffer* pixels_;
};

// One row as a drawing found it and as it left it, with the values the drawing was made from: a
// row drawn again from the same values over the same cells is then written as one copy. The
// drawing must write on its own row alone, and read nothing but the values and the row.
template <class Values>
class RowMemory {
    static_assert(std::has_unique_object_representations_v<Values>, "values are compared bit for bit");

public:
    // Writes the row as the drawing remembered left it, with the cursor, when the values and the
    // row are as they were before it; false otherwise.
    bool replay(Screen& screen, int row, const Values& values) const {
        return known_ && row == row_ && std::memcmp(&values_, &values, sizeof values) == 0 &&
               screen.replaceRow(row, before_, after_, cursorRow_, cursorColumn_);
    }
    // Keeps the row as it reads before a drawing from these values...
    void begin(const Screen& screen, int row, const Values& values) {
        known_ = false;
        begun_ = screen.copiesRows();
        if (!begun_) return;
        row_ = row;
        values_ = values;
        screen.copyRow(row, before_);
    }
    // ...and as the drawing left it, with the cursor.
    void end(const Screen& screen) {
        if (!begun_) return;
        screen.copyRow(row_, after_);
        cursorRow_ = screen.cursorRow();
        cursorColumn_ = screen.cursorColumn();
        known_ = true;
    }

private:
    bool known_ = false;
    bool begun_ = false;
    int row_ = 0;
    Values values_{};
    Screen::RowCells before_{};
    Screen::RowCells after_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
};

}  // namespace tovalind
