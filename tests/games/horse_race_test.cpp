#include "games/horse_race.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/headless_game.h"
#include "support/pixel_golden.h"
#include "ui/format.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::typed;
constexpr auto cells = testing::cellText;

// Any screen shown during the game had the text at (row, column).
bool everShown(const HeadlessGame& t, int row, int column, const std::string& text) {
    const int length = static_cast<int>(decodeUtf8(text).size());
    return std::any_of(t.platform.presented().begin(), t.platform.presented().end(),
                       [&](const Screen& s) { return cells(s, row, column, length) == text; });
}

struct Raced {
    float cash = 0;
    std::array<float, 6> odds{};
    int winner = 0;  // 0: no race
    std::string line23;
    std::string marks;  // column 29 of rows 17-21
    int mostMarks = 0;  // leader marks on one screen during the race
    double seconds = 0;
};

Raced race(float cash, const std::string& script) {
    HeadlessGame t(script);
    t.newGame(1);
    Raced r;
    r.cash = cash;
    t.run([&](Game& g) { horseRace(g, r.cash); });
    r.seconds = t.platform.secondsSinceStart();
    for (const Screen& s : t.platform.presented()) {
        if (cells(s, 17, 20, 5) != "Odds:") continue;
        int marks = 0;
        for (int row = 17; row <= 21; ++row) marks += s.cell(row, 29).code == 17;
        r.mostMarks = std::max(r.mostMarks, marks);
        for (int i = 1; i <= 5; ++i) r.odds[i] = std::stof(cells(s, 16 + i, 25, 4));
        for (int i = 1; i <= 5; ++i) {
            if (cells(s, 3 + 2 * i, 15, 8) == "Vinder: ") r.winner = i;
        }
        if (r.winner == 0) continue;
        r.line23 = cells(s, 23, 1, 39);
        r.marks = "";
        for (int row = 17; row <= 21; ++row) r.marks += cells(s, row, 29, 1);
    }
    return r;
}

TEST(HorseRace, OddsAddingUpToTwentyStandAndTwentyOneComeDown) {
    HeadlessGame t;
    Game& g = t.game;
    RaceOdds twenty = {0, 9, 4, 3, 2, 2};
    const RaceOdds before = twenty;
    const Random generator = g.m.random();
    lowerOdds(g, twenty);
    EXPECT_EQ(twenty, before);
    EXPECT_EQ(g.m.random().next(), Random(generator).next()) << "no draw is made";

    for (int seed = 0; seed < 20; ++seed) {
        g.m.random().reseed(static_cast<float>(seed) * 0.37f);
        RaceOdds odds = {0, 9, 4, 4, 2, 2};
        lowerOdds(g, odds);
        EXPECT_TRUE(odds[1] == 8.0f || odds[1] == 8.5f) << odds[1];
        EXPECT_TRUE(odds[2] == 3.0f || odds[2] == 3.5f) << odds[2];
        for (int i = 4; i <= 5; ++i) {
            // Fallen below 2: 1.0-1.4 or 1.5, and maybe half a point more; one decimal at most.
            EXPECT_GE(odds[i], 1.0f);
            EXPECT_LE(odds[i], 2.0f);
            EXPECT_EQ(maskNumber(odds[i] * 10.0f, 3), maskNumber(std::round(odds[i] * 10.0f), 3));
        }
    }
}

TEST(HorseRace, OddsReadAsPrintfWritesThemToOneDecimal) {
    auto printed = [](float odds) {
        char text[64];
        std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(odds));
        return std::string(std::strlen(text) > 4 ? "%" : "") + text;
    };
    // Halves that floats hold exactly go to the even digit; those they hold a little off go the
    // way they lie. Past four places the odds get a "%" before them.
    for (const float odds : {0.0f, 0.05f, 0.25f, 0.35f, 0.75f, 1.0f, 1.45f, 1.7f, 2.25f, 2.75f, 9.95f, 9.96f,
                             99.94f, 99.95f, 99.96f, 123.45f, 1e7f, -1.5f}) {
        EXPECT_EQ(oddsText(odds), printed(odds)) << odds;
    }
    for (float odds = 1.0f; odds < 16.0f; odds = std::nextafter(odds, 20.0f) + 0.00037f) {
        ASSERT_EQ(oddsText(odds), printed(odds)) << odds;
    }
}

