// What must hold of a game's state after every action, whatever the players typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace tovalind::autoplay {

class Invariants {
public:
    // How a player's total assets are counted; a test may hand in a formula that counts the
    // illegal goods, to see that the check catches it. Like the other checks it reads the state's
    // numbers only: while none of them changes, nothing is checked again.
    using AssetsFormula = float (*)(const GameState& s, int player);

    explicit Invariants(AssetsFormula assets = totalAssetsOf) : assets_(assets) {}

    // What is wrong with the state now; none when everything holds. Remembers what it needs
    // between calls, so one Invariants follows one game. The state is changed for a moment and
    // put back exactly as it was (see illegalGoods).
    std::optional<std::string> check(GameState& s) {
        // The checks read the state's numbers and nothing else, so numbers just as they were when
        // the checks last held hold again. Most keys change none: that test is made where the
        // check is called, and the checks are reached by a call only when something changed.
        const std::size_t first = firstChanged(s);
        if (first == runCount_) [[likely]]
            return std::nullopt;
        return checkChanged(s, first);
    }

    // Follows the calendar only, for play without the checks; check() does it too. The same month
    // again tells it nothing new.
    void follow(const GameState& s) {
        if (s.month != lastMonth_) (void)calendar(s);
    }

    // The year is over: the calendar went past December.
    bool yearEnded() const { return sawDecember_ && pastDecember_; }
    // Called once the game is over, to tell the end of the year from a quit in December.
    void gameOver(const GameState& s);

private:
    // Where the state's numbers lie, adjacent floats in one run, and where each run's bits are
    // kept in held_.
    struct FloatRun {
        std::size_t offset;
        std::size_t count;
        std::size_t at;
    };
    static const std::vector<FloatRun>& floatRuns();

    // The first run whose numbers differ from the bits kept of them; runCount_ when none does,
    // and the first while none are kept.
    std::size_t firstChanged(const GameState& s) const {
        if (held_.empty()) return 0;
        const auto* bits = reinterpret_cast<const unsigned char*>(&s);
        std::size_t i = 0;
        while (i < runCount_ && std::memcmp(bits + runs_[i].offset, held_.data() + runs_[i].at,
                                            runs_[i].count * sizeof(float)) == 0)
            ++i;
        return i;
    }
    // Copies the numbers of the runs from the first one on into the bits kept.
    void keep(const GameState& s, std::size_t first);
    // The runs from `first` on have changed: they are kept anew and the checks made.
    std::optional<std::string> checkChanged(GameState& s, std::size_t first);
    // The runs of the state's numbers from `firstChanged` on, kept anew, may have changed since the
    // checks last held.
    std::optional<std::string> checkNow(GameState& s, std::size_t firstChanged);
    bool sameMonthHolds(const GameState& s) const;
    std::optional<std::string> calendar(const GameState& s);
    // Someone holds illegal goods: whether they count in anyone's assets.
    std::optional<std::string> illegalGoods(GameState& s);

    AssetsFormula assets_;
    // The runs, kept at hand: the test of whether any changed is made at every key.
    const FloatRun* runs_ = floatRuns().data();
    std::size_t runCount_ = floatRuns().size();
    bool sawMonth13_ = false;
    bool sawDecember_ = false;
    bool pastDecember_ = false;
    bool yearOver_ = false;
    float lastMonth_ = 0.0f;
    // The bits of the state's numbers when the checks last held, or last looked; none after a
    // check that failed.
    std::vector<std::uint32_t> held_;
};

}  // namespace tovalind::autoplay
