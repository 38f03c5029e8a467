/*
 * Drives the main menu with scripted keys and checks what it draws, how it redraws a remembered
 * menu, and how a choice ends the turn. A test sets up a game, edits its state, calls fromMenu and
 * then looks at the final screen; what later drawing has covered is searched for among the
 * presented screens. The two Bookkeeping groups at the end check the sums behind the menu:
 * negative cash moved to the bank, monthly expenses and the tax allowance.
 */
#include <gtest/gtest.h>

#include "shell/bookkeeping.h"
#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

TEST(MainMenu, DrawsTheCurrentPlayersMenu) {
    HeadlessGame t;
    t.newGame(2);
    t.fromMenu();
    EXPECT_EQ(t.at(2, 3, 20), "Det er nu Anna's tur");
    EXPECT_EQ(t.at(2, 66, 11), " 25 Januar ");
    // The arguments are row, column and length, and the length counts columns, not bytes: "1. Prøv
    // lykken " is 15 columns although its ø takes two bytes in UTF-8.
    EXPECT_EQ(t.at(5, 7, 15), "1. Prøv lykken ");
    EXPECT_EQ(t.at(10, 7, 24), "6. Investeringsselskabet");
    EXPECT_EQ(t.at(11, 7, 17), std::string(17, ' '));  // no auction in January
    EXPECT_EQ(t.at(12, 7, 25), std::string(25, ' '));  // no finance company before March
    EXPECT_EQ(t.at(16, 7, 26), "B. Børsens Januar udgave  ");
    EXPECT_EQ(t.at(17, 7, 24), "C. Aktie-status for Anna");
    EXPECT_EQ(t.at(18, 7, 26), "D. Økonomi-status for Anna");
    EXPECT_EQ(t.at(19, 7, 18), "Z. Afslut/gem spil");
    EXPECT_EQ(t.at(10, 51, 16), "Du er arbejdsløs");
    EXPECT_EQ(t.at(11, 51, 20), "Børsen er udkommet !");
    EXPECT_EQ(t.at(5, 51, 6), "      ");  // equal assets: no leader
}

TEST(MainMenu, ItemsOfTheAuctionAndFinanceMonths) {
    HeadlessGame t;
    t.newGame(1, 9.0f);
    t.state().month = 5;
    t.fromMenu();
    EXPECT_EQ(t.at(11, 7, 17), "7. Auktionshallen");
    EXPECT_EQ(t.at(12, 7, 25), "8. Finansieringsselskabet");
    // The same game goes on to day 10, still in May, and the auction's row must now be blank: the
    // old text has to be wiped, not just left undrawn.
    t.state().day = 10;
    t.fromMenu();
    EXPECT_EQ(t.at(11, 7, 17), std::string(17, ' '));
}

TEST(MainMenu, LeaderLineAndMarginWithTwoPlayers) {
    HeadlessGame t;
    t.newGame(2);
    // Both players start with equal assets, so the 1200 given to Bo is the whole lead.
    t.state().bankBalance[2] = 1200;
    t.fromMenu();
    EXPECT_EQ(t.at(5, 51, 8), "Bo fører");
    EXPECT_EQ(t.at(6, 51, 14), "med kr. 1200  ");
}

TEST(MainMenu, LeaderWithoutMarginWithThreePlayers) {
    HeadlessGame t;
    t.newGame(3);
    t.state().bankBalance[3] = 1200;
    t.fromMenu();
    EXPECT_EQ(t.at(5, 51, 10), "Carl fører");
    // With three players the leader is named, but the row for the margin stays blank.
    EXPECT_EQ(t.at(6, 51, 7), "       ");
}

TEST(MainMenu, SidePanelLines) {
    HeadlessGame t;
    t.newGame(1, 5.0f);
    GameState& s = t.state();
    // Each of these changes has its own row in the side panel: no cash on row 8, a negative
    // balance on row 9, the highest bid on row 12.
    s.cash[1] = 0;
    s.bankBalance[1] = -1;
    s.job[1] = 3;
    s.auctionBid[4] = 1200;
    t.fromMenu();
    EXPECT_EQ(t.at(8, 51, 22), "Du har ingen kontanter");
    EXPECT_EQ(t.at(9, 51, 14), "Du står i gæld");
    EXPECT_EQ(t.at(11, 51, 20), "Børsen er udkommet !");  // still on the first menu after the 3rd
    EXPECT_EQ(t.at(12, 51, 20), "Højeste bud kr. 1200");
    // Showing the menu has used up the newspaper mark.
    EXPECT_EQ(s.newspaperFresh, 0.0f);
}

// A two-player game's menu shown twice, the same menu again as it is most often, and then once
// more after the change.
void menuAfter(HeadlessGame& t, void (*change)(GameState&)) {
    t.newGame(2);
    t.state().bankBalance[2] = 1200;
    t.fromMenu();
    t.fromMenu();
    change(t.state());
    t.fromMenu();
}

