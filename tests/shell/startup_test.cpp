/*
 * Plays the game's opening from scripted input on a headless platform and checks what was shown
 * and which state it left. The tests build a HeadlessGame from a script, call play(), and then
 * read the state, the presented screens, the beeps and the pauses. The order of the script's lines
 * matters: the first answer goes to the sound question, the next to the continue question, and
 * then come the names. An answer left out shifts what all later lines are taken for.
 */
#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

// Says no to sound and no to continuing, then gives two names. The last bare enter is an empty
// third name, which ends the questions with two players.
constexpr const char* kTwoPlayers = "type n\ntype n\ntype Søren\nenter\ntype Bo\nenter\nenter\n";

TEST(StartUp, AsksItsQuestionsOnRow23) {
    HeadlessGame t("screen\ntype x\ntype -\nscreen\ntype n\nscreen\ntype Anna\nenter\nscreen\n");
    t.play();
    const auto& screens = t.platform.presented();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front().rowText(23), "          Skal der spilles med lyd J/N ?");
    // The question starts after ten blanks and columns count from 1, so column 11 holds its first
    // letter.
    EXPECT_EQ(foregroundOf(screens.front().cell(23, 11).attribute), 15);
    EXPECT_EQ(backgroundOf(screens.front().cell(1, 1).attribute), 1);
    EXPECT_EQ(screens.front().border(), 1);
    bool sawContinue = false, sawSecond = false;
    for (const Screen& s : screens) {
        sawContinue |= s.rowText(23) == "          Er spillet et fortsat spil J/N ?";
        sawSecond |= s.rowText(23) == "          Hvad hedder anden spiller   ?";
    }
    EXPECT_TRUE(sawContinue);
    EXPECT_TRUE(sawSecond);
    EXPECT_EQ(t.state().clickFreq, 0.0f);
    EXPECT_EQ(t.platform.beeps(), 0);
}

TEST(StartUp, FixedStartSequenceDecidesTheFirstDraws) {
    for (int players = 1; players <= 3; ++players) {
        std::string script = "type n\ntype n\n";
        for (int p = 1; p <= players; ++p) script += "type P" + std::to_string(p) + "\nenter\n";
        // A third name fills the last place and no more names are asked for. With one or two
        // players an empty name has to end the list.
        if (players < 3) script += "enter\n";
        HeadlessGame t(script);
        t.play();
        EXPECT_EQ(t.state().burglaryBaseMonth, 6.0f);
        EXPECT_EQ(t.state().playerCount, static_cast<float>(players));
        // The random sequence is fixed, so the starter is too: P1 when alone, P2 in a game of two
        // or three.
        const int first = players == 1 ? 1 : 2;
        EXPECT_EQ(t.state().currentPlayer, static_cast<float>(first)) << players;
        EXPECT_EQ(t.at(2, 3, 18), "Det er nu P" + std::to_string(first) + "'s tur");
    }
}

TEST(StartUp, NewGameValues) {
    HeadlessGame t(kTwoPlayers);
    t.play();
    const GameState& s = t.state();
    EXPECT_EQ(s.playerName[1], "Søren");
    EXPECT_EQ(s.playerName[2], "Bo");
    EXPECT_EQ(s.playerName[3], "");
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(s.cash[p], 100.0f);
        EXPECT_EQ(s.job[p], 21.0f);
        EXPECT_EQ(s.rent[p], 1500.0f);
        EXPECT_EQ(s.housingType[p], 1.0f);
        EXPECT_EQ(s.homeTown[p], 7.0f);
    }
    // Nobody plays in slot 3, so it gets no starting cash or job.
    EXPECT_EQ(s.cash[3], 0.0f);
    EXPECT_EQ(s.job[3], 0.0f);
    EXPECT_GE(s.goldPrice, 1000.0f);
    EXPECT_LE(s.goldPrice, 1099.0f);
    EXPECT_TRUE(s.day == 25.0f || s.day == 26.0f);
    EXPECT_EQ(s.month, 1.0f);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_GE(s.sharePrice[k], 29.0f);
        EXPECT_EQ(s.referencePrice[k], s.sharePrice[k]);
        EXPECT_EQ(s.startPrice[k], s.sharePrice[k]);
    }
    // Allowances and monthly expenses are filled in for all three slots, even with two players.
    for (int i = 1; i <= 3; ++i) EXPECT_GE(s.taxAllowance[i], 200.0f);
    EXPECT_EQ(s.monthlyExpenses[3], 500.0f);
}

