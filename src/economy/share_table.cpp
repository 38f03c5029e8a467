#include "economy/share_table.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// A company's number and name read the same on every table, so they are drawn with the bars and
// the headings: no text of a row reaches their cells.
void companyLabels(Screen& s) {
    for (int i = 1; i <= kCompanies; ++i) {
        printAtSameLine(s, i + 7, 2, maskChars(static_cast<float>(i), 2));
        printAtSameLine(s, i + 7, 5, kCompanyTable[static_cast<std::size_t>(i)].name);
    }
}

// What a company's row is drawn from, bit for bit: its prices, the holding and what it cost,
// and the colours.
using RowValues = std::array<std::uint32_t, 6>;

// Draws the row; the memory keeps it when every text ends on the row.
void drawCompanyRow(Game& g, int i, float holding, float cost, RowMemory<RowValues>& memory,
                    const RowValues& values) {
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    const int row = i + 7;
    const MaskField start(s.startPrice[i], 3);
    const MaskField price(s.sharePrice[i], 3);
    const float change = s.sharePrice[i] - s.referencePrice[i];
    const NumberChars moved = change != 0.0f ? plainChars(change) : NumberChars();
    const bool held = holding > 0.0f;
    MaskField nominal;
    MaskField worth;
    MaskField paid;
    if (held) {
        nominal = MaskField(holding, 8);
        worth = MaskField(holdingValue(s.sharePrice[i], holding), 8);
        paid = MaskField(std::floor(cost), 8);
    }
    const auto fits = [](const MaskField& field, int column) { return bytesEndOnRow(field.size(), column); };
    const bool onItsRow = fits(start, 23) && fits(price, 31) && endsOnRow(moved, 39) && fits(nominal, 45) &&
                          fits(worth, 58) && fits(paid, 71);
    if (onItsRow) memory.begin(screen, row, values);
    const auto field = [&](int column, const MaskField& mask) {
        screen.locate(row, column);
        mask.printOn(screen);
    };
    field(23, start);
    field(31, price);
    if (change != 0.0f) printAtSameLine(screen, row, 39, moved);
    const auto heldField = [&](int column, const MaskField& mask) {
        if (held) {
            field(column, mask);
        } else {
            printAtSameLine(screen, row, column, blankCodes(8));
        }
    };
    heldField(45, nominal);
    heldField(58, worth);
    heldField(71, paid);
    if (onItsRow) memory.end(screen);
}

// A company's row as the last few looks drew it, as many as there can be players. The table shows
// the holding of the player whose turn it is, and the turns go round: with one memory a company,
// each player's look drove out the last player's row.
struct RowMemories {
    static constexpr std::size_t kWays = kMaxPlayers;
    std::array<RowMemory<RowValues>, kWays> rows;
    std::size_t next = 0;  // the one to draw into next, round in turn

    bool replay(Screen& screen, int row, const RowValues& values) const {
        for (const RowMemory<RowValues>& memory : rows) {
            if (memory.replay(screen, row, values)) return true;
        }
        return false;
    }
    RowMemory<RowValues>& fresh() {
        RowMemory<RowValues>& memory = rows[next];
        next = (next + 1) % kWays;
        return memory;
    }
};

// The same prices and holding read the same on the same row: most looks at the table find most
// companies' rows as a recent look left them.
void companyRow(Game& g, int i, float holding, float cost) {
    static std::array<RowMemories, kCompanies + 1> memories;
    GameState& s = g.s;
    Screen& screen = g.m.screen();
    const RowValues values{std::bit_cast<std::uint32_t>(s.startPrice[i]),
                           std::bit_cast<std::uint32_t>(s.sharePrice[i]),
                           std::bit_cast<std::uint32_t>(s.referencePrice[i]),
                           std::bit_cast<std::uint32_t>(holding),
                           std::bit_cast<std::uint32_t>(cost),
                           screen.attribute()};
    RowMemories& memory = memories.at(static_cast<std::size_t>(i));
    if (!memory.replay(screen, i + 7, values)) drawCompanyRow(g, i, holding, cost, memory.fresh(), values);
    // The change column shows the move since anybody last looked.
    s.referencePrice[i] = s.sharePrice[i];
}

// The bars, the companies' labels and the headings, which end with the cursor where it stands
// after them.
void fixedTexts(Screen& s) {
    crossBar(s, 7);
    crossBar(s, 18);
    companyLabels(s);
    header(s);
}

}  // namespace

void showShareTable(Game& g, const PerCompany& holding, const PerCompany& cost) {
    // The bars, the labels and the headings read the same every time, so they are drawn once and
    // stamped.
    static const Stamp fixed(fixedTexts);
    fixed.drawOn(g.m.screen());
    showShareRows(g, holding, cost);
}

void drawShareTablePage(Machine& m) {
    static const Stamp page([](Screen& s) {
        screenFrameCells(s);
        fixedTexts(s);
    });
    page.clearAndDrawOn(m.screen());
}

void showShareRows(Game& g, const PerCompany& holding, const PerCompany& cost) {
    for (int i = 1; i <= kCompanies; ++i) companyRow(g, i, holding[i], cost[i]);
}

}  // namespace tovalind
