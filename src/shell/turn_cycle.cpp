#include "shell/turn_cycle.h"

#include <cmath>

#include "chance/try_your_luck.h"
#include "economy/calendar.h"
#include "economy/reminders.h"
#include "places/auction_hall.h"
#include "places/burglary.h"
#include "shell/bookkeeping.h"
#include "shell/menus.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"
#include "ui/sound.h"

namespace tovalind {
namespace {

// The rare turns of a poll are out of line and marked cold, each of them and the calendar's step:
// the poll is reached after every action, when its code has long left the processor's cache, and
// inlined they spread the few lines it runs over many.

[[gnu::cold]] void skipTurn(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    printAt(g.m, 15, 51, "Tryk Enter / Space");
    printAt(g.m, 13, 51, "Du springes over i endnu");
    if (s.skipTurns[p] > 1.0f) {
        printAt(g.m, 14, 51, plainNumber(s.skipTurns[p]) + " omgange.");
    } else {
        printAt(g.m, 14, 51, "en omgang.");
    }
    s.skipTurns[p] -= 1.0f;
    waitEnterSpace(g.m);
}

// A skipped turn takes the poll; true when it did.
bool skippedTurn(Game& g) {
    if (g.s.skipTurns[g.s.current()] <= 0.0f) [[likely]]
        return false;
    skipTurn(g);
    return true;
}

[[gnu::cold]] void burgle(Game& g) {
    GameState& s = g.s;
    s.burglaryCount[s.current()] += 1.0f;
    burglaryEvent(g);
    waitEnterSpace(g.m);
}

// A burglary due for the current player takes the poll; true when it did.
bool burglary(Game& g) {
    if (!burglaryDue(g.s)) [[likely]]
        return false;
    burgle(g);
    return true;
}

void setAuctionItem(GameState& s) {
    switch (static_cast<int>(s.month)) {
        case 3:
            s.auctionItem = 1.0f;
            break;
        case 5:
            s.auctionItem = 2.0f;
            break;
        case 8:
            s.auctionItem = 3.0f;
            break;
        case 10:
            s.auctionItem = 4.0f;
            break;
        default:
            break;
    }
}

void countDownGroupAuction(GameState& s) {
    if (s.groupAuctionState == 2.0f) s.groupAuctionState = 3.0f;
    if (s.groupAuctionState == 1.0f) s.groupAuctionState = 2.0f;
}

// The item goes to a winning player only: a sale to the bank, or no sale, records nothing.
[[gnu::cold]] void closeGroupAuction(Game& g) {
    GameState& s = g.s;
    s.groupAuctionState = 0.0f;
    g.m.pause(2.0);
    const int item = auctionLotIndex(s);
    const AuctionResult result = closeAuction(g);
    if (result.winner >= 1 && result.winner <= kMaxPlayers && item > 0) {
        s.itemValue[result.winner][item] = result.total;
    }
    s.outsideBidCount = 0.0f;
    sweepNegativeCash(s);
    waitEnterSpace(g.m);
}

// The closing takes the poll when the count-down has reached 3; true when it did.
bool auctionClosing(Game& g) {
    if (g.s.groupAuctionState != 3.0f) [[likely]] {
        countDownGroupAuction(g.s);
        return false;
    }
    closeGroupAuction(g);
    return true;
}

// Whether the calendar steps at this poll: the actions counted have passed a threshold of five
// to ten a player, drawn at every poll from the clock whether or not the calendar can step yet.
bool calendarDue(Game& g) {
    const GameState& s = g.s;
    // One machine throughout, so the generator's state stays at hand from the reseed to the draws.
    Machine& m = g.m;
    m.reseedFromClock();
    // Below the least threshold the draws' values cannot matter, and most polls come before it: the
    // generator moves on as for the draws, but their numbers are not worked out.
    if (s.playerCount >= 0.0f && !(5.0f * s.playerCount < s.actionCount)) {
        m.rnd();
        m.rnd();
        return false;
    }
    // One draw a statement, so the first is always the one for the 3.
    const float first = g.draw(3.0f);
    const float periodThreshold = (first + g.draw(4.0f) + 5.0f) * s.playerCount;
    return periodThreshold < s.actionCount;
}

// The calendar's step, and the keys typed during it thrown away; the key read before it is not.
[[gnu::cold]] void stepCalendar(Game& g) {
    calendarStep(g);
    g.s.actionCount = 0.0f;
    g.m.pause(2.0);
    g.m.discardKeys(20);
}

// The fifth action since the calendar last stepped is a chance event, whatever the key.
[[gnu::cold]] void chanceEvent(Game& g) {
    menuClick(g.m, g.s.clickFreq, g.s.clickTicks);
    tryYourLuck(g);
}

[[gnu::cold]] void remind(Game& g, int letter) {
    sendReminder(g, letter);
    waitEnterSpace(g.m);
}

}  // namespace

Next turnEnd(Game& g) {
    GameState& s = g.s;
    sweepNegativeCash(s);
    s.currentPlayer += 1.0f;
    if (s.currentPlayer > s.playerCount) s.currentPlayer = 1.0f;
    g.m.screen().setColour(15, 1);
    g.m.screen().setBorder(1);
    return Next::MenuRedraw;
}

Next pollLoop(Game& g) {
    GameState& s = g.s;
    for (;;) {
        const std::optional<Key> key = g.m.inkey();
        if (calendarDue(g)) [[unlikely]]
            stepCalendar(g);
        s.actionCount += 1.0f;
        const float outsideBids = s.outsideBidCount;
        const float auctionState = s.groupAuctionState;
        if (skippedTurn(g)) return Next::TurnEnd;
        if (burglary(g)) return Next::TurnEnd;
        setAuctionItem(s);
        // The auction's closing keeps the turn with whoever is waiting at the menu.
        if (auctionClosing(g)) return Next::MenuRedraw;
        if (s.actionCount == 5.0f) [[unlikely]] {
            chanceEvent(g);
            return Next::TurnEnd;
        }
        outsideBidStep(g);
        if (const int letter = dueReminder(s)) [[unlikely]] {
            remind(g, letter);
            return Next::TurnEnd;
        }
        if (key) {
            if (auto next = dispatchKey(g, upperKey(*key))) return *next;
        }
        s.actionCount -= 1.0f;
        // Within one tick every empty poll repeats the same draws, so sleeping until the next
        // tick or key changes nothing but the processor time. A poll that raised a bid or moved
        // the auction's count-down is not empty: the restless loop ran it again at once.
        const bool changed = s.outsideBidCount != outsideBids || s.groupAuctionState != auctionState;
        if (!key && !changed) g.m.idle();
    }
}

void runTurnCycle(Game& g, Next from) {
    Next next = from;
    for (;;) {
        switch (next) {
            case Next::TurnEnd:
                next = turnEnd(g);
                break;
            case Next::MenuRedraw:
                next = menuRedraw(g);
                break;
            case Next::PollLoop:
                next = pollLoop(g);
                break;
        }
    }
}

}  // namespace tovalind
