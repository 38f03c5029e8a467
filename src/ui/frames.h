// The two screen frames every screen of the game is drawn in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "ui/machine.h"

namespace tovalind {

// Clears the screen and draws the standard frame on rows 1-22.
void drawScreenFrame(Machine& m);
// Clears the screen and draws the main menu's frame, with its title row, two panels and message row.
void drawMenuFrame(Machine& m);
// The main menu's frame drawn cell by cell, for a stamp that holds more than the frame.
void menuFrameCells(Screen& s);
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
// n blanks, at most a row of them, for blanking a field without building a string.
inline std::string_view blanks(int n) {
    static constexpr std::string_view kRow =
        "                                                                                ";
    static_assert(kRow.size() == kColumns);
    return kRow.substr(0, static_cast<std::size_t>(std::clamp(n, 0, kColumns)));
}
// Whether a text printed at `column` ends on its row on the full width: its bytes are at least
// its characters.
inline bool endsOnRow(std::string_view text, int column) {
    return static_cast<int>(text.size()) <= kColumns - column + 1;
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
