/*
 * Plays a three-sign guessing game from scripted keystrokes and checks the text left on the screen
 * and the player's cash. The typed stake fixes the draw, so a test can play the same stake twice:
 * first to read the signs, then with guesses chosen to hit or miss them. One test covers the
 * upper-casing of answers, which is what lets a lower-case x count as X.
 */
#include "games/tip3.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "games/answer_line.h"
#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::typed;

// The screen shows the text at (row, column).
::testing::AssertionResult shows(const HeadlessGame& t, int row, int column, const std::string& text) {
    // The width is counted in decoded characters, since letters such as æ and the box signs take
    // several bytes in UTF-8 but one cell on the screen.
    const std::string there = t.at(row, column, static_cast<int>(decodeUtf8(text).size()));
    if (there == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << row << "," << column << ") shows \"" << there << "\"";
}

struct Played {
    float cash;
    std::array<std::string, 3> signs;
    std::string rights;  // row 19 from column 3
    std::string result;  // row 20 from column 3
    std::string factorLine;
};

// The cash is set after newGame so that it replaces the starting amount, and the cells are read
// after the run has ended.
Played play(float cash, const std::string& script) {
    HeadlessGame t(script);
    t.newGame(1);
    t.state().cash[1] = cash;
    t.run([](Game& g) { tip3(g); });
    return Played{t.state().cash[1],
                  {t.at(17, 33, 1), t.at(17, 35, 1), t.at(17, 37, 1)},
                  t.at(19, 3, 20),
                  t.at(20, 3, 70),
                  t.at(9, 3, 40)};
}

// The three signs drawn when this stake is typed; the guesses come later and cannot change them.
std::array<std::string, 3> signsFor(const std::string& stake) {
    // Three guesses of 1 are valid whatever was drawn, so the game runs to its end and the signs
    // can be read.
    return play(10000, typed(stake) + typed("1") + typed("1") + typed("1")).signs;
}

// Gives a valid sign that differs from the drawn one: 1 becomes 2, while X and 2 become 1. An
// invalid sign would be asked again instead of counting as a miss.
std::string wrong(const std::string& sign) {
    return sign == "1" ? "2" : "1";
}

TEST(Tip3, PaysOnceTwoAndAHalfOrTheDrawnFactorTimesTheStake) {
    struct Case {
        std::string stake;
        int right;
        std::string rights;
        std::string result;
    };
    const Case cases[] = {
        {"1000", 0, "Du havde 0 rigtige", "Det gav desværre ingen gevinst"},
        {"1000", 1, "Du havde 1 rigtig", "Tillykke. Det giver kr.  1000  i genvinst, som udbetales kontant"},
        {"100", 2, "Du havde 2 rigtige", "Tillykke. Det giver kr.  250  i genvinst, som udbetales kontant"},
    };
    for (const Case& c : cases) {
        const auto signs = signsFor(c.stake);
        std::string script = typed(c.stake);
        // The hits come first: with two right, the guesses are signs[0], signs[1] and a miss for
        // the third.
        for (int i = 0; i < 3; ++i) script += typed(i < c.right ? signs[i] : wrong(signs[i]));
        const Played p = play(5000, script);
        EXPECT_EQ(p.signs, signs);
        // Padding to the 20 cells read also proves that nothing is left behind the text.
        EXPECT_EQ(p.rights, c.rights + std::string(20 - c.rights.size(), ' ')) << c.right;
        EXPECT_EQ(p.result.substr(0, c.result.size()), c.result) << c.right;
        const float stake = std::stof(c.stake);
        const float factor = c.right == 0 ? 0.0f : c.right == 1 ? 1.0f : 2.5f;
        // The stake is paid first and the winnings are added: 5000 - 100 + 250 = 5150 for two
        // right at a stake of 100.
        EXPECT_EQ(p.cash, 5000 - stake + factor * stake) << c.right;
    }

    const auto signs = signsFor("200");
    const Played all = play(5000, typed("200") + typed(signs[0]) + typed(signs[1]) + typed(signs[2]));
    // "3 Rigtige giver " takes 16 characters, so index 16 is the digit of the drawn factor.
    const int factor = all.factorLine[16] - '0';
    EXPECT_GE(factor, 3);
    EXPECT_LE(factor, 5);
    EXPECT_EQ(all.factorLine, "3 Rigtige giver " + std::to_string(factor) + " gange indsats igen    ");
    EXPECT_EQ(all.rights, "Du havde 3 rigtige  ");
    EXPECT_EQ(all.cash, 5000 - 200 + 200 * factor);
}

TEST(AnswerLine, AnswersAreComparedInUpperCase) {
    struct Case {
        std::string typed;
        std::string upper;
    };
    // The signs next to a and z in the character table stay as they are. Of the letters outside
    // ASCII, æ, ø and å change but é does not.
    const Case cases[] = {
        {"x", "X"},           {"k2", "K2"},   {"R", "R"},     {"", ""},
        {"a z{@`", "A Z{@`"}, {"æøå", "ÆØÅ"}, {"læs", "LÆS"}, {"é1", "é1"},
    };
    for (const Case& c : cases) EXPECT_EQ(upperText(c.typed), c.upper) << c.typed;
}

TEST(Tip3, TheScreenBeforeTheStake) {
    HeadlessGame t;
    t.newGame(1);
    t.run([](Game& g) { tip3(g); });
    EXPECT_TRUE(shows(t, 3, 23, "T i p   3   r i g t i g e"));
    EXPECT_TRUE(shows(t, 5, 3, "Du skal gætte 3 rigtige tegn (1 X 2)"));
    EXPECT_TRUE(shows(t, 7, 3, "1 Rigtig  giver 1 gange indsats igen "));
    EXPECT_TRUE(shows(t, 8, 3, "2 Rigtige giver 2.5 gange indsats igen "));
    EXPECT_TRUE(shows(t, 11, 3, "Max. indsats er kr. 5000. Hvad er din sats ?  "));
    EXPECT_TRUE(shows(t, 1, 1, "╔═"));
}

TEST(Tip3, StakeRules) {
    struct Case {
        const char* what;
        float cash;
        std::string script;
        float cashAtGuess;  // -1: the game ended before any guess
    };
    // The limits themselves are accepted: 700 of 700 leaves 0, and exactly 5000 is no refusal. In
    // the last case 5000.5 and 1e30 are refused, so 300 is the stake and 9000 - 300 = 8700
    // remains.
    const Case cases[] = {
        {"nothing staked", 700, typed("0"), -1},
        {"a negative stake", 700, typed("-5"), -1},
        {"text, then nothing", 700, typed("abc") + typed("0"), -1},
        {"the whole cash", 700, typed("700"), 0},
        {"exactly 5000", 5000, typed("5000"), 0},
        {"above 5000 is asked again", 9000, typed("5000.5") + typed("1e30") + typed("300"), 8700},
    };
    for (const Case& c : cases) {
        HeadlessGame t(c.script);
        t.newGame(1);
        t.state().cash[1] = c.cash;
        t.run([](Game& g) { tip3(g); });
        const bool guessing = t.at(13, 3, 23) == "Hvad er første tegn -->";
        EXPECT_EQ(guessing, c.cashAtGuess >= 0) << c.what;
        EXPECT_EQ(t.state().cash[1], c.cashAtGuess >= 0 ? c.cashAtGuess : c.cash) << c.what;
        // Row 12 is where a stake above the cash gets its message, so it must be blank here.
        EXPECT_EQ(t.at(12, 3, 28), std::string(28, ' ')) << c.what;
    }

    HeadlessGame t(typed("5000.5"));
    t.newGame(1);
    t.run([](Game& g) { tip3(g); });
    // Column 46 is the question mark of the stake prompt; the eight blanks after it cover the
    // place of the typed number.
    EXPECT_EQ(t.at(11, 46, 10), "? " + std::string(8, ' ')) << "the refused stake is wiped";
}

TEST(Tip3, AStakeAboveTheCashEndsTheGameWithAMessage) {
    // The extra 1 would answer a guess if the game went on; the blank row 13 shows that no guess
    // was asked for.
    HeadlessGame t(typed("800") + typed("1"));
    t.newGame(1);
    t.state().cash[1] = 700;
    t.run([](Game& g) { tip3(g); });
    EXPECT_EQ(t.at(12, 3, 28), "Det har du desværre ikke ...");
    EXPECT_EQ(t.at(13, 3, 10), std::string(10, ' '));
    EXPECT_EQ(t.state().cash[1], 700);
    // Stops the test here if there was no pause, because back() on an empty list is undefined.
    ASSERT_FALSE(t.platform.pauses().empty());
    EXPECT_EQ(t.platform.pauses().back(), 2.0);
}

TEST(Tip3, GuessesOtherThanOneXOrTwoAreAskedAgainAndLowerCaseXIsX) {
    // Both the 3 and the empty answer are refused, so the first prompt still stands with its
    // answer wiped and row 14 has no second prompt.
    HeadlessGame asking(typed("100") + typed("3") + typed(""));
    asking.newGame(1);
    asking.run([](Game& g) { tip3(g); });
    EXPECT_EQ(asking.at(13, 3, 26), "Hvad er første tegn -->   ");
    EXPECT_EQ(asking.at(14, 3, 5), "     ");

    // A stake whose draw holds an X, so the lower-case x has something to hit.
    int amount = 100;
    auto signs = signsFor(std::to_string(amount));
    while (signs[0] != "X" && signs[1] != "X" && signs[2] != "X") signs = signsFor(std::to_string(++amount));
    const std::string stake = std::to_string(amount);
    std::string script = typed(stake) + typed("3");
    // The 3 already in the script must be refused without using up a guess, or the three signs
    // would land one place late.
    for (const std::string& sign : signs) script += typed(sign == "X" ? "x" : sign);
    EXPECT_EQ(play(100000, script).rights, "Du havde 3 rigtige  ");
}

}  // namespace
}  // namespace tovalind
