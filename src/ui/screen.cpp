#include "ui/screen.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <tuple>

#include "ui/cp865.h"
#include "ui/pixel_draw.h"

namespace tovalind {
namespace {

// Byte by byte: a whole Cell built first goes through memory and stalls the loop.
inline void write(Cell& cell, std::uint8_t code, std::uint8_t attribute) {
    cell.code = code;
    cell.attribute = attribute;
}

// Copies kCells cells, a size the compiler knows and so moves in a register.
template <std::size_t kCells>
void copyCells(Cell* to, const Cell* from) {
    unsigned char chunk[kCells * sizeof(Cell)];
    std::memcpy(chunk, from, sizeof chunk);
    std::memcpy(static_cast<void*>(to), chunk, sizeof chunk);
}

}  // namespace

std::shared_ptr<ScreenCells::Page> ScreenCells::ownPage() {
    shared_ = false;
    // Where every snapshot that held the page has let it go, it is the screen's own again.
    if (page_.use_count() == 1) return nullptr;
    return spare_ ? std::move(spare_) : std::make_shared<Page>();
}

void ScreenCells::keepShared() {
    if (std::shared_ptr<Page> own = ownPage()) {
        *own = *page_;
        page_ = std::move(own);
    }
}

void ScreenCells::leaveShared() {
    if (std::shared_ptr<Page> own = ownPage()) page_ = std::move(own);
}

void ScreenCells::show(std::shared_ptr<Page> page) {
    if (page == page_) return;
    // The page left is kept where no snapshot holds it.
    if (!spare_ && (!shared_ || page_.use_count() == 1)) spare_ = std::move(page_);
    page_ = std::move(page);
    shared_ = true;
}

void ScreenCells::share(std::shared_ptr<Page>& into) const {
    if (into == page_) {
        shared_ = true;
        return;
    }
    // The page the snapshot lets go of is kept where no other holds it.
    if (!spare_ && into && into.use_count() == 1) spare_ = std::move(into);
    into = page_;
    shared_ = true;
}

void Screen::clear() {
    // Eight bytes at a time: filling cell by cell is ten times slower, and the game clears the
    // screen for every menu and place.
    const Cell blank{32, attribute_};
    const Cell four[4] = {blank, blank, blank, blank};
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, four, sizeof pattern);
    static_assert(sizeof four == sizeof pattern && ScreenPage::kCells * sizeof(Cell) % sizeof pattern == 0);
    auto* bytes = reinterpret_cast<unsigned char*>(cells_.overwrite());
    for (std::size_t at = 0; at < ScreenPage::kCells * sizeof(Cell); at += sizeof pattern)
        std::memcpy(bytes + at, &pattern, sizeof pattern);
    if (pixels_.target != nullptr) pixels_.target->clear();
    row_ = 1;
    column_ = 1;
    ++version_;
}

void Screen::setWidth(int columns) {
    width_ = std::clamp(columns, 1, kColumns);
    locate(row_, column_);
}

void Screen::setColour(int foreground, int background) {
    attribute_ = makeAttribute(foreground & 0x0F, background, (foreground & 0x10) != 0);
}

void Screen::putCodeAcross(std::uint8_t code) {
    if (column_ > width_) {
        // The old screen wrapped a line that ran past its last column.
        column_ = 1;
        lineFeed();
    }
    write(cells_.write()[index(row_, column_)], code, attribute_);
    if (pixels_.target != nullptr) drawGlyph(*pixels_.target, row_, column_, code);
    ++column_;
    ++version_;
}

namespace {

bool plainAscii(char c) {
    return c >= 32 && c < 127;
}

// The bytes of eight that are not plain ASCII, as their top bits, tested at once: a byte fails
// with its top bit set, when its low seven bits are 127 (adding 1 reaches the top bit), or when
// they are below 32 (adding 96 does not reach it). No sum carries into the next byte.
std::uint64_t notPlain(std::uint64_t bytes) {
    constexpr std::uint64_t kTop = 0x8080808080808080;
    const std::uint64_t low = bytes & ~kTop;
    const std::uint64_t del = low + 0x0101010101010101;
    const std::uint64_t printable = low + 0x6060606060606060;
    return (bytes | del | ~printable) & kTop;
}

bool allPlain(std::uint64_t bytes) {
    return notPlain(bytes) == 0;
}

static_assert(sizeof(Cell) == 2 && offsetof(Cell, code) == 0);

// Four bytes moved apart into the even bytes of a word: the codes of four cells.
std::uint64_t spread(std::uint64_t fourBytes) {
    fourBytes = (fourBytes | fourBytes << 16) & 0x0000FFFF0000FFFF;
    return (fourBytes | fourBytes << 8) & 0x00FF00FF00FF00FF;
}

// Writes four cells as one word; the word's bytes lie as the cells' do where the low byte comes
// first in memory, the only order in which the words below are written.
void writeFour(Cell* to, std::uint64_t fourBytes, std::uint8_t attribute) {
    const std::uint64_t word = spread(fourBytes) | std::uint64_t{attribute} * 0x0100010001000100u;
    std::memcpy(static_cast<void*>(to), &word, sizeof word);
}

std::uint64_t eightBytes(const char* text) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    return bytes;
}

