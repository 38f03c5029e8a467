#include "autoplay/invariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "autoplay/state_values.h"

namespace tovalind::autoplay {
namespace {

static_assert(std::numeric_limits<float>::is_iec559, "the NaN check reads a float's bits");
static_assert(sizeof(float) == sizeof(std::uint32_t));

std::string number(float value) {
    return std::to_string(value);
}

// How many floats a member of the state is: a float, an array of them, or none.
template <class T>
constexpr std::size_t floatsIn() {
    if constexpr (std::is_same_v<T, float>) {
        return 1;
    } else if constexpr (requires {
                             std::tuple_size<T>::value;
                             typename T::value_type;
                         }) {
        return std::tuple_size<T>::value * floatsIn<typename T::value_type>();
    } else {
        return 0;
    }
}

// The first of the numbers that nearly every action moves, which the state keeps last.
constexpr float GameState::*kBusyNumbers = &GameState::currentPlayer;

}  // namespace

// The runs of adjacent float members are found once by visiting a state. They are compared in the
// order they lie in, and from the first that changed on they are checked and kept again. The
// state keeps its numbers together, the busy ones last, and they are two runs split there: a key
// that changes only busy numbers passes the others with one comparison, and only the busy ones are
// looked at again.
const std::vector<Invariants::FloatRun>& Invariants::floatRuns() {
    static const std::vector<FloatRun> runs = [] {
        std::vector<FloatRun> members;
        const GameState probe;
        const auto* base = reinterpret_cast<const unsigned char*>(&probe);
        auto offsetOf = [&](const auto& member) {
            return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&member) - base);
        };
        visitState(probe, [&](const char*, const auto& member) {
            using T = std::remove_cvref_t<decltype(member)>;
            constexpr std::size_t count = floatsIn<T>();
            if constexpr (count > 0) {
                static_assert(sizeof(T) == count * sizeof(float), "an array of floats without gaps");
                members.push_back({offsetOf(member), count, 0});
            }
        });
        std::sort(members.begin(), members.end(),
                  [](const FloatRun& a, const FloatRun& b) { return a.offset < b.offset; });
        const std::size_t busy = offsetOf(probe.*kBusyNumbers);
        std::vector<FloatRun> found;
        std::size_t at = 0;
        for (const FloatRun& member : members) {
            const bool adjacent =
                !found.empty() && found.back().offset + found.back().count * sizeof(float) == member.offset;
            if (adjacent && member.offset != busy) {
                found.back().count += member.count;
            } else {
                found.push_back({member.offset, member.count, at});
            }
            at += member.count;
        }
        return found;
    }();
    return runs;
}

// The bits kept of the runs lie one after another, from the first one's on.
void Invariants::keep(const GameState& s, std::size_t first) {
    // Only a check that keeps them all can find none kept yet.
    if (first == 0) held_.resize(runs_[runCount_ - 1].at + runs_[runCount_ - 1].count);
    const auto* bits = reinterpret_cast<const unsigned char*>(&s);
    for (std::size_t i = first; i < runCount_; ++i)
        std::memcpy(held_.data() + runs_[i].at, bits + runs_[i].offset, runs_[i].count * sizeof(float));
}

namespace {

// Whether every number is finite. A float is NaN or infinite when its exponent bits are all ones;
// adding one to such an exponent carries into the top bit, which no finite value's can reach. The
// numbers go sixteen at a time into sixteen carries, which the compiler keeps in a few wide
// registers: a loop of one wide register a step spent as much on the loop as on the numbers. The
// last few numbers go with the ones before them, as the last sixteen, rather than one by one.
bool allFinite(const std::uint32_t* bits, std::size_t count) {
    constexpr std::size_t kAtOnce = 16;
    std::array<std::uint32_t, kAtOnce> carries{};
    auto gather = [&](const std::uint32_t* at) {
        for (std::size_t j = 0; j < kAtOnce; ++j) carries[j] |= (at[j] & 0x7F800000u) + 0x00800000u;
    };
    std::size_t i = 0;
    for (; i + kAtOnce <= count; i += kAtOnce) gather(bits + i);
    std::uint32_t all = 0;
    if (i < count && count >= kAtOnce) {
        gather(bits + count - kAtOnce);
    } else {
        for (; i < count; ++i) all |= (bits[i] & 0x7F800000u) + 0x00800000u;
    }
    for (const std::uint32_t c : carries) all |= c;
    return (all & 0x80000000u) == 0;
}

// The first value of the state that is not a finite number, by name.
struct FindNonFinite {
    std::optional<std::string> found;

