/*
 * Plays short key scripts through the input lines, the single-key questions and the waiting
 * prompt, and checks both the answer and what is left on the screen. Each test builds a
 * HeadlessGame from its script and calls the function under test inside run(). Afterwards it reads
 * rows, cells, pauses or tones from the machine and platform. The sound and frame tests need no
 * keys and call the machine directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/headless_game.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"
#include "ui/sound.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

// Key 8 is Backspace: it takes the x off "12x", and the 3 then makes 123. Enter moves the cursor
// from row 5 to 6.
TEST(InputLine, NumberEditsWithBackspaceAndAsksAgainAfterText) {
    HeadlessGame t("type 12x\nkey 8\ntype 3\nenter\n");
    float got = -1.0f;
    t.run([&](Game& g) {
        g.m.screen().locate(5, 3);
        got = inputNumber(g.m, "Beløb");
    });
    EXPECT_EQ(got, 123.0f);
    EXPECT_EQ(t.row(5), "  Beløb? 123");
    EXPECT_EQ(t.machine.screen().cursorRow(), 6);
}

TEST(InputLine, RefusedTextIsWipedAndTheQuestionAskedAgainInPlace) {
    // Three answers are refused: a word, a number beyond float's largest (about 3.4e38), and a
    // digit with a letter behind it.
    HeadlessGame t("type hello\nenter\nscreen\ntype 1e39\nenter\ntype 7ø\nenter\ntype 7\nenter\n");
    float got = -1.0f;
    t.run([&](Game& g) {
        g.m.screen().locate(23, 11);
        got = inputNumber(g.m, "Hvor meget");
    });
    EXPECT_EQ(got, 7.0f);
    // Ten spaces lead to column 11 of the same row, so the refused answers neither moved the
    // question nor left characters behind it.
    EXPECT_EQ(t.row(23), "          Hvor meget? 7");
}

TEST(InputLine, EnterAloneIsZero) {
    HeadlessGame t("enter\n");
    // Starts at -1 so that the 0 must come from inputNumber.
    float got = -1.0f;
    t.run([&](Game& g) { got = inputNumber(g.m, "Tal"); });
    EXPECT_EQ(got, 0.0f);
}

TEST(InputLine, TextKeepsCodePage865AndNeverRunsPastItsRow) {
    // The literal is split because a hex escape takes all hex digits that follow, and the e of
    // "en" would join \xAD. The euro sign and the three-byte character are not in code page 865,
    // and key 7 is a control character, so none of them reaches the answer.
    std::string script =
        "type Sø€r\xE4\xB8\xAD"
        "en\nkey 7\nenter\n";
    HeadlessGame t(script);
    std::string got;
    t.run([&](Game& g) { got = inputText(g.m, "Navn"); });
    EXPECT_EQ(got, "Søren");

    HeadlessGame longer("type " + std::string(1000, 'x') + "\nenter\n");
    longer.run([&](Game& g) {
        g.m.screen().locate(23, 11);
        got = inputText(g.m, "Navn");
    });
    // The question starts in column 11 and "Navn? " takes six columns, so the answer starts in
    // column 17. Its 63 characters end in column 79, leaving 80 blank.
    EXPECT_EQ(got.size(), 80u - 17u);
    EXPECT_EQ(longer.machine.screen().cell(23, 80).code, ' ');
    EXPECT_EQ(longer.row(24), "");
}

TEST(Keys, ChoiceKeyAnswersAndResetsTheMode) {
    struct Case {
        const char* script;
        float mode;
        const char* answer;
    };
    // Mode 0 takes J or N, with + and - standing for them. Otherwise the mode is the highest digit
    // taken: with 3, "94j3" passes over 9, 4 and j. Mode 9 passes over 0 and a.
    const Case cases[] = {
        {"type xj\n", 0, "J"}, {"type +\n", 0, "J"},           {"type n\n", 0, "N"},
        {"type -\n", 0, "N"},  {"enter\ntype 94j3\n", 3, "3"}, {"type 0a9\n", 9, "9"},
    };
    for (const Case& c : cases) {
        HeadlessGame t(c.script);
        float mode = c.mode;
        std::string answer;
        t.run([&](Game& g) { readChoiceKey(g.m, mode, answer); });
        EXPECT_EQ(answer, c.answer) << c.script;
        EXPECT_EQ(mode, 0.0f);
    }
}

// The keys given ahead are x, thirty y's, a space and a z.
TEST(Keys, WaitEnterSpaceTakesTypeAheadAndDiscardsTheRest) {
    HeadlessGame t("ahead x" + std::string(30, 'y') + "\nahead  \nahead z\ntype q\n");
    Key next = 0;
    t.run([&](Game& g) {
        waitEnterSpace(g.m);
        next = g.m.waitKey();
    });
    EXPECT_EQ(t.row(23), "  Tryk Enter/Space");
    ASSERT_EQ(t.platform.pauses().size(), 1u);
    EXPECT_EQ(t.platform.pauses()[0], 1.0);
    EXPECT_EQ(next, U'q');  // the space ended the wait, the z was thrown away
}

TEST(Sound, ClickAndSirenOnlyWithSoundOn) {
    HeadlessGame t;
    menuClick(t.machine, 0.0f, 0.0f);
    sirenSweep(t.machine, 0.0f);
    EXPECT_TRUE(t.platform.tones().empty());
    menuClick(t.machine, 50.0f, 1.0f);
    sirenSweep(t.machine, 50.0f);
    const auto& tones = t.platform.tones();
    // The list holds the tones of both calls in the order played, and the silent calls before them
    // added none.
    ASSERT_EQ(tones.size(), 22u);
    EXPECT_EQ(tones[0].hertz, 50.0);
    EXPECT_EQ(tones[1].hertz, 100.0);
    EXPECT_EQ(tones[21].hertz, 200.0);
    EXPECT_EQ(tones[21].ticks, 1.25);
}

TEST(Frames, ScreenAndMenuFrames) {
    HeadlessGame t;
    drawScreenFrame(t.machine);
    EXPECT_EQ(
        t.row(1), "╔" + [] {
            // The line character is several bytes in UTF-8, so std::string(78, c) cannot repeat
            // it. With the two corners the row is 80 wide.
            std::string s;
            for (int i = 0; i < 78; ++i) s += "═";
            return s;
        }() + "╗");
    EXPECT_EQ(t.at(2, 80, 1), "║");
    EXPECT_EQ(t.at(22, 1, 1), "╚");
    EXPECT_EQ(t.row(23), "");
    t.machine.screen().clear();
    drawMenuFrame(t.machine);
    EXPECT_EQ(t.at(3, 1, 1), "╠");
    // The dividing line in column 49 joins the frame at rows 3 and 20. Row 2 above it stays open.
    EXPECT_EQ(t.at(3, 49, 1), "╦");
    EXPECT_EQ(t.at(20, 49, 1), "╩");
    EXPECT_EQ(t.at(12, 49, 1), "║");
    EXPECT_EQ(t.at(21, 80, 1), "║");
    EXPECT_EQ(t.at(2, 49, 1), " ");
}

}  // namespace
}  // namespace tovalind
