/*
 * Checks the chance events about work and about the police, where the outcome depends on the
 * player's job, on goods held and on the draws. Job 21 stands for being unemployed. A job is
 * spread over three places, the player's job, the monthly salary and the jobTaken mark, and employ
 * sets them together so that an event starts from a consistent state. Tests that end a job check
 * that all of them were updated.
 */
#include <gtest/gtest.h>

#include "chance_support.h"

namespace tovalind {
namespace {

using testing::above;
using testing::anyDraw;
using testing::atMost;
using testing::ChanceGame;
using testing::drawn;

// Meant for real jobs: callers leave job 21 out, since being unemployed does not occupy a
// position. The mark in jobTaken has to go with the job, or the checks that a dismissal frees the
// position would prove nothing.
void employ(GameState& s, int job, float salary) {
    s.job[1] = static_cast<float>(job);
    s.monthlySalary[1] = salary;
    s.jobTaken[static_cast<std::size_t>(job)] = 1;
}

TEST(WorkEvents, GoldForTheUnemployed) {
    ChanceGame t;
    // The gram is a gift, so the recorded cost has to stay at 1200 while the weight goes from 0 to
    // 1.
    t.state().goldCost[1] = 1200;
    t.play(4);
    EXPECT_EQ(t.line(7), "Guldet opbevares i din box.");
    EXPECT_EQ(t.state().goldGrams[1], 1.0f);
    EXPECT_EQ(t.state().goldCost[1], 1200.0f);
}

TEST(WorkEvents, DismissalWithSeveranceOnlyLateInTheYear) {
    struct Case {
        float month;
        bool lucky;
        float bank;
    };
    // Severance needs both the late month and the lucky draw; each of the first two cases lacks
    // one of them. It is half a month's salary in whole kroner: 12877 / 2 = 6438.5 becomes 6438,
    // paid into the bank.
    for (const Case& c : {Case{3, true, 0}, Case{9, false, 0}, Case{9, true, 6438}}) {
        ChanceGame t;
        GameState& s = t.state();
        s.month = c.month;
        employ(s, 5, 12877);
        t.play(4, {c.lucky ? above(0.6f) : atMost(0.6f)});
        EXPECT_EQ(t.line(5), "er derfor ingen anden udvej end at fyre dig som Bankbestyrer");
        EXPECT_EQ(t.line(7), c.bank > 0 ? "Men fortvivl ikke helt. Du får en måneds ekstra-løn (-50% skat)."
                                        : "Og det er uden løn ...");
        EXPECT_EQ(t.bank(), c.bank);
        // Whatever the severance, the player ends up unemployed, without salary, and the position
        // is free again.
        EXPECT_EQ(s.job[1], 21.0f);
        EXPECT_EQ(s.monthlySalary[1], 0.0f);
        EXPECT_EQ(s.jobTaken[5], 0.0f);
    }
}

// 5 % of 12359 is 617.95. The rise is cut to 617 before it is added, giving 12976.
TEST(WorkEvents, PayRiseOfFivePercent) {
    ChanceGame t;
    employ(t.state(), 1, 12359);
    t.play(6);
    EXPECT_EQ(t.line(6), "Tillægget udgør kr.  617");
    EXPECT_EQ(t.line(8), "Din løn er nu på kr. 12976");
    EXPECT_EQ(t.state().monthlySalary[1], 12976.0f);
}

TEST(WorkEvents, GoodWordTakesTheUnemployedIntoTheJobCentre) {
    // The keys run through two screens: enter leaves the event, j and 1 answer the job centre, and
    // the last enter finishes.
    ChanceGame t("start 2000-01-01 12:00:07.00\nenter\ntype j\ntype 1\nenter\n");
    t.state().month = 3;
    t.state().lastDrawnJob = 7;
    // An impossible allowance, set so that the later check can tell whether the budget was worked
    // out again.
    t.state().taxAllowance[1] = -1;
    EXPECT_TRUE(t.play(6));
    bool sawWord = false;
    // The job centre draws over the event's prompt, so the prompt is looked for among the screens
    // shown along the way and not on the final one.
    for (const Screen& screen : t.platform.presented()) {
        sawWord |= screen.rowText(9).find("Tryk ENTER/SPACE") != std::string::npos;
    }
    EXPECT_TRUE(sawWord);
    EXPECT_EQ(t.line(8), "Der er en ledig stilling som Falckarbejder");
    EXPECT_EQ(t.line(9), "med en månedsløn på kr. 13888");
    // Three would apply for that salary; the good word leaves two.
    EXPECT_EQ(t.line(10), "For at få jobbet skal du gætte din placering blandt 2 ansøgerne.");
    EXPECT_EQ(t.state().goodWordFlag, "NEJ");     // used up by the application
    EXPECT_NE(t.state().taxAllowance[1], -1.0f);  // the job centre's budget recompute
    EXPECT_EQ(t.state().nextWindfall, 1.0f);
    // Leftover keys would mean that the flow stopped before the job centre had asked for them.
    EXPECT_TRUE(t.platform.scriptDone());
}

// The cut rounds the new salary, not the amount taken off: 95 % of 12359 is 11741.05, so 11741.
// Taking off the 617 of the pay rise would give 11742.
TEST(WorkEvents, PayCutOrTheLetter) {
    ChanceGame t;
    employ(t.state(), 1, 12359);
    t.play(19);
    EXPECT_EQ(t.line(7), "Din løn er herefter kr.  11741");
    EXPECT_EQ(t.state().monthlySalary[1], 11741.0f);
}

TEST(WorkEvents, EventOfTheJob) {
    struct Case {
        int job;
        float salary;
        // Given a value before the event to show whether sick days replace the waiting turns or
        // add to them.
        float skipBefore;
        std::vector<testing::DrawCheck> draws;
        int row;
        const char* text;
        float salaryAfter;
        float skipAfter;
        float cash;
    };
    // For job 17 the 5 waiting turns become 2, so the event sets them and does not add. Its 120
    // kroner is taken from 100 in cash and leaves -20. For job 7 the salary decides: up to 20000
    // it gains 10000, from 20001 it loses 10000.
    const Case cases[] = {
        {21, 0, 0, {}, 9, "... Bare et godt råd ...", 0, 0, 100},
        {17, 12111, 5, {}, 8, "På apoteket kostede det 120 kr.", 12111, 2, -20},
        {16, 13584, 0, {above(0.5f)}, 5, "højre arm. Du må derfor blive hjemme 3 omgange.", 13584, 3, 100},
        {16, 13584, 0, {atMost(0.5f)}, 5, "byld. Du må derfor blive hjemme et par dage.", 13584, 2, 100},
        {7, 20000, 0, {}, 7, "Din løn er nu kr.  30000", 30000, 0, 100},
        {7, 20001, 0, {}, 7, "Din løn er nu kr.  10001", 10001, 0, 100},
    };
    for (const Case& c : cases) {
        ChanceGame t;
        GameState& s = t.state();
        // The unemployed case keeps the state of a new game, which has no position to mark as
        // taken.
        if (c.job != 21) employ(s, c.job, c.salary);
        s.skipTurns[1] = c.skipBefore;
        t.play(23, c.draws);
        EXPECT_EQ(t.line(c.row), c.text) << c.job;
        EXPECT_EQ(s.monthlySalary[1], c.salaryAfter) << c.job;
        EXPECT_EQ(s.skipTurns[1], c.skipAfter) << c.job;
        EXPECT_EQ(t.cash(), c.cash) << c.job;
    }
}

TEST(WorkEvents, ItChiefAndPolicemanLoseTheirJobs) {
    ChanceGame chief;
    employ(chief.state(), 11, 32768);
    chief.play(23);
    EXPECT_EQ(chief.line(5), "dit. Så efter utallige fiaskoer fyres du uden løn");
    EXPECT_EQ(chief.state().job[1], 21.0f);
    EXPECT_EQ(chief.state().jobTaken[11], 0.0f);

    ChanceGame police;
    GameState& s = police.state();
    // The policeman is moved, not fired: job 13 becomes free and job 3 taken. Two thirds of 16000
    // is 10666.67, cut to 10666.
    employ(s, 13, 16000);
    police.play(23);
    EXPECT_EQ(police.line(7), "Din løn er nu kr. 10666");
    EXPECT_EQ(s.monthlySalary[1], 10666.0f);
    EXPECT_EQ(s.job[1], 3.0f);
    EXPECT_EQ(s.jobTaken[13], 0.0f);
    EXPECT_EQ(s.jobTaken[3], 1.0f);
}

TEST(WorkEvents, ProgrammerAsksForASalary) {
    struct Case {
        const char* typed;
        float limitDraw;  // 2000 + INT(500 x RND)
        float salary;
        bool foolish;
    };
    // The limit is the old salary plus 2000 plus the draw, and the limit itself is granted: 18653
    // + 2000 = 20653. With a draw of 499 it is 21152, so 21153 is refused. A demand below the old
    // salary is granted too, with a remark, even when it is negative.
    for (const Case& c :
         {Case{"20653", 0, 20653, false}, Case{"21153", 499, 18653, false}, Case{"20654", 0, 18653, false},
          Case{"-5", 0, -5, true}, Case{"lots\nenter\ntype 19000", 0, 19000, false},
          // A demand that would grow past the largest number is asked again.
          Case{"-1E+38\nenter\ntype -1000000000", 0, -1e9f, true}}) {
        ChanceGame t(std::string("type ") + c.typed + "\nenter\n");
        employ(t.state(), 8, 18653);
        t.play(23, {drawn(500, c.limitDraw)});
        EXPECT_EQ(t.at(6, 3, 47), "Hvor meget vil du have i månedsløn fremover ?? ");
        // A refused demand leaves the salary at 18653, and no granted case asks for exactly that.
        const bool granted = c.salary != 18653.0f;
        EXPECT_EQ(t.line(8), granted ? "Det er da helt i orden, så det får du"
                                     : "Du er sgu grov. Så meget vil jeg ikke give dig. Du får ikke")
            << c.typed;
        EXPECT_EQ(t.line(9) == "dit fjols - du går jo ned i løn !!", c.foolish) << c.typed;
        EXPECT_EQ(t.state().monthlySalary[1], c.salary) << c.typed;
        EXPECT_EQ(t.state().job[1], 8.0f);
    }
}

TEST(PoliceEvents, TrafficPoliceFindTheAmphetamine) {
    ChanceGame friendOnly;
    // Without amphetamine the event is just a friend's advice, and no draw has to be fixed.
    friendOnly.play(25);
    EXPECT_EQ(friendOnly.line(7), "Jo, siger du. Det skal jeg tænke meget over ...");

    for (const bool found : {true, false}) {
        ChanceGame t;
        GameState& s = t.state();
        s.amphetamineGrams[1] = 40;
        s.amphetamineCost[1] = 4000;
        // Starts at 1 to show that the sentence is added: 1 + 4 = 5. When nothing is found, the
        // turns and the grams stay as they were.
        s.skipTurns[1] = 1;
        t.play(25, {found ? above(0.5f) : atMost(0.5f)});
        if (found) {
            EXPECT_EQ(t.line(9), " 40 gram amfetamin. Hovsa, siger de. Det konfiskerer");
            EXPECT_EQ(t.bank(), -2000.0f);
            EXPECT_EQ(s.skipTurns[1], 5.0f);
            EXPECT_EQ(s.amphetamineGrams[1] + s.amphetamineCost[1], 0.0f);
        } else {
            EXPECT_EQ(t.line(8), "Så efter at have vist dit kørekort, er du på farten igen");
            EXPECT_EQ(s.amphetamineGrams[1], 40.0f);
            EXPECT_EQ(s.skipTurns[1], 1.0f);
        }
    }
}

TEST(PoliceEvents, PistolsSearchedForOrSold) {
    ChanceGame none;
    none.play(26, {above(0.5f)});
    EXPECT_EQ(none.line(5), "Jeg har nemlig en temmelig støjende nabo, som jeg gerne vil af med");

    struct Case {
        std::vector<testing::DrawCheck> draws;
        const char* key;
        int row;
        const char* text;
        float pistols;
        float cash;
        float bank;
        float skip;
    };
    // The first draw chooses between a police search, above 0.5, and a friend who wants to buy. In
    // a search the second draw decides whether the pistols are found; with the friend it sets the
    // price, where 17 gives 2400 for the three.
    const Case cases[] = {
        {{above(0.5f), above(0.5f)}, "", 8, "Ganske rigtigt. Du slap denne gang", 3, 100, 0, 0},
        {{above(0.5f), atMost(0.5f)},
         "",
         10,
         "Det er lige til en bøde på 2000 kr samt hæfte i 4 omgange.",
         0,
         100,
         -2000,
         4},
        {{atMost(0.5f), drawn(40, 17)},
         "j",
         11,
         "OK. Det er så i orden. Tak for købet.",
         0,
         100 + 2400,
         0,
         0},
        {{atMost(0.5f), drawn(40, 17)}, "n", 11, "Ja. Så er du ikke min ven mere ...", 3, 100, 0, 0},
    };
    for (const Case& c : cases) {
        // An empty key marks the search cases, which ask nothing, so the game then gets an empty
        // script.
        ChanceGame t(c.key[0] != '\0' ? std::string("type ") + c.key + "\n" : std::string());
        GameState& s = t.state();
        s.pistolCount[1] = 3;
        s.pistolCost[1] = 2000;
        t.play(26, c.draws);
        EXPECT_EQ(t.line(c.row), c.text);
        EXPECT_EQ(s.pistolCount[1], c.pistols) << c.text;
        // The recorded cost must go with the pistols: 0 once they are fined away or sold,
        // otherwise still 2000.
        EXPECT_EQ(s.pistolCost[1], c.pistols > 0 ? 2000.0f : 0.0f) << c.text;
        EXPECT_EQ(t.cash(), c.cash) << c.text;
        EXPECT_EQ(t.bank(), c.bank) << c.text;
        EXPECT_EQ(s.skipTurns[1], c.skip) << c.text;
        if (c.key[0] != '\0') {
            EXPECT_EQ(t.line(9), "Vennen siger, at han vil give 2400  for det hele. Vil du sælge J/N");
        }
    }
}

}  // namespace
}  // namespace tovalind