std::uint64_t fourBytes(const char* text) {
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    return bytes;
}

// Writes the plain ASCII at the start of the text, at most `room` cells, and says how many:
// most texts are plain from start to end, and they go eight characters at a time. A short
// rest is read as the last eight, or as a first and a last four, written again where they
// overlap cells already written.
std::size_t writePlainRun(Cell* to, const char* text, std::size_t room, std::uint8_t attribute) {
    std::size_t k = 0;
    constexpr bool kWords = std::endian::native == std::endian::little;
    for (; kWords && k + 8 <= room; k += 8) {
        const std::uint64_t bytes = eightBytes(text + k);
        if (!allPlain(bytes)) break;
        writeFour(to + k, bytes & 0xFFFFFFFF, attribute);
        writeFour(to + k + 4, bytes >> 32, attribute);
    }
    if (kWords && k + 8 > room) {
        if (k == room) return room;
        if (room >= 8) {
            const std::uint64_t bytes = eightBytes(text + room - 8);
            if (allPlain(bytes)) {
                writeFour(to + room - 8, bytes & 0xFFFFFFFF, attribute);
                writeFour(to + room - 4, bytes >> 32, attribute);
                return room;
            }
        } else if (room >= 4) {
            const std::uint64_t first = fourBytes(text);
            const std::uint64_t last = fourBytes(text + room - 4);
            if (allPlain(first << 32 | last)) {
                writeFour(to, first, attribute);
                writeFour(to + room - 4, last, attribute);
                return room;
            }
        }
    }
    for (; k < room && plainAscii(text[k]); ++k) write(to[k], static_cast<std::uint8_t>(text[k]), attribute);
    return k;
}

// The code of a letter written as 0xC3 and one byte more at byte i, the Danish ones among them;
// 0 for any other character, and where code page 865 lacks the letter.
std::uint8_t letterAfterC3(const char* text, std::size_t i, std::size_t size) {
    if (text[i] != '\xC3' || i + 1 >= size) return 0;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    return (next & 0xC0) == 0x80 ? kCp865AfterC3[next & 0x3F] : 0;
}

// The code of the character at byte i, moving i past it; '?' for what code page 865 lacks.
std::uint8_t nextCode(std::string_view text, std::size_t& i) {
    if (plainAscii(text[i])) return static_cast<std::uint8_t>(text[i++]);
    if (const std::uint8_t code = letterAfterC3(text.data(), i, text.size()); code != 0) {
        i += 2;
        return code;
    }
    char32_t ch = 0;
    i += decodeOneUtf8(text, i, ch);
    return unicodeToCp865(ch).value_or('?');
}

// Writes fewer than eight plain characters, as a first and a last four that overlap, or one by
// one.
void writeFewPlain(Cell* to, const char* text, std::size_t n, std::uint8_t attribute) {
    if (n >= 4) {
        writeFour(to, fourBytes(text), attribute);
        writeFour(to + n - 4, fourBytes(text + n - 4), attribute);
        return;
    }
    for (std::size_t k = 0; k < n; ++k) write(to[k], static_cast<std::uint8_t>(text[k]), attribute);
}

// How far a run of text went: the bytes read and the cells written.
struct Run {
    std::size_t bytes;
    std::size_t cells;
};

