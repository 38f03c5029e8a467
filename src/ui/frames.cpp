#include "ui/frames.h"

#include <string>

#include "ui/cp865.h"

namespace tovalind {
namespace {

// A whole frame row in cell codes: every menu and place draws these, so each is made once.
std::string rule(std::string_view left, std::string_view right) {
    std::string row(left);
    for (int i = 0; i < 78; ++i) row += "═";
    return encodeCp865(row + std::string(right));
}

const std::string& ruleRow(int kind) {
    static const std::string rows[] = {rule("╔", "╗"), rule("╠", "╣"), rule("╚", "╝")};
    return rows[kind];
}
constexpr int kTop = 0;
constexpr int kMiddle = 1;
constexpr int kBottom = 2;

void horizontal(Screen& s, int row, int kind) {
    s.locate(row, 1);
    s.printCodes(ruleRow(kind));
}

const std::string& verticalCode() {
    static const std::string code = encodeCp865("║");
    return code;
}

void sides(Screen& s, int row) {
    s.locate(row, 1);
    s.printCodes(verticalCode());
    s.locate(row, 80);
    s.printCodes(verticalCode());
}

}  // namespace

void printAt(Screen& s, int row, int column, std::string_view text) {
    s.locate(row, column);
    s.printLine(text);
}

void printAt(Machine& m, int row, int column, std::string_view text) {
    printAt(m.screen(), row, column, text);
}

void printAtSameLine(Screen& s, int row, int column, std::string_view text) {
    s.locate(row, column);
    s.print(text);
}

void printAtSameLine(Machine& m, int row, int column, std::string_view text) {
    printAtSameLine(m.screen(), row, column, text);
}

namespace {

void screenFrameCells(Screen& s) {
    horizontal(s, 1, kTop);
    for (int row = 2; row <= 21; ++row) sides(s, row);
    horizontal(s, 22, kBottom);
}

void menuFrameCells(Screen& s) {
    horizontal(s, 1, kTop);
    sides(s, 2);
    horizontal(s, 3, kMiddle);
    horizontal(s, 20, kMiddle);
    s.locate(3, 49);
    s.print("╦");
    s.locate(20, 49);
    s.print("╩");
    for (int row = 4; row <= 19; ++row) {
        s.locate(row, 49);
        s.printCodes(verticalCode());
        sides(s, row);
    }
    sides(s, 21);
    horizontal(s, 22, kBottom);
}

}  // namespace

void drawScreenFrame(Machine& m) {
    static const Stamp frame(screenFrameCells);
    m.screen().clear();
    frame.drawOn(m.screen());
}

void drawMenuFrame(Machine& m) {
    static const Stamp frame(menuFrameCells);
    frame.drawOn(m.screen());
}

}  // namespace tovalind
