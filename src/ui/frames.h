// The two screen frames every screen of the game is drawn in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/format.h"
#include "ui/machine.h"

namespace tovalind {

// Clears the screen and draws the standard frame on rows 1-22.
void drawScreenFrame(Machine& m);
// Clears the screen and draws the main menu's frame, with its title row, two panels and message row.
void drawMenuFrame(Machine& m);
// The main menu's frame drawn cell by cell, for a stamp that holds more than the frame.
void menuFrameCells(Screen& s);
// The same for the standard frame.
void screenFrameCells(Screen& s);
// A double rule of `length` "═" between its two ends (either may be empty).
std::string doubleRule(std::string_view left, int length, std::string_view right);
// Prints text at (row, column) and ends the line, as most of the game's texts do.
inline void printAt(Screen& s, int row, int column, std::string_view text) {
    s.locate(row, column);
    s.printLine(text);
}
inline void printAt(Machine& m, int row, int column, std::string_view text) {
    printAt(m.screen(), row, column, text);
}
inline void printAt(Screen& s, int row, int column, ScreenCodes text) {
    s.locate(row, column);
    s.printLine(text);
}
inline void printAt(Machine& m, int row, int column, ScreenCodes text) {
    printAt(m.screen(), row, column, text);
}
// Prints texts, or codes, one after another at (row, column) and ends the line: the same as
// printing them joined, without joining them.
template <class First, class Second, class... More>
void printAt(Machine& m, int row, int column, const First& first, const Second& second, const More&... more) {
    Screen& s = m.screen();
    s.locate(row, column);
    s.print(first);
    s.print(second);
    (s.print(more), ...);
    s.printLine();
}
// The same as printMask for any number and field, making the mask's text.
void printMaskText(Screen& s, float value, int width);
// Prints plainChars(value) at the cursor; a whole number of up to six digits is written from its
// digits as codes, as printMask writes a mask.
void printPlain(Screen& s, float value);
// A number's mask made once, to be measured and printed after: a word of
// characters where the number fits its field of up to eight; anything else, which is rare, has
// maskChars make its text each time. One made with no number is empty.
class MaskField {
public:
    MaskField() = default;
    MaskField(float value, int width)
        : value_(value), width_(width), short_(shortMask(value, width, chars_)) {}
    std::size_t size() const { return short_ ? static_cast<std::size_t>(width_) : textSize(); }
    void printOn(Screen& s) const {
        if (short_) {
            s.print(ShortCodes(chars_, static_cast<std::size_t>(width_)));
        } else {
            printMaskText(s, value_, width_);
        }
    }

private:
    std::size_t textSize() const;
    float value_ = 0.0f;
    int width_ = 0;
    std::uint64_t chars_ = 0;
    bool short_ = true;
};
// Prints maskChars(value, width) at the cursor. A field of up to eight that the number fits is
// written from its digits as codes: the status screens print dozens of fields at every look, and
// a mask made as text and then read again to be printed cost more than the rest of the screen.
// Inline, so the field's codes go from the digits to the cells in registers.
inline void printMask(Screen& s, float value, int width) {
    MaskField(value, width).printOn(s);
}
// The same at (row, column), leaving the cursor after it.
inline void printMaskAt(Screen& s, int row, int column, float value, int width) {
    s.locate(row, column);
    printMask(s, value, width);
}
// n blanks, at most a row of them, for blanking a field without building a string.
inline std::string_view blanks(int n) {
    static constexpr std::string_view kRow =
        "                                                                                ";
    static_assert(kRow.size() == kColumns);
    return kRow.substr(0, static_cast<std::size_t>(std::clamp(n, 0, kColumns)));
}
// Whether a text of so many bytes, printed at `column`, ends on its row on the full width: its
// bytes are at least its characters.
inline bool bytesEndOnRow(std::size_t bytes, int column) {
    return static_cast<int>(bytes) <= kColumns - column + 1;
}
inline bool endsOnRow(std::string_view text, int column) {
    return bytesEndOnRow(text.size(), column);
}
// A fixed text and where it stands: the menus' texts are kept as tables of these.
struct PlacedText {
    int row;
    int column;
    std::string_view text;
};
// A fixed text as codes and where it stands, for the lines printed together as they come.
struct PlacedCodes {
    int row;
    int column;
    ScreenCodes codes;
};
// Prints every text of the table with printAt, in order; a Stamp's drawing as printTexts<kTable>.
template <const auto& kTexts>
void printTexts(Screen& s) {
    for (const PlacedText& placed : kTexts) printAt(s, placed.row, placed.column, placed.text);
}
// Prints text at (row, column) and leaves the cursor after it.
inline void printAtSameLine(Screen& s, int row, int column, std::string_view text) {
    s.locate(row, column);
    s.print(text);
}
inline void printAtSameLine(Machine& m, int row, int column, std::string_view text) {
    printAtSameLine(m.screen(), row, column, text);
}
inline void printAtSameLine(Screen& s, int row, int column, ScreenCodes text) {
    s.locate(row, column);
    s.print(text);
}
inline void printAtSameLine(Machine& m, int row, int column, ScreenCodes text) {
    printAtSameLine(m.screen(), row, column, text);
}

}  // namespace tovalind