// Writes the text into at most `room` cells while it is plain ASCII or letters after 0xC3, and
// says how far it went: it stops at the room's end, at the text's end or before any other
// character. The game's texts are Danish: a letter in the middle of eight bytes is taken where
// it stands, after the plain ones before it, and the eights go on after it.
Run writeRun(Cell* to, const char* text, std::size_t bytes, std::size_t room, std::uint8_t attribute) {
    constexpr bool kWords = std::endian::native == std::endian::little;
    std::size_t b = 0;
    std::size_t c = 0;
    while (kWords && b + 8 <= bytes && c + 8 <= room) {
        const std::uint64_t eight = eightBytes(text + b);
        const std::uint64_t odd = notPlain(eight);
        if (odd == 0) {
            writeFour(to + c, eight & 0xFFFFFFFF, attribute);
            writeFour(to + c + 4, eight >> 32, attribute);
            b += 8;
            c += 8;
            continue;
        }
        const auto plain = static_cast<std::size_t>(std::countr_zero(odd) / 8);
        writeFewPlain(to + c, text + b, plain, attribute);
        b += plain;
        c += plain;
        const std::uint8_t code = letterAfterC3(text, b, bytes);
        if (code == 0) return {b, c};
        write(to[c], code, attribute);
        b += 2;
        c += 1;
    }
    const std::size_t k = writePlainRun(to + c, text + b, std::min(bytes - b, room - c), attribute);
    return {b + k, c + k};
}

// Writes the text's cells while it is plain ASCII, and says whether all of it was: the pixel
// screen's texts are short, and Screen::print's run of words is kept for itself alone.
bool writePlainCells(Cell* to, std::string_view text, std::uint8_t attribute) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (!plainAscii(text[k])) return false;
        write(to[k], static_cast<std::uint8_t>(text[k]), attribute);
    }
    return true;
}

}  // namespace

