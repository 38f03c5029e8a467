#include <array>

#include "chance/try_your_luck.h"
#include "economy/bank.h"
#include "economy/finance.h"
#include "economy/investment.h"
#include "places/auction_hall.h"
#include "places/housing_market.h"
#include "places/job_centre.h"
#include "shell/bookkeeping.h"
#include "shell/menus.h"
#include "shell/status_screens.h"
#include "ui/keys.h"
#include "ui/sound.h"

namespace tovalind {
namespace {

struct MenuKey {
    Key key;
    bool (*available)(const GameState&);
    Next (*run)(Game&);
};

bool always(const GameState&) {
    return true;
}

Next chanceEvent(Game& g) {
    tryYourLuck(g);
    return Next::TurnEnd;
}

Next jobCentre(Game& g) {
    visitJobCentre(g);
    recomputeBudget(g);
    waitEnterSpace(g.m);
    return Next::TurnEnd;
}

// The market knows the day only as a number, and the unemployed by a day that never comes.
float todayNumber(const GameState& s) {
    if (s.job[s.current()] == static_cast<float>(kUnemployed)) return 99999.0f;
    return 30.0f * s.month + s.day;
}

Next housingMarket(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    const float propertyBefore = s.propertyValue[p];
    visitHousingMarket(g, todayNumber(s));
    // The home prize belongs to the home it was won for.
    if (s.propertyValue[p] != propertyBefore) s.homePrizeWon[p] = 0.0f;
    recomputeBudget(g);
    return Next::TurnEnd;
}

// Only in the bidding days of an auction month, and not while its closing is pending.
bool auctionOpen(const GameState& s) {
    return s.auctionItem > 0.0f && s.groupAuctionState == 0.0f && isAuctionWindow(s);
}

Next auctionHall(Game& g) {
    visitAuctionHall(g);
    waitEnterSpace(g.m);
    return Next::TurnEnd;
}

bool fromMarch(const GameState& s) {
    return s.month >= 3.0f;
}

Next bank(Game& g) {
    visitBank(g);
    return Next::TurnEnd;
}

Next investmentCompany(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    PerCompany holdingCopy = s.shareHolding[p];
    PerCompany costCopy = s.shareCost[p];
    visitInvestment(g, holdingCopy, costCopy);
    s.shareHolding[p] = holdingCopy;
    s.shareCost[p] = costCopy;
    return Next::TurnEnd;
}

Next financeCompany(Game& g) {
    visitFinance(g);
    waitEnterSpace(g.m);
    return Next::TurnEnd;
}

// The main menu's keys; a key that is missing here, or not available now, is not acted on.
// clang-format off
constexpr std::array kMenuKeys = {
    MenuKey{U'1', always, chanceEvent},
    MenuKey{U'2', always, jobCentre},
    MenuKey{U'3', always, amusementParkMenu},
    MenuKey{U'4', always, housingMarket},
    MenuKey{U'5', always, bank},
    MenuKey{U'6', always, investmentCompany},
    MenuKey{U'7', auctionOpen, auctionHall},
    MenuKey{U'8', fromMarch, financeCompany},
    MenuKey{U'9', always, miscMenu},
    MenuKey{U'Z', always, quitDialog},
    MenuKey{U'A', always, playerStatusKey},
    MenuKey{U'B', always, newspaperKey},
    MenuKey{U'C', always, shareStatusKey},
    MenuKey{U'D', always, economyStatusKey},
};
// clang-format on

}  // namespace

std::optional<Next> dispatchKey(Game& g, Key key) {
    for (const MenuKey& entry : kMenuKeys) {
        if (entry.key != key || !entry.available(g.s)) continue;
        menuClick(g.m, g.s.clickFreq, g.s.clickTicks);
        return entry.run(g);
    }
    return std::nullopt;
}

}  // namespace tovalind
