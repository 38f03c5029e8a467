/*
 * Checks that script text becomes a start time and a list of events, and that a game driven by
 * such a script gets its keys at the right moments. The Script tests call the parser alone. The
 * Headless tests build a game from script text, let it wait for keys or pause, then read back its
 * clock and date.
 */
#include "ui/headless/script.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace tovalind {
namespace {

TEST(Script, ParsesEveryEvent) {
    const Script s = Script::parse(
        "start 1990-03-05 10:00:00.50\n# a comment\ntype ab  # typed\nenter\nspace\nkey 27\nwait 2.5\nahead "
        "xy\nscreen\n");
    EXPECT_EQ(s.startDate.year, 1990);
    EXPECT_EQ(s.startDate.month, 3);
    EXPECT_DOUBLE_EQ(s.startSeconds, 36000.5);
    // The start line adds no event and "type ab" adds two, one per letter, while "ahead xy" stays
    // a single event.
    ASSERT_EQ(s.events.size(), 8u);
    EXPECT_EQ(s.events[0].keys, U"a");
    EXPECT_EQ(s.events[1].keys, U"b");
    EXPECT_EQ(s.events[2].keys, U"\r");
    EXPECT_EQ(s.events[4].keys, U"\x1b");
    EXPECT_EQ(s.events[5].kind, ScriptEvent::Kind::Wait);
    EXPECT_EQ(s.events[6].keys, U"xy");
    EXPECT_EQ(s.events[7].kind, ScriptEvent::Kind::Screen);
}

TEST(Script, RefusesMalformedLinesWithTheirNumber) {
    const char* bad[] = {
        "enter\nstart 2000-01-01 00:00:00\n", "jump\n", "key x\n", "wait -1\n", "type\n", "screen now\n",
        "start 2000-13-01 00:00:00\n",        "key 0\n"};
    for (const char* text : bad) {
        try {
            Script::parse(text);
            ADD_FAILURE() << text;
        } catch (const ScriptError& e) {
            EXPECT_GE(e.lineNumber, 1) << text;
        }
    }
    try {
        Script::parse("enter\n\nfrobnicate\n");
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.lineNumber, 3);
    }
}

TEST(Headless, KeysComeOneTickApartAndWaitsPassTime) {
    testing::HeadlessGame t("start 2000-01-01 00:00:00.00\ntype ab\nwait 10\ntype c\n");
    std::vector<double> when;
    t.run([&](Game& g) {
        for (int i = 0; i < 3; ++i) {
            g.m.waitKey();
            when.push_back(t.platform.secondsSinceStart());
        }
    });
    ASSERT_EQ(when.size(), 3u);
    EXPECT_EQ(when[0], 0.0);
    EXPECT_NEAR(when[1] - when[0], 1 / 18.2, 1e-3);
    // One tick is about 0.055 s, so the margin lets the key land a tick early or late.
    EXPECT_NEAR(when[2] - when[1], 10.0, 0.06);
    EXPECT_EQ(t.machine.today().day, 1);
}

TEST(Headless, TheClockRunsPastMidnightIntoTheNextDay) {
    testing::HeadlessGame t("start 1999-12-31 23:59:59.00\n");
    t.machine.pause(2.0);
    EXPECT_EQ(t.machine.today().year, 2000);
    EXPECT_EQ(t.machine.today().day, 1);
    EXPECT_LT(t.machine.timer(), 2.0f);
}

}  // namespace
}  // namespace tovalind