void Screen::printOnPixels(std::string_view text) {
    Cell* const cells = cells_.write();
    if (text.size() <= static_cast<std::size_t>(std::max(width_ - column_ + 1, 0)) &&
        writePlainCells(cells + index(row_, column_), text, attribute_)) {
        // Mostly the text is plain and fits on its row: its bytes are the glyphs' codes.
        drawnOnPixels(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
        return;
    }
    std::size_t i = 0;
    printCodesOnPixels([&](std::uint8_t& code) {
        if (i == text.size()) return false;
        code = nextCode(text, i);
        return true;
    });
}

void Screen::drawnOnPixels(const std::uint8_t* glyphs, int n) {
    drawGlyphs(*pixels_.target, row_, column_, glyphs, n);
    column_ += n;
    version_ += static_cast<std::uint64_t>(n);
}

template <class NextCode>
void Screen::printCodesOnPixels(NextCode nextCode) {
    // As putCode, with the cursor in locals; the glyphs of each row's stretch of the text are
    // drawn together when the stretch ends.
    FrameBuffer& pixels = *pixels_.target;
    Cell* const cells = cells_.write();
    const std::uint8_t attribute = attribute_;
    const int width = width_;
    int row = row_;
    int column = column_;
    std::array<std::uint8_t, kColumns> codes;
    int stretch = 0;
    std::uint64_t written = 0;
    for (std::uint8_t code = 0; nextCode(code);) {
        if (column > width) {
            drawGlyphs(pixels, row, column - stretch, codes.data(), stretch);
            stretch = 0;
            column = 1;
            if (row < kRows) ++row;
        }
        write(cells[index(row, column)], code, attribute);
        codes[static_cast<std::size_t>(stretch++)] = code;
        ++column;
        ++written;
    }
    drawGlyphs(pixels, row, column - stretch, codes.data(), stretch);
    version_ += written;
    row_ = row;
    column_ = column;
}

namespace {

// Writes a text of one to eight characters that is plain ASCII, and says whether it was: most
// prints are a field's number, a label or a name that short. Four to eight cells go as a first
// and a last four, one to three as three writes; the writes overlap where the text is shorter.
bool writeShortPlain(Cell* to, std::string_view text, std::uint8_t attribute) {
    const std::size_t n = text.size();
    if (n >= 4) {
        const std::uint64_t first = fourBytes(text.data());
        const std::uint64_t last = fourBytes(text.data() + n - 4);
        if (!allPlain(first << 32 | last)) return false;
        writeFour(to, first, attribute);
        writeFour(to + n - 4, last, attribute);
        return true;
    }
    const char a = text[0];
    const char b = text[n / 2];
    const char c = text[n - 1];
    if (!plainAscii(a) || !plainAscii(b) || !plainAscii(c)) return false;
    write(to[0], static_cast<std::uint8_t>(a), attribute);
    write(to[n / 2], static_cast<std::uint8_t>(b), attribute);
    write(to[n - 1], static_cast<std::uint8_t>(c), attribute);
    return true;
}

}  // namespace

void Screen::print(std::string_view text) {
    const std::size_t n = text.size();
    if (pixels_.target != nullptr) {
        if (n != 0) printOnPixels(text);
        return;
    }
    if (n - 1 < 8 && std::endian::native == std::endian::little &&
        column_ + static_cast<int>(n) - 1 <= width_ &&
        writeShortPlain(cells_.write() + index(row_, column_), text, attribute_)) {
        column_ += static_cast<int>(n);
        ++version_;
        return;
    }
    printAcross(text);
}

void Screen::printCodesAcross(ScreenCodes codes) {
    if (codes.size == 0) return;
    const auto n = static_cast<int>(codes.size);
    if (pixels_.target != nullptr && column_ + n - 1 <= width_) {
        // Mostly the codes fit on their row, as a plain text's bytes do: the cells are copied
        // whole and the glyphs drawn together, not code by code.
        std::array<std::uint8_t, kColumns> glyphs;
        for (std::size_t k = 0; k < codes.size; ++k) glyphs[k] = codes.cells[k].code;
        copyCodes(cells_.write() + index(row_, column_), codes, attribute_);
        drawnOnPixels(glyphs.data(), n);
        return;
    }
    std::size_t k = 0;
    const auto nextCode = [&](std::uint8_t& code) {
        if (k == codes.size) return false;
        code = codes.cells[k++].code;
        return true;
    };
    if (pixels_.target != nullptr) {
        printCodesOnPixels(nextCode);
        return;
    }
    // As printAcross: the text wraps at the row's end, and the screen never scrolls.
    Cell* const cells = cells_.write();
    for (std::uint8_t code = 0; nextCode(code);) {
        if (column_ > width_) {
            column_ = 1;
            if (row_ < kRows) ++row_;
        }
        write(cells[index(row_, column_)], code, attribute_);
        ++column_;
    }
    ++version_;
}

void Screen::printAcross(std::string_view text) {
    if (text.empty()) return;
    // Printing is the game's hot path: everything the loop needs is kept in locals, since a
    // byte written to a cell could otherwise be taken for a change to the screen's own fields,
    // and plain text is copied a run at a time up to the row's end.
    const std::uint8_t attribute = attribute_;
    const int width = width_;
    Cell* const cells = cells_.write();
    int row = row_;
    int column = column_;
    for (std::size_t i = 0; i < text.size();) {
        if (column > width) {
            column = 1;
            if (row < kRows) ++row;
        }
        Cell* const to = cells + index(row, column);
        const auto room = static_cast<std::size_t>(width - column + 1);
        const Run run = writeRun(to, text.data() + i, text.size() - i, room, attribute);
        i += run.bytes;
        column += static_cast<int>(run.cells);
        if (run.cells < room && i < text.size()) {
            // Stopped before a character the run does not take.
            write(to[run.cells], nextCode(text, i), attribute);
            ++column;
        }
    }
    row_ = row;
    column_ = column;
    ++version_;
}

Stamp::Stamp(Drawing draw) : draw_(draw) {
    Screen drawn;
    // Cells the drawing writes get an attribute the blank screen has not.
    drawn.setColour(0, 0);
    drawn.clear();
    drawn.setColour(15, 7);
    draw(drawn);
    const std::uint8_t written = drawn.attribute();
    const Cell* const drawnCells = drawn.cells_.read();
    constexpr std::size_t kCells = ScreenPage::kCells;
    for (std::size_t i = 0; i < kCells;) {
        if (drawnCells[i].attribute != written) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < kCells && drawnCells[i].attribute == written) ++i;
        addRun(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(cells_.size()),
               static_cast<std::uint16_t>(i - start));
        cells_.insert(cells_.end(), drawnCells + start, drawnCells + i);
    }
    cellsAttribute_ = written;
    row_ = drawn.cursorRow();
    column_ = drawn.cursorColumn();
}

void Stamp::addRun(std::uint16_t to, std::uint16_t from, std::uint16_t length) {
    const auto copy = [&](std::uint16_t at) {
        return Copy{static_cast<std::uint16_t>(to + at), static_cast<std::uint16_t>(from + at)};
    };
    if (length >= 8) {
        for (std::uint16_t at = 0; at + 8 < length; at = static_cast<std::uint16_t>(at + 8))
            eights_.push_back(copy(at));
        eights_.push_back(copy(static_cast<std::uint16_t>(length - 8)));
    } else if (length >= 4) {
        fours_.push_back(copy(0));
        fours_.push_back(copy(static_cast<std::uint16_t>(length - 4)));
    } else {
        for (std::uint16_t at = 0; at < length; ++at) ones_.push_back(copy(at));
    }
}

