// Feeds the saved-game reader any bytes at all: it must refuse them or load them, never crash,
// hang or misbehave. Bytes that start with a NUL, which no save does, are taken instead as the
// amounts of a game, whose save must load again and give every amount back as written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "shell/saved_game_format.h"
#include "ui/format.h"

namespace {

using namespace tovalind;

// Every stored value that is an amount, not a number the game looks a table up by.
std::vector<float*> amounts(GameState& s) {
    std::vector<float*> v = {&s.day, &s.actionCount, &s.auctionBid[4], &s.burglaryBaseMonth, &s.goldPrice};
    for (int p = 1; p <= kMaxPlayers; ++p) {
        for (float* f : {&s.cash[p],
                         &s.bankBalance[p],
                         &s.propertyValue[p],
                         &s.mortgage[p],
                         &s.rent[p],
                         &s.monthlySalary[p],
                         &s.taxAllowance[p],
                         &s.monthlyExpenses[p],
                         &s.skipTurns[p],
                         &s.amphetamineGrams[p],
                         &s.amphetamineCost[p],
                         &s.pistolCount[p],
                         &s.pistolCost[p],
                         &s.insurancePremium[p],
                         &s.burglaryCount[p],
                         &s.purchaseDay[p],
                         &s.downPayment[p],
                         &s.goldCost[p],
                         &s.goldGrams[p],
                         &s.financeLoanSum[p],
                         &s.financeDebt[p],
                         &s.financeInstalment[p],
                         &s.financeDueMonth[p],
                         &s.reminderLevel[p],
                         &s.auctionBid[static_cast<std::size_t>(p)]}) {
            v.push_back(f);
        }
        for (int k = 1; k <= kCompanies; ++k) {
            v.push_back(&s.shareHolding[p][k]);
            v.push_back(&s.shareCost[p][k]);
        }
        for (int i = 1; i <= kItems; ++i) v.push_back(&s.itemValue[p][i]);
    }
    for (int k = 1; k <= kCompanies; ++k) {
        v.push_back(&s.sharePrice[k]);
        v.push_back(&s.referencePrice[k]);
        v.push_back(&s.startPrice[k]);
    }
    return v;
}

float asWritten(float value) {
    if (std::isnan(value)) return 0.0f;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    return parseNumber(numberText(value)).value();
}

void readAsAFile(std::string_view bytes) {
    GameState s;
    fillFixedTables(s);
    if (!decodeSavedGame(bytes, s)) return;
    GameState again = s;
    if (!decodeSavedGame(encodeSavedGame(s), again)) std::abort();
}

void saveAsAmounts(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) return;
    GameState s;
    fillFixedTables(s);
    s.playerCount = 3;
    s.currentPlayer = 1;
    s.playerName = {"", "A", "B", "C"};
    const std::vector<float*> fields = amounts(s);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::memcpy(fields[i], data + (i * sizeof(float)) % (size - sizeof(float) + 1), sizeof(float));
    }
    GameState loaded;
    if (!decodeSavedGame(encodeSavedGame(s), loaded)) std::abort();
    const std::vector<float*> back = amounts(loaded);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (*back[i] != asWritten(*fields[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 0) {
        saveAsAmounts(data + 1, size - 1);
    } else {
        readAsAFile(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
