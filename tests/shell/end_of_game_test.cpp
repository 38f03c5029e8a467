/*
 * Runs the end of the year on a headless machine and checks the ranking screen, the choice of
 * winners, the pauses and the fanfare. Each test starts a new game, changes the state it is about
 * and calls endTheYear, then reads what the platform gathered: the screen, the pauses or the
 * tones.
 */
#include "shell/end_of_game.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

std::string rule() {
    std::string text;
    // The sign takes several bytes in UTF-8, so it is appended 78 times; std::string's fill
    // constructor repeats a single byte.
    for (int i = 0; i < 78; ++i) text += "═";
    return text;
}

ProgramEnd endTheYear(HeadlessGame& t) {
    return t.run([](Game& g) { endOfYear(g); });
}

TEST(EndOfYear, RankingScreenWithTodaysDate) {
    HeadlessGame t("start 1990-03-05 10:00:00.00\n");
    t.newGame(1);
    t.state().bankBalance[1] = 123456;
    t.state().answer = "J";  // the goodbye does not hang on the last answer
    const ProgramEnd end = endTheYear(t);
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Finished);
    EXPECT_EQ(t.row(1), "Spillet er nu slut - der er gået et år.");
    EXPECT_EQ(t.row(2), rule());
    EXPECT_EQ(t.row(3), "Spiller:                 Aktiver:                          Dags Dato 05.03.1990");
    EXPECT_EQ(t.row(4), rule());
    // The new game's other 100 counts too: 123456 + 100 = 123556.
    EXPECT_EQ(t.row(6), "Anna" + std::string(20, ' ') + "    123556" + std::string(15, ' ') + "Vinder !");
    EXPECT_EQ(t.row(8), "");
    EXPECT_EQ(t.row(14), rule());
    EXPECT_EQ(t.row(21), "  Spillet er nu afsluttet. Tak for denne gang.");
    EXPECT_EQ(t.platform.pauses(), (std::vector<double>{3.0, 10.0}));
    EXPECT_TRUE(t.platform.tones().empty());  // sound is off
}

TEST(EndOfYear, AmountsOnlyAfterThePauseAndNoneForNothing) {
    HeadlessGame t;
    t.newGame(2);
    t.state().cash[2] = 0;
    t.state().bankBalance[2] = 0;  // ends the year with exactly nothing
    endTheYear(t);
    // While the fanfare pause runs, the names stand alone.
    const auto& shown = t.platform.presented();
    // The last screen but one is the one shown during the pause; the size is checked first so that
    // the index below exists.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].rowText(6), "Anna");
    EXPECT_EQ(t.at(6, 25, 10), "       100");
    // A total of exactly 0 leaves the name alone on its row.
    EXPECT_EQ(t.row(8), "Bo");
    EXPECT_EQ(t.at(6, 50, 8), "Vinder !");
}

TEST(EndOfYear, EveryPlayerSharingTheTopIsAWinner) {
    struct TieCase {
        int players;
        // Slot 0 is unused in both arrays; players are 1 to 3.
        std::array<float, 4> cash;
        std::array<bool, 4> winners;
    };
    const TieCase cases[] = {
        {2, {0, 500, 500, 0}, {false, true, true, false}},
        {2, {0, 400, 500, 0}, {false, false, true, false}},
        {3, {0, 900, 100, 900}, {false, true, false, true}},
        {3, {0, 100, 900, 200}, {false, false, true, false}},
        {3, {0, 300, 300, 300}, {false, true, true, true}},
    };
    for (const TieCase& c : cases) {
        HeadlessGame t;
        t.newGame(c.players);
        t.state().cash = c.cash;
        endTheYear(t);
        for (int p = 1; p <= 3; ++p) {
            // Players stand on rows 6, 8 and 10. With cash 900, 100 and 900 the word is on rows 6
            // and 10 but not on row 8.
            EXPECT_EQ(t.at(4 + 2 * p, 50, 8) == "Vinder !", c.winners[p])
                << c.players << " players, slot " << p << " with " << c.cash[p];
        }
    }
}

TEST(EndOfYear, FanfareUpThenDownWhileSoundIsOn) {
    HeadlessGame t;
    t.newGame(1);
    t.state().clickFreq = 50;
    t.state().clickTicks = 1;
    endTheYear(t);
    const auto& tones = t.platform.tones();
    // Three runs of 26, 28 and 28 tones, then the same runs in reverse order: 2 * 82 = 164. The
    // notes below sit at the ends of runs, such as index 0 at 150 Hz and index 25 at 175 Hz, or
    // the very last, 163.
    ASSERT_EQ(tones.size(), 2u * (26 + 28 + 28));
    struct Note {
        std::size_t index;
        double hertz;
        double ticks;
    };
    for (const Note n : {Note{0, 150, 2}, Note{25, 175, 2}, Note{26, 125, 1.5}, Note{53, 152, 1.5},
                         Note{54, 100, 1.25}, Note{81, 127, 1.25}, Note{82, 100, 1.25}, Note{110, 125, 1.5},
                         Note{138, 150, 2}, Note{163, 175, 2}}) {
        EXPECT_EQ(tones[n.index].hertz, n.hertz) << n.index;
        EXPECT_EQ(tones[n.index].ticks, n.ticks) << n.index;
    }
}

}  // namespace
}  // namespace tovalind
