/*
 * Draws the two box frames through the screen's cursor and prints numbers as masks or plain text.
 * Each frame's stamp is made from its cell-drawing function on the first call and reused by later
 * ones.
 */
#include "ui/frames.h"

#include <cstdint>
#include <string>

namespace tovalind {
namespace {

void horizontal(Screen& s, int row, std::string_view left, std::string_view right) {
    s.locate(row, 1);
    s.print(doubleRule(left, 78, right));
}

void sides(Screen& s, int row) {
    s.locate(row, 1);
    s.print("║");
    s.locate(row, 80);
    s.print("║");
}

}  // namespace

// The length counts characters, not bytes: each "═" is three bytes of UTF-8, so 78 of them add
// 234.
std::string doubleRule(std::string_view left, int length, std::string_view right) {
    std::string rule(left);
    for (int i = 0; i < length; ++i) rule += "═";
    return rule += right;
}

void screenFrameCells(Screen& s) {
    horizontal(s, 1, "╔", "╗");
    for (int row = 2; row <= 21; ++row) sides(s, row);
    horizontal(s, 22, "╚", "╝");
}

void menuFrameCells(Screen& s) {
    horizontal(s, 1, "╔", "╗");
    sides(s, 2);
    horizontal(s, 3, "╠", "╣");
    horizontal(s, 20, "╠", "╣");
    // The junctions replace column 49 of the two rules, so they must be printed after them.
    s.locate(3, 49);
    s.print("╦");
    s.locate(20, 49);
    s.print("╩");
    for (int row = 4; row <= 19; ++row) {
        s.locate(row, 49);
        s.print("║");
        sides(s, row);
    }
    sides(s, 21);
    horizontal(s, 22, "╚", "╝");
}

void printMaskText(Screen& s, float value, int width) {
    s.print(maskChars(value, width));
}

void printPlain(Screen& s, float value) {
    std::uint64_t chars = 0;
    std::size_t size = 0;
    if (shortPlain(value, chars, size)) {
        s.print(ShortCodes(chars, size));
    } else {
        s.print(plainChars(value));
    }
}

std::size_t MaskField::textSize() const {
    // Reached only without a short mask, so the size can exceed width_: 12345 in a field of 4
    // gives "%12345", size 6.
    return maskChars(value_, width_).size();
}

void drawScreenFrame(Machine& m) {
    static const Stamp frame(screenFrameCells);
    frame.clearAndDrawOn(m.screen());
}

void drawMenuFrame(Machine& m) {
    static const Stamp frame(menuFrameCells);
    frame.clearAndDrawOn(m.screen());
}

}  // namespace tovalind
