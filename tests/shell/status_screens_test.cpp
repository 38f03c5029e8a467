/*
 * Checks the status pages and the newspaper in two ways. The StatusKeys tests go through the main
 * menu with scripted keys, which shows the fee, the counted action and the return to the menu. The
 * StatusScreen tests set the state by hand, call one page's function directly and compare the text
 * at exact places. t.at takes a row, a column and a width, so blanks in the expected strings are
 * part of the check: they show that a line was left out or an old one wiped.
 */
#include "shell/status_screens.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

TEST(StatusKeys, FeesAndTheSamePlayerGoesOn) {
    struct KeyCase {
        const char* key;
        float fee;
    };
    // The letters mix upper and lower case, since the menu has to take both.
    for (const KeyCase c : {KeyCase{"a", 50}, KeyCase{"B", 50}, KeyCase{"c", 50}, KeyCase{"D", 10}}) {
        HeadlessGame t(std::string("type ") + c.key + "\nenter\n");
        // Two players are needed here: with one, the current player would be 1 even if the turn
        // had passed on.
        t.newGame(2);
        t.state().bankBalance[1] = 20;  // a fee may take the account below 0
        t.fromMenu();
        const GameState& s = t.state();
        // From 20, a fee of 50 leaves -30 and the fee of 10 leaves 10.
        EXPECT_EQ(s.bankBalance[1], 20.0f - c.fee) << c.key;
        EXPECT_EQ(s.currentPlayer, 1.0f) << c.key;
        EXPECT_EQ(s.actionCount, 1.0f) << c.key;
        EXPECT_EQ(t.at(2, 3, 20), "Det er nu Anna's tur") << c.key;
    }
}

TEST(StatusKeys, ReadingThePaperClearsTheNews) {
    HeadlessGame t("type b\nscreen\nenter\n");
    t.newGame(1, 2);
    t.state().goldPrice = 1066;
    t.fromMenu();
    EXPECT_EQ(t.state().newspaperFresh, 0.0f);
    EXPECT_EQ(t.at(11, 51, 20), std::string(20, ' '));  // "Børsen er udkommet !" is gone
    // The enter has already closed the paper when fromMenu returns, so its text has to be looked
    // for among the screens presented on the way.
    bool sawPaper = false;
    for (const Screen& screen : t.platform.presented()) {
        sawPaper |= screen.rowText(19).find("Seneste guldpris:  1066  kr. pr. gram") != std::string::npos;
    }
    EXPECT_TRUE(sawPaper);
}

// Starts a two-player game with round prices, so that the sums on the pages can be worked out by
// hand. A test that needs other prices sets them afterwards.
class StatusScreen : public ::testing::Test {
protected:
    void SetUp() override {
        t.newGame(2);
        GameState& s = t.state();
        for (int k = 1; k <= kCompanies; ++k) s.sharePrice[k] = 100;
        s.goldPrice = 1000;
    }
    // Runs a main-menu key's place until it waits for Enter or Space.
    void key(Next (*place)(Game&)) {
        // The returned Next is dropped, as these tests look only at the screen and the state.
        t.run([&](Game& g) { place(g); });
    }
    // Gets no script, so a page that waits for a key is still on the screen when the checks read
    // it.
    HeadlessGame t;
};

TEST_F(StatusScreen, AllPlayersStandingsAndTheIllegalGoodsStar) {
    GameState& s = t.state();
    s.leader = 2;
    s.job[2] = 8;
    s.housingType[2] = 3;
    s.homeTown[2] = 5;
    // Players count from 1, so the first entry is only a filler: Anna has 100 and Bo 2500.
    s.cash = {0, 100, 2500, 0};
    s.bankBalance = {0, 1000, -300, 0};
    s.financeDebt[2] = 4000;
    s.propertyValue[2] = 900000;
    s.mortgage[2] = 600000;
    s.itemValue[2] = {0, 20000, 0, 0, 0};
    s.goldGrams[2] = 2;
    s.shareHolding[2][3] = 5000;  // at 100: 5000
    s.pistolCount[2] = 1;         // never counted
    s.pistolCost[2] = 9999;
    key(playerStatusKey);
    EXPECT_EQ(t.at(2, 3, 14), "Spiller-status");
    EXPECT_EQ(t.at(2, 20, 16), "Bo fører spillet");
    EXPECT_EQ(t.at(2, 68, 10), "Pris kr.50");
    EXPECT_EQ(t.at(6, 1, 80),
              "║ Anna                Arbejdsløs          Social-bolig        København        ║");
    // The star takes the blank in column 2, and it is the pistol that brings it out.
    EXPECT_EQ(t.at(7, 1, 80),
              "║*Bo                  Programmør          Parcelhus           Århus            ║");
    EXPECT_EQ(t.at(11, 23, 48), "   Anden  Friværdi   Lovlige   Værdi af  Samlede");
    EXPECT_EQ(t.at(12, 3, 68), " Kontant  Bankkonto    gæld   ejerbolig  værdier    Aktier   Aktiver");
    // The fee of 50 comes off the account before the figures are drawn: 1000 becomes 950, and with
    // 100 in cash the total is 1050.
    EXPECT_EQ(t.at(14, 3, 68),
              "     100       950         0         0         0         0      1050");  // fee taken
    // Home equity is 900000 - 600000 = 300000, and the valuables are 20000 plus 2 grams of gold at
    // 1000. The total is 2500 - 300 - 4000 + 300000 + 22000 + 5000 = 325200, without the pistol's
    // 9999.
    EXPECT_EQ(t.at(15, 3, 68), "    2500      -300     -4000    300000     22000      5000    325200");
    EXPECT_EQ(t.at(19, 3, 48), "*) spilleren er i besiddelse af ulovlige varer !");
}