// The menu is copied back whole when it reads as the player last saw it; any change of what it
// shows must draw it anew.
TEST(MainMenu, ARememberedMenuNeverHidesAChange) {
    struct Case {
        const char* what;
        // A plain function pointer, which a lambda without captures converts to.
        void (*change)(GameState&);
        int row;
        int column;
        int length;
        std::string shown;
    };
    const Case cases[] = {
        {"the lead", [](GameState& s) { s.bankBalance[2] = 1300; }, 6, 51, 14, "med kr. 1300  "},
        {"the leader", [](GameState& s) { s.bankBalance[1] = 5000; }, 5, 51, 10, "Anna fører"},
        {"a side message", [](GameState& s) { s.cash[1] = 0; }, 8, 51, 22, "Du har ingen kontanter"},
        {"the day", [](GameState& s) { s.day = 26; }, 2, 66, 11, " 26 Januar "},
        {"the name", [](GameState& s) { s.playerName[1] = "Ane"; }, 2, 3, 19, "Det er nu Ane's tur"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure. The game is made afresh for each case, so neither the state
        // nor the remembered menu carries over to the next.
        SCOPED_TRACE(c.what);
        HeadlessGame t;
        menuAfter(t, c.change);
        EXPECT_EQ(t.at(c.row, c.column, c.length), c.shown);
    }
}

// A menu that differs from the one remembered only in its day, its lead or its side messages has
// only those drawn anew on it: it must read as the same menu drawn whole.
TEST(MainMenu, AMenuDrawnAnewInPartsReadsAsOneDrawnWhole) {
    struct Case {
        const char* what;
        void (*change)(GameState&);
    };
    const Case cases[] = {
        {"a shorter day", [](GameState& s) { s.day = 9; }},
        {"a message and the day",
         [](GameState& s) {
             s.cash[1] = 0;
             s.day = 26;
         }},
        {"a message gone", [](GameState& s) { s.job[1] = 3; }},
        {"the highest bid", [](GameState& s) { s.auctionBid[4] = 1200; }},
        {"the leader and the lead", [](GameState& s) { s.bankBalance[1] = 5000; }},
        {"no leader", [](GameState& s) { s.bankBalance[2] = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame t;
        menuAfter(t, c.change);
        // A copy, because machine.screen() is the live screen and the calls to fromMenu below draw
        // over it.
        const Screen inParts = t.machine.screen();
        // Drawn whole: the menu remembered in other colours is drawn anew in those it had.
        Screen& screen = t.machine.screen();
        const std::uint8_t colours = screen.attribute();
        screen.setColour(14, 4);
        t.fromMenu();
        // setColour takes blinking as 16 added to the foreground, so the saved attribute is split
        // and put together again: foreground 7 with blinking goes in as 23. The menu remembered a
        // moment ago has colours 14 on 4, so this change back makes the next fromMenu draw the
        // whole menu once more.
        screen.setColour(foregroundOf(colours) + (blinks(colours) ? 16 : 0), backgroundOf(colours));
        t.fromMenu();
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                // Characters and attributes are both compared, since a part drawn in the wrong
                // colour would still read the same. ASSERT stops at the first cell that differs
                // instead of reporting a failure for each one.
                ASSERT_EQ(inParts.cell(row, column).code, screen.cell(row, column).code)
                    << row << "," << column;
                ASSERT_EQ(inParts.cell(row, column).attribute, screen.cell(row, column).attribute)
                    << row << "," << column;
            }
        }
        // Drawing in parts must also leave the cursor where the whole drawing leaves it.
        EXPECT_EQ(inParts.cursorRow(), screen.cursorRow());
        EXPECT_EQ(inParts.cursorColumn(), screen.cursorColumn());
    }
}

TEST(MainMenu, ARememberedMenuKeepsItsColours) {
    HeadlessGame t;
    t.newGame(1);
    t.fromMenu();
    // The second showing is of an unchanged menu, so that a remembered one is in place when the
    // colours change.
    t.fromMenu();
    t.machine.screen().setColour(14, 4);
    t.fromMenu();
    // The menu is drawn in the colours of the moment, not in those it was remembered in.
    EXPECT_EQ(t.machine.screen().cell(5, 7).attribute, makeAttribute(14, 4, false));
}

TEST(MainMenu, SkippedTurnCountsDownAndPassesTheTurn) {
    HeadlessGame t("screen\nenter\n");
    t.newGame(2);
    // The screen names the 2 turns still to be skipped; afterwards 1 is left, the turn is Bo's,
    // and the skipped turn has counted as one action.
    t.state().skipTurns[1] = 2;
    t.fromMenu();
    EXPECT_EQ(t.state().skipTurns[1], 1.0f);
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    EXPECT_EQ(t.state().actionCount, 1.0f);
    bool sawSkip = false;
    // Bo's menu has replaced the notice by the time fromMenu returns, so it is looked for among
    // the screens shown on the way. Both parts must stand on the same screen.
    for (const Screen& s : t.platform.presented()) {
        sawSkip |= s.rowText(14).find("║  2  omgange.") != std::string::npos &&
                   s.rowText(13).find("Du springes over i endnu") != std::string::npos;
    }
    EXPECT_TRUE(sawSkip);
}

TEST(MainMenu, SubMenusEndTheTurnAndCountOneAction) {
    // The "x" is ignored. Anna opens a menu with 9 and leaves it with the next 9; Bo opens the
    // park with 3, where 4 does nothing, and leaves with 9. Seven keys thus make two actions, and
    // the turn is back with Anna.
    HeadlessGame t("type x\ntype 9\nscreen\ntype 5\ntype 9\ntype 3\ntype 4\ntype 9\n");
    t.newGame(2);
    t.state().cash[2] = 50;
    t.fromMenu();
    const GameState& s = t.state();
    EXPECT_EQ(s.currentPlayer, 1.0f);
    EXPECT_EQ(s.actionCount, 2.0f);
    // Bo comes to the park with 50 and draws 250 from the machine: 50 + 250 = 300 in cash, and 0 -
    // 250 = -250 in the bank.
    EXPECT_EQ(s.cash[2], 300.0f);
    EXPECT_EQ(s.bankBalance[2], -250.0f);
    bool sawMisc = false, sawPark = false;
    for (const Screen& screen : t.platform.presented()) {
        sawMisc |= screen.rowText(3) ==
                   "║ Kære Anna                                                                    ║";
        sawPark |= screen.rowText(19).find("Så du har hævet kr. 250 i en automat.") != std::string::npos;
    }
    EXPECT_TRUE(sawMisc);
    EXPECT_TRUE(sawPark);
}

TEST(MainMenu, QuitDialog) {
    HeadlessGame no("type z\ntype n\n");
    no.newGame(2);
    no.fromMenu();
    // Saying no to quitting still passes the turn on.
    EXPECT_EQ(no.state().currentPlayer, 2.0f);

    // "j" confirms quitting and "n" declines the save that is offered next, so the goodbye is the
    // one without a saved game. scriptDone shows that both answers were used.
    HeadlessGame quit("type Z\nscreen\ntype j\ntype n\n");
    quit.newGame(2);
    const ProgramEnd end = quit.fromMenu();
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Finished);
    EXPECT_EQ(quit.at(19, 29, 12), "Gem spil J/N");
    EXPECT_EQ(quit.at(21, 3, 44), "Spillet er nu afsluttet. Tak for denne gang.");
    EXPECT_TRUE(quit.platform.scriptDone());
}