TEST(StartUp, NamesTooLongOrFirstEmptyAreAskedAgain) {
    // The empty first name and the 20 letters are refused, while 19 letters are accepted, so 19 is
    // the longest name. The third name ends the questions without another enter.
    HeadlessGame t("type n\ntype n\nenter\ntype " + std::string(20, 'a') + "\nenter\ntype " +
                   std::string(19, 'b') + "\nenter\ntype ÆbleØ\nenter\ntype Carl\nenter\n");
    t.play();
    EXPECT_EQ(t.state().playerName[1], std::string(19, 'b'));
    EXPECT_EQ(t.state().playerName[2], "ÆbleØ");
    EXPECT_EQ(t.state().playerName[3], "Carl");
    EXPECT_EQ(t.state().playerCount, 3.0f);
}

TEST(StartUp, SoundOnBeepsAndSetsTheClick) {
    HeadlessGame t("type +\ntype n\ntype A\nenter\nenter\n");
    t.play();
    EXPECT_EQ(t.platform.beeps(), 1);
    EXPECT_EQ(t.state().clickFreq, 50.0f);
    EXPECT_EQ(t.state().clickTicks, 1.0f);
    EXPECT_EQ(t.state().sirenOn, 50.0f);
}

TEST(StartUp, ContinueWithoutASavedGameStartsANewOne) {
    HeadlessGame t("type n\ntype j\nscreen\ntype A\nenter\nenter\n");
    t.play();
    EXPECT_EQ(t.state().playerName[1], "A");
    bool sawMessage = false;
    for (const Screen& s : t.platform.presented()) {
        sawMessage |= s.rowText(23) == "Der findes ikke noget gemt spil ...";
    }
    EXPECT_TRUE(sawMessage);
    // Has to stop the test when there was no pause, because the next check reads the first one.
    ASSERT_FALSE(t.platform.pauses().empty());
    EXPECT_EQ(t.platform.pauses().front(), 2.0);
}

}  // namespace
}  // namespace tovalind

namespace tovalind {
namespace {

TEST(StartUp, BadInputNeverCrashesOrChangesState) {
    std::string script = "key 27\nkey 8\ntype 1e39\nenter\ntype n\ntype n\n";
    script += "type " + std::string(1000, 'x') + "\nenter\n";  // clipped at the row's end: too long
    // The literal is split before A because a hex escape takes in every hex digit that follows,
    // and A is one.
    script +=
        "key 1\nkey 9\nkey 127\ntype €☃\xE4\xB8\xAD"
        "A\nenter\nenter\n";
    // By now the empty second name has ended the questions, so these keys reach the game itself
    // and must not count as an action.
    script += "type ?!%&/()=\nkey 27\nkey 13\n";
    testing::HeadlessGame t(script);
    t.play();
    EXPECT_EQ(t.state().playerName[1], "A");
    EXPECT_EQ(t.state().playerCount, 1.0f);
    EXPECT_EQ(t.state().actionCount, 0.0f);
    EXPECT_EQ(t.state().cash[1], 100.0f);
    // A row has 80 cells, and a frame character such as ║ takes three bytes in UTF-8, which gives
    // at most 240 bytes.
    for (int row = 1; row <= 25; ++row) EXPECT_LE(t.row(row).size(), 3u * 80u);
}

}  // namespace
}  // namespace tovalind