    void report(const char* name, int i, int j, float value) {
        if (found || std::isfinite(value)) return;
        std::string where = name;
        if (i >= 0) where += "[" + std::to_string(i) + "]";
        if (j >= 0) where += "[" + std::to_string(j) + "]";
        found = where + " is " + number(value);
    }
    void operator()(const char* name, const float& value) { report(name, -1, -1, value); }
    template <std::size_t N>
    void operator()(const char* name, const std::array<float, N>& values) {
        for (std::size_t i = 0; i < N; ++i) report(name, static_cast<int>(i), -1, values[i]);
    }
    template <std::size_t N, std::size_t M>
    void operator()(const char* name, const std::array<std::array<float, M>, N>& values) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < M; ++j)
                report(name, static_cast<int>(i), static_cast<int>(j), values[i][j]);
        }
    }
    // Texts and whole numbers cannot be NaN.
    template <class T>
    void operator()(const char*, const T&) {}
};

// The numbers as they were when the checks last held were all finite, so only the ones kept
// anew, from the first run that changed on, are looked at.
std::optional<std::string> nonFinite(const GameState& s, const std::vector<std::uint32_t>& kept,
                                     std::size_t from) {
    if (allFinite(kept.data() + from, kept.size() - from)) [[likely]]
        return std::nullopt;
    FindNonFinite find;
    visitState(s, find);
    return find.found;
}

// A player's illegal goods, taken out of the state and put back when it goes out of scope.
class IllegalGoodsSetAside {
public:
    explicit IllegalGoodsSetAside(GameState& s)
        : s_(s),
          grams_(std::exchange(s.amphetamineGrams, {})),
          gramsCost_(std::exchange(s.amphetamineCost, {})),
          pistols_(std::exchange(s.pistolCount, {})),
          pistolsCost_(std::exchange(s.pistolCost, {})) {}
    ~IllegalGoodsSetAside() {
        s_.amphetamineGrams = grams_;
        s_.amphetamineCost = gramsCost_;
        s_.pistolCount = pistols_;
        s_.pistolCost = pistolsCost_;
    }
    IllegalGoodsSetAside(const IllegalGoodsSetAside&) = delete;
    IllegalGoodsSetAside& operator=(const IllegalGoodsSetAside&) = delete;

private:
    GameState& s_;
    PerPlayer<float> grams_, gramsCost_, pistols_, pistolsCost_;
};

// Within the range and whole; the range is small, so the value fits a whole number exactly.
bool whole(float value, float low, float high) {
    return value >= low && value <= high && static_cast<float>(static_cast<std::int32_t>(value)) == value;
}

// Before the first calendar step of the game the day is not set yet.
bool dayAndPhaseHold(const GameState& s) {
    const bool calendarStarted = s.phase > 0.0f || s.month > 1.0f;
    return whole(s.day, calendarStarted ? 1.0f : 0.0f, 31.0f) && whole(s.phase, 0.0f, 16.0f);
}

// Whether anyone holds illegal goods. Every holding is looked at, with no branch between them:
// which of them are 0 follows no pattern.
bool anyIllegalGoods(const GameState& s) {
    bool held = false;
    for (int p = 1; p <= s.players(); ++p) {
        held |= (s.amphetamineGrams[p] != 0.0f) | (s.amphetamineCost[p] != 0.0f) |
                (s.pistolCount[p] != 0.0f) | (s.pistolCost[p] != 0.0f);
    }
    return held;
}

}  // namespace

