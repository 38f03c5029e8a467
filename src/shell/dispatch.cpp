#include <array>

#include "places/auction_hall.h"
#include "shell/menus.h"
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

// Only in the bidding days of an auction month, and not while its closing is pending.
bool auctionOpen(const GameState& s) {
    return s.auctionItem > 0.0f && s.groupAuctionState == 0.0f && isAuctionWindow(s);
}

Next auctionHall(Game& g) {
    visitAuctionHall(g);
    waitEnterSpace(g.m);
    return Next::TurnEnd;
}

// The main menu's keys; a key that is missing here, or not available now, is not acted on.
constexpr std::array kMenuKeys = {
    MenuKey{U'3', always, amusementParkMenu},
    MenuKey{U'7', auctionOpen, auctionHall},
    MenuKey{U'9', always, miscMenu},
    MenuKey{U'Z', always, quitDialog},
};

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
