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

}  // namespace
}  // namespace tovalind
