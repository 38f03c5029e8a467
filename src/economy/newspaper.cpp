#include "economy/newspaper.h"

#include <string>

#include "economy/news.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

constexpr int kAugust = 8;

void newspaperFrame(Screen& s) {
    printAt(s, 1, 1, doubleRule("╔", 53, "╗"));
    for (int row = 2; row <= 19; ++row) {
        printAtSameLine(s, row, 1, "║");
        printAtSameLine(s, row, 55, "║");
    }
    printAt(s, 20, 1, doubleRule("╚", 53, "╝"));
    printAt(s, 2, 3, "B Ø R S E N ");
    printAt(s, 2, 44, "Pris kr.50");
}

}  // namespace

void drawNewspaperFrame(Machine& m) {
    static const Stamp frame(newspaperFrame);
    m.screen().clear();
    frame.drawOn(m.screen());
}

void showNewspaper(Game& g, float month, float day, float goldPrice) {
    drawNewspaperFrame(g.m);
    printMonthlyNews(g, month, day);
    if (static_cast<int>(month) != kAugust) {
        printAt(g.m, 19, 3, "Seneste guldpris: " + plainNumber(goldPrice) + " kr. pr. gram");
    }
}

}  // namespace tovalind
