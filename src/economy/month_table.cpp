/*
 * Moves the gold price and the share prices by the rules laid down for one month. applyMonthTable
 * picks the month's row, and moved works out a new price for each entry from the price as it
 * stands, which is then stored for gold or handed to setSharePrice for a company. Prices and
 * salaries are changed in place, so a second call for the same month applies it all again.
 */
#include "economy/month_table.h"

#include <array>
#include <cmath>
#include <span>

#include "economy/share_price.h"

namespace tovalind {
namespace {

// Shares the target field with the companies, which works because they count from 1.
constexpr int kGold = 0;
constexpr int kBreweryDriver = 6;

// Rise: + (INT(span x RND) + offset); Fall: - INT(span x RND) + offset;
// Times and Over: INT of the price times or over the factor.
enum class Op { Rise, Fall, Times, Over };

struct PriceMove {
    int target;  // a company 1-10, or kGold
    Op op;
    float amount;  // the span of the draw, or the factor
    float offset;
};

// A Rise with span 30 and offset 5 adds 5 to 34, since the draw runs from 0 to 29.
constexpr std::array kJanuary = {
    PriceMove{4, Op::Rise, 30, 5},
    PriceMove{6, Op::Rise, 12, 5},
    PriceMove{kGold, Op::Rise, 50, 10},
};
constexpr std::array kFebruary = {
    PriceMove{1, Op::Rise, 10, 5},
    PriceMove{10, Op::Rise, 8, 5},
    PriceMove{6, Op::Fall, 12, 5},
    PriceMove{kGold, Op::Rise, 50, 10},
};
// Gold's offset of -40 lets this Rise move the price by anything from -40 to +9.
constexpr std::array kMarch = {
    PriceMove{1, Op::Rise, 5, 4},
    PriceMove{10, Op::Fall, 8, -2},
    PriceMove{kGold, Op::Rise, 50, -40},
};
constexpr std::array kApril = {
    PriceMove{5, Op::Times, 0.95f, 0},
    PriceMove{6, Op::Times, 0.79f, 0},
    PriceMove{8, Op::Fall, 10, -5},
    PriceMove{kGold, Op::Rise, 20, 0},
};
// A Fall with a positive offset can end higher: company 1 moves between +4 and -15.
constexpr std::array kMay = {
    PriceMove{1, Op::Fall, 20, 4}, PriceMove{8, Op::Rise, 5, 4},      PriceMove{6, Op::Rise, 12, 5},
    PriceMove{4, Op::Rise, 10, 5}, PriceMove{kGold, Op::Rise, 50, 0},
};
// Over divides and rounds down: a price of 200 gives 200 / 1.7 = 117.6, so 117.
constexpr std::array kJune = {
    PriceMove{9, Op::Over, 1.7f, 0},
    PriceMove{8, Op::Rise, 5, 4},
    PriceMove{kGold, Op::Fall, 10, 0},
};
constexpr std::array kJuly = {
    PriceMove{3, Op::Rise, 5, 4},
    PriceMove{kGold, Op::Fall, 100, 0},
};
constexpr std::array kAugust = {
    PriceMove{3, Op::Rise, 5, 4},
    PriceMove{1, Op::Rise, 15, 5},
    PriceMove{kGold, Op::Fall, 100, 10},
};
constexpr std::array kSeptember = {
    PriceMove{5, Op::Rise, 10, 5},
    PriceMove{7, Op::Fall, 10, -5},
    PriceMove{kGold, Op::Rise, 100, 0},
};
constexpr std::array kOctober = {
    PriceMove{1, Op::Rise, 10, 5}, PriceMove{2, Op::Rise, 10, 5},     PriceMove{7, Op::Fall, 5, 40},
    PriceMove{8, Op::Fall, 5, -5}, PriceMove{kGold, Op::Rise, 50, 0},
};
constexpr std::array kNovember = {
    PriceMove{4, Op::Rise, 10, 5},
    PriceMove{5, Op::Fall, 10, -5},
    PriceMove{7, Op::Over, 2.25f, 0},
    PriceMove{kGold, Op::Fall, 50, 10},
};

// The rows by month; December's paper has no row, and month 0 means none was opened.
constexpr std::array<std::span<const PriceMove>, 13> kByMonth = {std::span<const PriceMove>{},
                                                                 kJanuary,
                                                                 kFebruary,
                                                                 kMarch,
                                                                 kApril,
                                                                 kMay,
                                                                 kJune,
                                                                 kJuly,
                                                                 kAugust,
                                                                 kSeptember,
                                                                 kOctober,
                                                                 kNovember};

std::span<const PriceMove> rowOf(int m) {
    // Index 12 holds an empty span, and a month outside 1 to 12 gets one as well, so the loop over
    // the row then has nothing to do.
    return m >= 1 && m <= 12 ? kByMonth[static_cast<std::size_t>(m)] : std::span<const PriceMove>{};
}

// Rise and Fall take one draw each, Times and Over none, so reordering a month's entries changes
// which draw each price gets.
float moved(Game& g, float price, const PriceMove& move) {
    switch (move.op) {
        case Op::Rise:
            return price + (g.draw(move.amount) + move.offset);
        case Op::Fall:
            return price - g.draw(move.amount) + move.offset;
        case Op::Times:
            return std::floor(price * move.amount);
        case Op::Over:
            return std::floor(price / move.amount);
    }
    return price;
}

}  // namespace

void applyMonthTable(Game& g, float m) {
    GameState& s = g.s;
    const int month = static_cast<int>(m);
    if (month == 7) {
        // The drivers' strike won them their 10 %.
        for (int p = 1; p <= kMaxPlayers; ++p) {
            // A salary of 9005 comes to 9905.5 and is rounded down to 9905.
            if (s.job[p] == kBreweryDriver) s.monthlySalary[p] = std::floor(1.1f * s.monthlySalary[p]);
        }
    }
    for (const PriceMove& move : rowOf(month)) {
        if (move.target == kGold) {
            s.goldPrice = moved(g, s.goldPrice, move);
        } else {
            setSharePrice(s, move.target, moved(g, s.sharePrice[move.target], move));
        }
    }
}

}  // namespace tovalind
