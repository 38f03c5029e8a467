#include "economy/share_table.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

void crossBar(Screen& s, int row) {
    printAt(s, row, 1, doubleRule("╠", 78, "╣"));
}

void header(Screen& s) {
    printAt(s, 4, 2, "Nr.Selskab");
    printAt(s, 4, 22, "Start");
    printAt(s, 5, 22, "kurs ");
    printAt(s, 4, 30, "Gæld-");
    printAt(s, 5, 30, "ende ");
    printAt(s, 6, 30, "kurs ");
    printAt(s, 4, 38, "Kurs-");
    printAt(s, 5, 38, "ænd- ");
    printAt(s, 6, 38, "ring ");
    printAt(s, 4, 45, " Nominel");
    printAt(s, 5, 45, "beholdning ");
    printAt(s, 4, 58, "Gældende");
    printAt(s, 5, 58, " værdi  ");
    printAt(s, 4, 71, "Købspris");
}

// A company's number and name read the same on every table, so each row's are drawn once and
// stamped, where they were printed.
template <int Company>
void companyLabel(Screen& s) {
    printAtSameLine(s, Company + 7, 2, maskChars(static_cast<float>(Company), 2));
    printAtSameLine(s, Company + 7, 5, kCompanyTable[Company].name);
}

template <std::size_t... Index>
std::array<Stamp, sizeof...(Index)> companyLabels(std::index_sequence<Index...>) {
    return {Stamp(companyLabel<static_cast<int>(Index) + 1>)...};
}

void companyRow(Game& g, int i, float holding, float cost) {
    static const auto kLabels = companyLabels(std::make_index_sequence<kCompanies>());
    GameState& s = g.s;
    const int row = i + 7;
    kLabels.at(static_cast<std::size_t>(i - 1)).drawOn(g.m.screen());
    printAtSameLine(g.m, row, 23, maskChars(s.startPrice[i], 3));
    printAtSameLine(g.m, row, 31, maskChars(s.sharePrice[i], 3));
    const float change = s.sharePrice[i] - s.referencePrice[i];
    if (change != 0.0f) printAtSameLine(g.m, row, 39, plainChars(change));
    if (holding > 0.0f) {
        printAtSameLine(g.m, row, 45, maskChars(holding, 8));
        printAtSameLine(g.m, row, 58, maskChars(holdingValue(s.sharePrice[i], holding), 8));
        printAtSameLine(g.m, row, 71, maskChars(std::floor(cost), 8));
    } else {
        printAtSameLine(g.m, row, 45, blanks(8));
        printAtSameLine(g.m, row, 58, blanks(8));
        printAtSameLine(g.m, row, 71, blanks(8));
    }
    // The change column shows the move since anybody last looked.
    s.referencePrice[i] = s.sharePrice[i];
}

}  // namespace

void showShareTable(Game& g, const PerCompany& holding, const PerCompany& cost) {
    // The bars and the headings read the same every time, so they are drawn once and stamped.
    static const Stamp fixed([](Screen& s) {
        crossBar(s, 7);
        crossBar(s, 18);
        header(s);
    });
    fixed.drawOn(g.m.screen());
    for (int i = 1; i <= kCompanies; ++i) companyRow(g, i, holding[i], cost[i]);
}

}  // namespace tovalind
