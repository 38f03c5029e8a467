#include "economy/newspaper.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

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

// Months 0 and 13 have no news; neither has a month past them.
constexpr int kMonthsWithPages = 14;

// The frame and a month's news up to any pause read the same every time, so each month's paper,
// before the 10th and after, is drawn once and stamped as a whole page.
template <int Month, bool BeforeTenth>
void newsPage(Screen& s) {
    newspaperFrame(s);
    printNewsUntilPause(s, Month, BeforeTenth);
}

template <std::size_t... Month>
std::array<Stamp, 2 * sizeof...(Month)> newsPages(std::index_sequence<Month...>) {
    return {Stamp(newsPage<Month, false>)..., Stamp(newsPage<Month, true>)...};
}

const Stamp& newsPageStamp(int month, bool beforeTenth) {
    static const auto kPages = newsPages(std::make_index_sequence<kMonthsWithPages>());
    const int page =
        (month >= 0 && month < kMonthsWithPages ? month : 0) + (beforeTenth ? kMonthsWithPages : 0);
    return kPages.at(static_cast<std::size_t>(page));
}

}  // namespace

void showNewspaper(Game& g, float month, float day, float goldPrice) {
    const int m = static_cast<int>(month);
    const bool beforeTenth = !(day >= 10.0f);
    newsPageStamp(m, beforeTenth).clearAndDrawOn(g.m.screen());
    printNewsAfterPause(g, m, beforeTenth);
    if (m != kAugust) {
        Screen& screen = g.m.screen();
        printAtSameLine(screen, 19, 3, "Seneste guldpris: "_codes);
        printPlain(screen, goldPrice);
        screen.printLine(" kr. pr. gram"_codes);
    }
}

}  // namespace tovalind
