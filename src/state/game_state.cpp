#include "state/game_state.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tovalind {

void fillFixedTables(GameState& s) {
    for (int k = 1; k <= kCompanies; ++k) s.sharePrice[k] = kCompanyTable[k].startPrice;
    for (int h = 1; h <= kHorses; ++h) s.horseName[h] = std::string(kHorseStartOrder[h]);
}

float holdingValue(float price, float nominal) {
    return std::floor(price * nominal / 100.0f);
}

namespace {

float sumOfHoldings(const PerCompany& prices, const PerCompany& holding) {
    float shareValue = 0.0f;
    for (int k = 1; k <= kCompanies; ++k) {
        // Most holdings are none: worth 0 or -0, which leave the sum as it is (a price that is not
        // finite still counts, making it NaN).
        if (holding[k] == 0.0f && std::isfinite(prices[k])) continue;
        shareValue += holdingValue(prices[k], holding[k]);
    }
    return shareValue;
}

// The bits in which two tables' companies differ, gathered a word at a time with no branch between
// the words: the tables are nearly always the same. Slot 0 is no company, and no share value reads
// it, so the ten companies are five whole words.
std::uint64_t differingBits(const PerCompany& a, const PerCompany& b) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::size_t kCompanyBytes = kCompanies * sizeof(float);
    static_assert(kCompanyBytes % kWord == 0);
    const auto* left = reinterpret_cast<const unsigned char*>(a.data() + 1);
    const auto* right = reinterpret_cast<const unsigned char*>(b.data() + 1);
    auto word = [](const unsigned char* bytes) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes, kWord);
        return w;
    };
    std::uint64_t differ = 0;
    for (std::size_t at = 0; at < kCompanyBytes; at += kWord) differ |= word(left + at) ^ word(right + at);
    return differ;
}

// The players' share values as last worked out, with the prices and each holding they came
// from. The menu works out every player's after every action, a division and a rounding a
// holding, and nineteen times in twenty neither prices nor holdings have moved since. Tables
// are compared bit for bit: a NaN is the same NaN, and 0 is not -0.
class ShareWorths {
public:
    // Forgets every value worked out at other prices: one look at the prices serves all players.
    void followPrices(const PerCompany& prices) {
        if (pricesKnown_ && differingBits(prices_, prices) == 0) [[likely]]
            return;
        takePrices(prices);
    }
    // The share value of the holding at the prices followed last.
    float valueOf(int p, const PerCompany& holding) {
        Worth& worth = worths_.at(static_cast<std::size_t>(p));
        if (!worth.known || differingBits(worth.holding, holding) != 0) [[unlikely]]
            workOut(worth, holding);
        return worth.value;
    }

private:
    struct Worth {
        PerCompany holding{};
        float value = 0.0f;
        bool known = false;
    };

    // The work when something moved is out of line, so that the looks, made after every action
    // when their code has long left the processor's cache, span only a few of its lines.
    [[gnu::noinline]] void takePrices(const PerCompany& prices) {
        prices_ = prices;
        pricesKnown_ = true;
        for (Worth& worth : worths_) worth.known = false;
    }
    [[gnu::noinline]] void workOut(Worth& worth, const PerCompany& holding) {
        worth.value = sumOfHoldings(prices_, holding);
        worth.holding = holding;
        worth.known = true;
    }

    PerCompany prices_{};
    bool pricesKnown_ = false;
    std::array<Worth, kMaxPlayers + 1> worths_{};
};

ShareWorths& shareWorths() {
    static ShareWorths worths;
    return worths;
}

// A player's share value at today's prices. Inline where the assets are counted: while anyone
// holds illegal goods, the rule checks count every player's assets twice at every change.
inline float shareValueNow(const GameState& s, int p) {
    ShareWorths& worths = shareWorths();
    worths.followPrices(s.sharePrice);
    return worths.valueOf(p, s.shareHolding.at(static_cast<std::size_t>(p)));
}

// A player's total assets, the share value worked out already.
float assetsWith(const GameState& s, int p, float shareValue) {
    float items = 0.0f;
    for (int i = 1; i <= kItems; ++i) items += s.itemValue[p][i];
    return s.bankBalance[p] + s.cash[p] + s.propertyValue[p] - s.mortgage[p] + shareValue + items +
           s.goldPrice * s.goldGrams[p] - s.financeDebt[p];
}

}  // namespace

float shareValueOf(const GameState& s, int p) {
    return shareValueNow(s, p);
}

float totalAssetsOf(const GameState& s, int p) {
    return assetsWith(s, p, shareValueNow(s, p));
}

void recomputeAssets(GameState& s) {
    ShareWorths& worths = shareWorths();
    worths.followPrices(s.sharePrice);
    for (int p = 1; p <= s.players(); ++p)
        s.totalAssets[p] =
            assetsWith(s, p, worths.valueOf(p, s.shareHolding.at(static_cast<std::size_t>(p))));
    s.leader = 0.0f;
    s.leadMargin = 0.0f;
    const auto& t = s.totalAssets;
    if (s.players() == 2) {
        if (t[2] < t[1]) {
            s.leader = 1.0f;
            s.leadMargin = t[1] - t[2];
        } else if (t[1] < t[2]) {
            s.leader = 2.0f;
            s.leadMargin = t[2] - t[1];
        }
    } else if (s.players() == 3) {
        for (int p = 1; p <= 3; ++p) {
            const int a = p % 3 + 1;
            const int b = (p + 1) % 3 + 1;
            if (t[p] > t[a] && t[p] > t[b]) {
                s.leader = static_cast<float>(p);
                break;
            }
        }
    }
}

}  // namespace tovalind