// A look again finds a player's names as the last look left them, or not: either way the row
// must read as drawn, with no star left from before.
TEST_F(StatusScreen, AllPlayersLookedAtAgain) {
    GameState& s = t.state();
    s.pistolCount[2] = 1;
    key(playerStatusKey);
    // The second look must take away Bo's star and change Anna's job, though both names are the
    // same as before.
    s.pistolCount[2] = 0;
    s.job[1] = 8;
    key(playerStatusKey);
    EXPECT_EQ(t.at(6, 1, 80),
              "║ Anna                Programmør          Social-bolig        København        ║");
    EXPECT_EQ(t.at(7, 1, 80),
              "║ Bo                  Arbejdsløs          Social-bolig        København        ║");
}

TEST_F(StatusScreen, AllPlayersWithoutLeaderOrIllegalGoods) {
    // Replaces the two-player game from SetUp.
    t.newGame(1);
    key(playerStatusKey);
    EXPECT_EQ(t.at(2, 17, 20), std::string(20, ' '));
    EXPECT_EQ(t.at(6, 2, 1), " ");
    EXPECT_EQ(t.at(19, 3, 10), std::string(10, ' '));
    EXPECT_EQ(t.at(7, 3, 10), std::string(10, ' '));  // one player, one row
}

TEST_F(StatusScreen, SharesOfTheCurrentPlayerWithTotals) {
    GameState& s = t.state();
    s.sharePrice[2] = 215;
    s.referencePrice[2] = 200;
    s.shareHolding[1][2] = 3000;
    s.shareCost[1][2] = 6000;
    s.shareHolding[1][9] = 1000;
    s.shareCost[1][9] = 1100;
    key(shareStatusKey);
    EXPECT_EQ(t.at(2, 2, 21), "Aktie-status for Anna");
    // The change is shown as a difference in price, 215 - 200 = 15, and not as a percentage, which
    // would be 7.5.
    EXPECT_EQ(t.at(9, 39, 4), " 15 ");
    // The totals are 3000 + 1000 = 4000 held, 3000 at 215 plus 1000 at 100 = 6450 + 1000 = 7450 in
    // value, and 6000 + 1100 = 7100 paid.
    EXPECT_EQ(t.at(19, 1, 80), "║Ialt" + std::string(43, ' ') + "4000         7450         7100 ║");
    EXPECT_EQ(t.at(21, 2, 40), "Gebyr kr. 50 er trukket på din bankkonto");
    EXPECT_EQ(s.bankBalance[1], -50.0f);
    // Looking at the page moves the reference price up to the current one, so the next look counts
    // changes from here.
    EXPECT_EQ(s.referencePrice[2], 215.0f);
    EXPECT_EQ(s.shareHolding[1][2], 3000.0f);
}

