#include "ui/frames.h"

#include <string>

namespace tovalind {
namespace {

std::string repeat(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

void horizontal(Screen& s, int row, std::string_view left, std::string_view right) {
    // Every menu and place draws these, so the rule is made once.
    static const std::string rule = repeat("═", 78);
    s.locate(row, 1);
    s.print(left);
    s.print(rule);
    s.print(right);
}

void sides(Screen& s, int row) {
    s.locate(row, 1);
    s.print("║");
    s.locate(row, 80);
    s.print("║");
}

}  // namespace

void printAt(Machine& m, int row, int column, std::string_view text) {
    m.screen().locate(row, column);
    m.screen().printLine(text);
}

void printAtSameLine(Machine& m, int row, int column, std::string_view text) {
    m.screen().locate(row, column);
    m.screen().print(text);
}

void drawScreenFrame(Machine& m) {
    Screen& s = m.screen();
    s.clear();
    horizontal(s, 1, "╔", "╗");
    for (int row = 2; row <= 21; ++row) sides(s, row);
    horizontal(s, 22, "╚", "╝");
}

void drawMenuFrame(Machine& m) {
    Screen& s = m.screen();
    horizontal(s, 1, "╔", "╗");
    sides(s, 2);
    horizontal(s, 3, "╠", "╣");
    horizontal(s, 20, "╠", "╣");
    printAtSameLine(m, 3, 49, "╦");
    printAtSameLine(m, 20, 49, "╩");
    for (int row = 4; row <= 19; ++row) {
        printAtSameLine(m, row, 49, "║");
        sides(s, row);
    }
    sides(s, 21);
    horizontal(s, 22, "╚", "╝");
}

}  // namespace tovalind
