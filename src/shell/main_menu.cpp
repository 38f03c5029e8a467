#include <array>

#include "economy/share_jolt.h"
#include "shell/bookkeeping.h"
#include "shell/turn_cycle.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

bool auctionWindow(const GameState& s) {
    const int m = static_cast<int>(s.month);
    return s.day >= 1.0f && s.day <= 9.0f && (m == 3 || m == 5 || m == 8 || m == 10);
}

void drawMenuItems(Game& g) {
    const GameState& s = g.s;
    const std::string& name = s.playerName[s.current()];
    const std::string month(monthName(s.month));
    printAt(g.m, 5, 7, "1. Prøv lykken ");
    printAt(g.m, 6, 7, "2. Arbejdsformidlingen");
    printAt(g.m, 7, 7, "3. Bakken");
    printAt(g.m, 8, 7, "4. Bolig-marked");
    printAt(g.m, 9, 7, "5. Tovalind-Banken");
    printAt(g.m, 10, 7, "6. Investeringsselskabet");
    if (auctionWindow(s)) printAt(g.m, 11, 7, "7. Auktionshallen");
    if (s.month >= 3.0f) printAt(g.m, 12, 7, "8. Finansieringsselskabet");
    printAt(g.m, 13, 7, "9. Diverse");
    printAt(g.m, 15, 7, "A. Økonomi-status for alle spillere");
    printAt(g.m, 16, 7, "B. Børsens " + month + " udgave");
    printAt(g.m, 17, 7, "C. Aktie-status for " + name);
    printAt(g.m, 18, 7, "D. Økonomi-status for " + name);
    printAt(g.m, 19, 7, "Z. Afslut/gem spil");
}

}  // namespace

bool isAuctionWindow(const GameState& s) {
    return auctionWindow(s);
}

Next menuRedraw(Game& g) {
    GameState& s = g.s;
    g.m.screen().clear();
    if (s.actionCount == 3.0f || s.actionCount == 8.0f) shareJolt(g, s.month);
    recomputeAssets(s);
    buildSideMessages(s);
    if (s.day > 31.0f) s.day = 31.0f;
    if (s.day < 0.0f) s.day = 1.0f;
    drawMenuFrame(g.m);
    const int p = s.current();
    printAtSameLine(g.m, 2, 3, "Det er nu " + s.playerName[p] + "'s tur");
    printAt(g.m, 2, 66, plainNumber(s.day) + std::string(monthName(s.month)));
    if (s.leader > 0.0f) {
        printAt(g.m, 5, 51, s.playerName[static_cast<std::size_t>(s.leader)] + " fører");
        if (s.players() == 2) printAt(g.m, 6, 51, "med kr." + plainNumber(s.leadMargin));
    }
    for (int i = 1; i <= 5; ++i) printAt(g.m, 7 + i, 51, s.sideMessage[static_cast<std::size_t>(i)]);
    drawMenuItems(g);
    return Next::PollLoop;
}

}  // namespace tovalind