TEST_F(StatusScreen, EconomyOfAPlayerWithNothing) {
    GameState& s = t.state();
    s.taxAllowance[1] = 350;
    s.monthlyExpenses[1] = 500;
    key(economyStatusKey);
    EXPECT_EQ(t.at(2, 3, 15), "Status for Anna");
    EXPECT_EQ(t.at(2, 65, 11), " 25 Januar ");
    EXPECT_EQ(t.at(4, 3, 47), "Beskæftigelse.......:Arbejdsløs" + std::string(16, ' '));
    EXPECT_EQ(t.at(4, 50, 21), std::string(21, ' '));  // no salary line
    EXPECT_EQ(t.at(5, 3, 45), "Bolig...............:Social-bolig i København");
    EXPECT_EQ(t.at(5, 50, 29), "Husleje.............:    1500");
    EXPECT_EQ(t.at(6, 50, 21), std::string(21, ' '));  // no property lines
    EXPECT_EQ(t.at(8, 50, 21), std::string(21, ' '));
    EXPECT_EQ(t.at(7, 3, 29), "Kontant.............:     100");
    // Still shows 0 although the account ends at -10: this page draws its figures before the fee
    // is taken, unlike the page for all players.
    EXPECT_EQ(t.at(8, 3, 29), "Bankkonto...........:       0");
    EXPECT_EQ(t.at(9, 3, 29), "Aktie-værdi.........:       0");
    EXPECT_EQ(t.at(9, 50, 29), "Mdl. udgifter.......:     500");
    // The 52 percent is the tax rate of the home town, Copenhagen, and 350 is the allowance set
    // above.
    EXPECT_EQ(t.at(12, 3, 42), "Skattekort..........:   52 % / fradr. 350 ");
    EXPECT_EQ(t.at(11, 3, 21), std::string(21, ' '));
    EXPECT_EQ(t.at(13, 3, 25), std::string(25, ' '));
    EXPECT_EQ(s.bankBalance[1], -10.0f);
}

TEST_F(StatusScreen, EconomyOfAWealthyPlayerAndWhatElseTheyHave) {
    GameState& s = t.state();
    s.job[1] = 11;
    s.monthlySalary[1] = 32768;
    s.propertyValue[1] = 900000;
    s.mortgage[1] = 650000;
    s.insurancePremium[1] = 125;
    s.financeDebt[1] = 20000;
    s.financeInstalment[1] = 2100;
    s.amphetamineGrams[1] = 12;
    s.amphetamineCost[1] = 4800;
    s.pistolCount[1] = 2;
    s.pistolCost[1] = 3000;
    // Entries 1 and 3 have a value and get a line each. Those worth 0 must take up no row.
    s.itemValue[1] = {0, 18800, 0, 1150, 0};
    s.goldGrams[1] = 3;
    s.goldCost[1] = 3090;
    key(economyStatusKey);
    EXPECT_EQ(t.at(4, 50, 29), "Månedsløn...........:   32768");
    EXPECT_EQ(t.at(6, 50, 29), "Ejendomsværdi.......:  900000");
    EXPECT_EQ(t.at(7, 50, 29), "Prioritetsgæld......:  650000");
    // Property value less mortgage: 900000 - 650000.
    EXPECT_EQ(t.at(8, 50, 29), "Friværdi............:  250000");
    EXPECT_EQ(t.at(10, 50, 29), "heraf forsikring....:     125");
    EXPECT_EQ(t.at(11, 3, 29), "Restgæld Dan-Finans.:   20000");
    EXPECT_EQ(t.at(11, 50, 29), "Ydelse Dan-Finans...:    2100");
    EXPECT_EQ(t.at(13, 3, 25), "Yderlige har du følgende:");
    // The list runs from row 14 without gaps, in the order amphetamine, pistols, valuables, gold.
    EXPECT_EQ(t.row(14), "║  12  gram amfetamin købt for kr. 4800 " + std::string(39, ' ') + "║");
    EXPECT_EQ(t.at(15, 3, 30), " 2 pistoler købt for kr. 3000 ");
    EXPECT_EQ(t.at(16, 3, 32), " en Mazda 626 - værdi kr. 18800 ");
    EXPECT_EQ(t.at(17, 3, 30), " en Van Gogh - værdi kr. 1150 ");
    // Shows both what was paid, 3090, and today's value, 3 grams at 1000 = 3000.
    EXPECT_EQ(t.at(18, 3, 59), " 3 gram guld købt for kr. 3090  - gældende værdi kr.  3000 ");
    EXPECT_EQ(t.at(19, 3, 10), std::string(10, ' '));
}

TEST_F(StatusScreen, EconomyWithOnePistol) {
    GameState& s = t.state();
    s.pistolCount[1] = 1;
    s.pistolCost[1] = 1500;
    key(economyStatusKey);
    // A single pistol is written in words and not as a number. With no amphetamine it moves up to
    // the first row of the list.
    EXPECT_EQ(t.at(14, 3, 30), " en pistol købt for kr. 1500  ");
}

}  // namespace
}  // namespace tovalind