TEST(HorseRace, BettingRefusals) {
    HeadlessGame t(typed("6") + typed("abc") + typed("2") + typed("3000.5") + typed("-1") + typed("3000") +
                   typed("4") + typed("2500") + typed("0"));
    t.newGame(1);
    float cash = 5000;
    t.run([&](Game& g) { horseRace(g, cash); });
    EXPECT_TRUE(everShown(t, 23, 25, "Forkert sats"));
    EXPECT_TRUE(everShown(t, 23, 25, "Det har du ikke"));
    EXPECT_EQ(std::count(t.platform.pauses().begin(), t.platform.pauses().end(), 2.0), 3);
    EXPECT_TRUE(everShown(t, 18, 32, "Kr"));
    EXPECT_FALSE(everShown(t, 20, 32, "Kr")) << "no stake on runner 4";
    EXPECT_TRUE(everShown(t, 23, 1, "... og hestene er i gang")) << "one bet was placed: the race runs";
    EXPECT_GE(cash, 2000);
}

TEST(HorseRace, BetsOnOneRunnerAddUpAndTheThirdEndsTheBetting) {
    HeadlessGame t(typed("1") + typed("3000") + typed("1") + typed("3000") + typed("2") + typed("100") +
                   "screen\n");
    t.newGame(1);
    float cash = 10000;
    t.run([&](Game& g) { horseRace(g, cash); });
    const float odds = std::stof(t.at(17, 25, 4));
    EXPECT_TRUE(everShown(t, 17, 32, "Kr" + maskNumber(std::floor(odds * 6000.0f), 6)));
    EXPECT_TRUE(everShown(t, 23, 1, "... og hestene er i gang       "));
}

TEST(HorseRace, PaysTheOddsTimesTheStakeOnTheWinnerOnly) {
    // The clock decides the race: race at other times of day until a bet on runner 1 has both won
    // and lost.
    bool sawWin = false;
    bool sawLoss = false;
    for (int minutes = 0; minutes < 600 && !(sawWin && sawLoss); minutes += 7) {
        char start[64];
        std::snprintf(start, sizeof start, "start 2000-01-01 %02d:%02d:00.00\n", (8 + minutes / 60) % 24,
                      minutes % 60);
        const Raced r = race(3000, start + typed("1") + typed("1000") + typed("0") + "enter\n");
        ASSERT_GT(r.winner, 0);
        EXPECT_GE(r.seconds, 10.0) << "a race takes about a quarter of a minute";
        EXPECT_LE(r.seconds, 20.0);
        std::u32string marks = U"     ";
        marks[static_cast<std::size_t>(r.winner - 1)] = U'◄';
        EXPECT_EQ(decodeUtf8(r.marks), marks) << "only the winner is marked";
        EXPECT_EQ(r.mostMarks, 1) << "one leader at a time";
        if (r.winner == 1) {
            sawWin = true;
            const float win = std::floor(r.odds[1] * 1000.0f);
            EXPECT_EQ(r.cash, 2000 + win);
            EXPECT_EQ(
                r.line23,
                ("Du vandt kr." + plainNumber(win) + " Tryk Enter" + std::string(39, ' ')).substr(0, 39));
        } else {
            sawLoss = true;
            EXPECT_EQ(r.cash, 2000);
            EXPECT_EQ(r.line23, "Du vandt ikke noget ...      Tryk Enter");
        }
    }
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

TEST(HorseRace, HorseNoughtMeansNoRaceAndNamesAreShuffledNotLost) {
    HeadlessGame t(typed("0"));
    t.newGame(1);
    auto names = t.state().horseName;
    float cash = 700;
    t.run([&](Game& g) { horseRace(g, cash); });
    EXPECT_EQ(cash, 700);
    EXPECT_FALSE(t.machine.graphicsMode());
    EXPECT_EQ(t.machine.screen().attribute(), makeAttribute(10, 0, false));
    EXPECT_LT(t.platform.secondsSinceStart(), 1.0);

    // The five runners shown come from the new order of the table, in its order.
    const auto& shuffled = t.state().horseName;
    int last = 0;
    const Screen* table = nullptr;
    for (const Screen& s : t.platform.presented()) {
        if (cells(s, 17, 20, 5) == "Odds:") table = &s;
    }
    ASSERT_NE(table, nullptr);
    for (int i = 1; i <= 5; ++i) {
        std::string shown = cells(*table, 16 + i, 4, 16);
        shown.erase(shown.find_last_not_of(' ') + 1);
        const auto at = std::find(shuffled.begin() + 1, shuffled.end(), shown);
        ASSERT_NE(at, shuffled.end()) << shown;
        EXPECT_GT(at - shuffled.begin(), last);
        last = static_cast<int>(at - shuffled.begin());
    }
    std::sort(names.begin(), names.end());
    auto sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
}

TEST(HorseRaceGolden, TheStart) {
    HeadlessGame t;
    t.newGame(1);
    float cash = 1000;
    t.run([&](Game& g) { horseRace(g, cash); });
    EXPECT_EQ(t.at(23, 1, 13), "Hvilken hest ");
    testing::expectMatchesGolden(t.machine.pixels(), "race_start");
}

}  // namespace
}  // namespace tovalind
