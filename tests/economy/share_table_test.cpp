#include "economy/share_table.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

class ShareTable : public ::testing::Test {
protected:
    void SetUp() override {
        t.newGame(1);
        GameState& s = t.state();
        for (int k = 1; k <= kCompanies; ++k) {
            s.startPrice[k] = 100;
            s.sharePrice[k] = 100;
            s.referencePrice[k] = 100;
        }
    }
    void show() {
        drawScreenFrame(t.machine);
        showShareTable(t.game, holding, cost);
    }
    HeadlessGame t;
    PerCompany holding{};
    PerCompany cost{};
};

TEST_F(ShareTable, HeaderAndCrossBars) {
    show();
    EXPECT_EQ(
        t.row(7), "╠" + [] {
            std::string bar;
            for (int i = 0; i < 78; ++i) bar += "═";
            return bar;
        }() + "╣");
    EXPECT_EQ(t.row(18), t.row(7));
    EXPECT_EQ(t.row(4), "║Nr.Selskab          Start   Gæld-   Kurs-   Nominel     Gældende     Købspris ║");
    EXPECT_EQ(t.row(5), "║                    kurs    ende    ænd-   beholdning    værdi                ║");
    EXPECT_EQ(t.row(6), "║                            kurs    ring                                      ║");
}

TEST_F(ShareTable, RowsWithHoldingsChangesAndMasks) {
    GameState& s = t.state();
    s.startPrice[2] = 201;
    s.sharePrice[2] = 215;
    s.referencePrice[2] = 220;  // fallen 5 since last shown
    holding[2] = 3000;
    cost[2] = 6150.7f;
    s.sharePrice[10] = 1234;  // too wide for its mask
    s.referencePrice[10] = 1234;
    show();
    EXPECT_EQ(t.at(9, 1, 80),
              "║ 2 Burmeister & Wain 201     215     -5        3000         6450         6150 ║");
    EXPECT_EQ(t.at(9, 39, 3), "-5 ");
    EXPECT_EQ(t.at(8, 1, 80),
              "║ 1 Statoil           100     100                                              ║");
    EXPECT_EQ(t.at(17, 31, 5), "%1234");
    // Shown once, every price counts as seen: the change column empties for everybody.
    EXPECT_EQ(s.referencePrice[2], 215.0f);
    show();
    EXPECT_EQ(t.at(9, 39, 4), "    ");
}

// A row drawn again from the same prices and holding is copied as the last drawing left it: it
// must read as a drawing would, over whatever the row held and in the colours of the day.
TEST_F(ShareTable, RowsShownAgainReadAsDrawn) {
    holding[2] = 3000;
    cost[2] = 6150.7f;
    const std::string statoil =
        "║ 1 Statoil           100     100                                              ║";
    const std::string burmeister =
        "║ 2 Burmeister & Wain 100     100               3000         3000         6150 ║";
    show();
    show();
    EXPECT_EQ(t.at(8, 1, 80), statoil);
    EXPECT_EQ(t.at(9, 1, 80), burmeister);
    // The buying screen points at a row and draws the table again over it.
    printAt(t.machine, 9, 2, "-->");
    showShareTable(t.game, holding, cost);
    EXPECT_EQ(t.at(9, 1, 80), "║ 2>" + burmeister.substr(6));
    t.state().sharePrice[1] = 101;
    t.machine.screen().setColour(14, 1);
    show();
    EXPECT_EQ(t.at(8, 1, 80),
              "║ 1 Statoil           100     101      1                                       ║");
    EXPECT_EQ(t.at(9, 1, 80), burmeister);
    EXPECT_EQ(t.machine.screen().cell(9, 5).attribute, t.machine.screen().attribute());
    EXPECT_EQ(t.machine.screen().cursorRow(), 17);
    EXPECT_EQ(t.machine.screen().cursorColumn(), 79);
}

// The table shows each player's holding in turn, and each row is kept for a few of them: a row
// copied back must be the one of the holding shown, never another player's.
TEST_F(ShareTable, RowsOfHoldingsShownInTurnReadAsTheirOwn) {
    const PerCompany none{};
    PerCompany some{};
    some[2] = 3000;
    const std::string held =
        "║ 2 Burmeister & Wain 100     100               3000         3000            0 ║";
    const std::string notHeld =
        "║ 2 Burmeister & Wain 100     100                                              ║";
    for (int turn = 0; turn < 7; ++turn) {
        SCOPED_TRACE(turn);
        holding = turn % 3 == 1 ? some : none;
        show();
        EXPECT_EQ(t.at(9, 1, 80), turn % 3 == 1 ? held : notHeld);
    }
}

}  // namespace
}  // namespace tovalind