void Stamp::drawOn(Screen& screen) const {
    if (!screen.stamp(*this)) draw_(screen);
}

void Stamp::clearAndDrawOn(Screen& screen) const {
    if (screen.clearAndStamp(*this)) return;
    screen.clear();
    drawOn(screen);
}

bool Stamp::clearRowOn(Screen& screen, int row, int column) const {
    return screen.restampRow(*this, row, column);
}

const ScreenPage& Screen::pageOf(const Stamp& stamp) const {
    if (!stamp.page_ || stamp.pageAttribute_ != attribute_) {
        Screen page = *this;
        page.clear();
        page.stamp(stamp);
        const Cell* const drawn = page.cells_.read();
        if (!stamp.page_) stamp.page_ = std::make_unique<ScreenPage>();
        std::copy(drawn, drawn + ScreenPage::kCells, stamp.page_->begin());
        stamp.pageAttribute_ = attribute_;
    }
    return *stamp.page_;
}

bool Screen::clearAndStamp(const Stamp& stamp) {
    if (!copiesRows()) return false;
    const ScreenPage& page = pageOf(stamp);
    std::copy(page.begin(), page.end(), cells_.overwrite());
    row_ = stamp.row_;
    column_ = stamp.column_;
    ++version_;
    return true;
}

bool Screen::restampRow(const Stamp& stamp, int row, int column) {
    if (!copiesRows()) return false;
    const ScreenPage& page = pageOf(stamp);
    const std::size_t from = index(row, column);
    const std::size_t end = index(row, kColumns) + 1;
    std::copy(page.begin() + static_cast<std::ptrdiff_t>(from),
              page.begin() + static_cast<std::ptrdiff_t>(end), cells_.write() + from);
    ++version_;
    return true;
}

bool Screen::stamp(const Stamp& stamp) {
    if (!copiesRows()) return false;
    if (stamp.cellsAttribute_ != attribute_) {
        for (Cell& cell : stamp.cells_) cell.attribute = attribute_;
        stamp.cellsAttribute_ = attribute_;
    }
    Cell* const cells = cells_.write();
    const Cell* const ready = stamp.cells_.data();
    for (const Stamp::Copy& copy : stamp.eights_) copyCells<8>(cells + copy.to, ready + copy.from);
    for (const Stamp::Copy& copy : stamp.fours_) copyCells<4>(cells + copy.to, ready + copy.from);
    for (const Stamp::Copy& copy : stamp.ones_) cells[copy.to] = ready[copy.from];
    row_ = stamp.row_;
    column_ = stamp.column_;
    ++version_;
    return true;
}

void Screen::save(Snapshot& snapshot) const {
    cells_.share(snapshot.cells);
    snapshot.row = row_;
    snapshot.column = column_;
}

bool Screen::restore(const Snapshot& snapshot) {
    if (pixels_.target != nullptr || !snapshot.cells) return false;
    cells_.show(snapshot.cells);
    row_ = snapshot.row;
    column_ = snapshot.column;
    ++version_;
    return true;
}

bool Screen::takeBack(Snapshot& snapshot) {
    if (!restore(snapshot)) return false;
    snapshot.cells.reset();
    return true;
}

namespace {

// In one plain loop of words the compiler does two or more at a time: a row memory asks at
// nearly every look, and a call to memcmp cost more than the comparison.
bool sameCells(const Cell* row, const Screen::RowCells& cells) {
    constexpr std::size_t kWords = sizeof(Screen::RowCells) / sizeof(std::uint64_t);
    static_assert(sizeof(Screen::RowCells) % sizeof(std::uint64_t) == 0);
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        std::uint64_t mine = 0;
        std::uint64_t theirs = 0;
        std::memcpy(&mine, reinterpret_cast<const unsigned char*>(row) + 8 * i, sizeof mine);
        std::memcpy(&theirs, reinterpret_cast<const unsigned char*>(cells.data()) + 8 * i, sizeof theirs);
        differ |= mine ^ theirs;
    }
    return differ == 0;
}

}  // namespace

bool Screen::replaceRow(int row, const RowCells& before, const RowCells& after, int cursorRow,
                        int cursorColumn) {
    if (!copiesRows() || !sameCells(cells_.read() + index(row, 1), before)) return false;
    std::memcpy(static_cast<void*>(cells_.write() + index(row, 1)), after.data(), sizeof after);
    row_ = cursorRow;
    column_ = cursorColumn;
    ++version_;
    return true;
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
