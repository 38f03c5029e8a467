#include "shell/bookkeeping.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "ui/format.h"

namespace tovalind {

void sweepNegativeCash(GameState& s) {
    for (int p = 1; p <= s.players(); ++p) {
        if (s.cash[p] < 0.0f) {
            s.bankBalance[p] += s.cash[p];
            s.cash[p] = 0.0f;
        }
    }
}

namespace {

// A player's housing costs 100 times the factor of the home they live in.
float housingTerm(const GameState& s, int slot) {
    const int type = static_cast<int>(s.housingType[slot]);
    if (type < 1 || type >= static_cast<int>(kHousingTypes.size())) return 0.0f;
    return kHousingTypes[static_cast<std::size_t>(type)].factor;
}

}  // namespace

void recomputeBudget(Game& g) {
    GameState& s = g.s;
    g.m.reseedFromClock();
    for (int i = 1; i <= kMaxPlayers; ++i) {
        float allowance = g.draw(200.0f) + std::floor(s.monthlySalary[i] / 10.0f);
        if (s.mortgage[i] > 0.0f) allowance += std::floor(s.mortgage[i] / 75.0f);
        if (s.monthlySalary[i] < allowance && s.monthlySalary[i] > 0.0f) {
            allowance = std::floor(0.8f * s.monthlySalary[i]);
        }
        if (allowance < 200.0f) allowance = 200.0f + g.draw(300.0f);
        s.taxAllowance[i] = allowance;
        s.monthlyExpenses[i] = 100.0f * housingTerm(s, i) + 500.0f + std::floor(s.monthlySalary[i] / 11.0f) +
                               s.videoRent[i] + s.insurancePremium[i];
    }
}

namespace {

// A line that is another is written out of line: inlined, the six writes of a string made the
// menu's bookkeeping many times the size of its comparisons, and it is reached once an action,
// when its code has long left the processor's cache.
[[gnu::noinline]] void replaceMessage(std::string& line, std::string_view text) {
    line.assign(text);
}

// The messages are built before every menu and seldom change, so a line is written only when it
// is another: comparing with a text of known length is a few loads, writing it a call.
inline void setMessage(std::string& line, std::string_view text) {
    if (std::string_view(line) != text) [[unlikely]]
        replaceMessage(line, text);
}
// The message when it is to be shown, a blank otherwise.
inline void showIf(std::string& line, bool shown, std::string_view text) {
    if (shown) {
        setMessage(line, text);
    } else {
        setMessage(line, " ");
    }
}

[[gnu::noinline]] void highestBidLine(std::string& line, float highest) {
    line = "Højeste bud kr." + numberText(highest);
}

}  // namespace

void buildSideMessages(GameState& s) {
    const int p = s.current();
    std::array<std::string, 6>& lines = s.sideMessage;
    setMessage(lines[0], " ");
    showIf(lines[1], s.cash[p] == 0.0f, "Du har ingen kontanter");
    showIf(lines[2], s.bankBalance[p] < 0.0f, "Du står i gæld");
    showIf(lines[3], s.job[p] == kUnemployed, "Du er arbejdsløs");
    showIf(lines[4], s.newspaperFresh == 1.0f, "Børsen er udkommet !");
    const float highest = *std::max_element(s.auctionBid.begin() + 1, s.auctionBid.end());
    if (highest > 0.0f) [[unlikely]] {
        highestBidLine(lines[5], highest);
    } else {
        setMessage(lines[5], " ");
    }
    if (s.day > 3.0f) s.newspaperFresh = 0.0f;
}

}  // namespace tovalind