// The month last seen held every rule of the months and set its marks then; nearly every check
// sees it again, and only the day and the phase are left to look at.
bool Invariants::sameMonthHolds(const GameState& s) const {
    return s.month == lastMonth_ && lastMonth_ != 0.0f && dayAndPhaseHold(s);
}

std::optional<std::string> Invariants::checkChanged(GameState& s, std::size_t first) {
    keep(s, first);
    auto wrong = checkNow(s, first);
    // Numbers that broke a rule are not kept: the next check looks at all of them again.
    if (wrong) held_.clear();
    return wrong;
}

std::optional<std::string> Invariants::checkNow(GameState& s, std::size_t firstChanged) {
    if (auto wrong = nonFinite(s, held_, runs_[firstChanged].at)) return wrong;
    // The month seen again, nearly every check, is passed here without a call.
    if (!sameMonthHolds(s)) [[unlikely]] {
        if (auto wrong = calendar(s)) return wrong;
    }
    if (s.playerCount != 0.0f) {
        if (!whole(s.playerCount, 1.0f, 3.0f)) return "playerCount is " + number(s.playerCount);
        if (!whole(s.currentPlayer, 1.0f, s.playerCount))
            return "currentPlayer is " + number(s.currentPlayer) + " of " + number(s.playerCount) +
                   " players";
    }
    // Only a player who holds illegal goods can have them counted.
    if (!anyIllegalGoods(s)) return std::nullopt;
    return illegalGoods(s);
}

std::optional<std::string> Invariants::calendar(const GameState& s) {
    if (sameMonthHolds(s)) [[likely]]
        return std::nullopt;
    const float month = s.month;
    // Month 13 is the end of the year itself; nothing goes on after it.
    if (sawMonth13_ && month != 13.0f) return "month went from 13 to " + number(month);
    if (!whole(month, 1.0f, 13.0f)) return "month is " + number(month);
    if (month == 13.0f) sawMonth13_ = true;
    if (month == 12.0f) sawDecember_ = true;
    // The months only go forwards, and only December may be followed by the end of the year.
    if (lastMonth_ != 0.0f && month != lastMonth_) {
        if (yearOver_) return "the calendar went on after the year's end (month " + number(month) + ")";
        if (month < lastMonth_) {
            if (lastMonth_ != 12.0f)
                return "month went back from " + number(lastMonth_) + " to " + number(month);
            yearOver_ = true;
        }
    }
    lastMonth_ = month;
    const bool calendarStarted = s.phase > 0.0f || month > 1.0f;
    if (!whole(s.day, calendarStarted ? 1.0f : 0.0f, 31.0f)) return "day is " + number(s.day);
    if (!whole(s.phase, 0.0f, 16.0f)) return "phase is " + number(s.phase);
    return std::nullopt;
}

std::optional<std::string> Invariants::illegalGoods(GameState& s) {
    // The assets as the game counts them now, and again by the very same formula with every
    // player's illegal goods set aside for a moment: no copy of the state, and nothing to drift.
    PerPlayer<float> counted{};
    PerPlayer<float> without{};
    for (int p = 1; p <= s.players(); ++p) counted[p] = assets_(s, p);
    {
        const IllegalGoodsSetAside aside(s);
        for (int p = 1; p <= s.players(); ++p) without[p] = assets_(s, p);
    }
    for (int p = 1; p <= s.players(); ++p) {
        if (counted[p] != without[p]) {
            return "illegal goods count in player " + std::to_string(p) + "'s total assets (" +
                   number(counted[p]) + " with them, " + number(without[p]) + " without)";
        }
    }
    return std::nullopt;
}

void Invariants::gameOver(const GameState& s) {
    pastDecember_ = sawMonth13_ || yearOver_ || (sawDecember_ && s.month != 12.0f);
}

}  // namespace tovalind::autoplay