TEST(MainMenu, KeysOutsideTheTableAreNotActions) {
    HeadlessGame t("type xq0&\nkey 27\nkey 8\n");
    t.newGame(1);
    t.fromMenu();
    // None of these keys counts as an action, so they do not bring the next calendar step nearer.
    EXPECT_EQ(t.state().actionCount, 0.0f);
    EXPECT_EQ(t.state().currentPlayer, 1.0f);
}

TEST(Bookkeeping, SweepNegativeCash) {
    GameState s;
    s.playerCount = 2;
    s.cash = {0, -300, 50, -20};
    s.bankBalance = {0, 100, 0, 0};
    // Player 1's -300 moves to the bank, 100 - 300 = -200, and the cash becomes 0. Player 2's
    // positive 50 is left alone.
    sweepNegativeCash(s);
    EXPECT_EQ(s.cash[1], 0.0f);
    EXPECT_EQ(s.bankBalance[1], -200.0f);
    EXPECT_EQ(s.cash[2], 50.0f);
    EXPECT_EQ(s.cash[3], -20.0f);  // slot not in use
}

TEST(Bookkeeping, ExpensesFollowEachPlayersOwnHome) {
    HeadlessGame t;
    t.newGame(3);
    GameState& s = t.state();
    s.housingType[3] = 2;  // bungalow
    s.monthlySalary[2] = 11000;
    s.videoRent[1] = 300;
    s.insurancePremium[1] = 150;
    recomputeBudget(t.game);
    // The three sums are 950, 1500 and 3000. Each starts from that player's own home: 500 in slots
    // 1 and 2, and 2500 for the bungalow in slot 3.
    EXPECT_EQ(s.monthlyExpenses[1], 500.0f + 300 + 150);
    EXPECT_EQ(s.monthlyExpenses[2], 500.0f + 1000);  // a social flat costs no more in slot 2
    EXPECT_EQ(s.monthlyExpenses[3], 2500.0f + 500);
}

TEST(Bookkeeping, TaxAllowanceRules) {
    HeadlessGame t;
    t.newGame(3);
    GameState& s = t.state();
    s.monthlySalary[1] = 300;  // allowance above the salary: 80 % of it, then the 200 floor
    s.monthlySalary[2] = 20000;
    s.mortgage[2] = 75000;
    recomputeBudget(t.game);
    EXPECT_GE(s.taxAllowance[1], 200.0f);
    EXPECT_LT(s.taxAllowance[1], 500.0f);
    // Bounds rather than one value: the allowance must be at least 3000 and below 3200.
    EXPECT_GE(s.taxAllowance[2], 2000.0f + 1000);
    EXPECT_LT(s.taxAllowance[2], 2200.0f + 1000);
}

}  // namespace
}  // namespace tovalind
