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

// The items that read the same on every menu, drawn once and stamped after.
void fixedMenuItems(Screen& s) {
    auto item = [&](int row, std::string_view text) {
        s.locate(row, 7);
        s.printLine(text);
    };
    item(5, "1. Prøv lykken ");
    item(6, "2. Arbejdsformidlingen");
    item(7, "3. Bakken");
    item(8, "4. Bolig-marked");
    item(9, "5. Tovalind-Banken");
    item(10, "6. Investeringsselskabet");
    item(13, "9. Diverse");
    item(15, "A. Økonomi-status for alle spillere");
    item(19, "Z. Afslut/gem spil");
}

void drawMenuItems(Game& g) {
    static const Stamp fixed(fixedMenuItems);
    const GameState& s = g.s;
    const std::string& name = s.playerName[s.current()];
    Screen& screen = g.m.screen();
    if (auctionWindow(s)) printAt(g.m, 11, 7, "7. Auktionshallen");
    if (s.month >= 3.0f) printAt(g.m, 12, 7, "8. Finansieringsselskabet");
    printAtSameLine(g.m, 16, 7, "B. Børsens ");
    screen.print(monthName(s.month));
    screen.printLine(" udgave");
    printAtSameLine(g.m, 17, 7, "C. Aktie-status for ");
    screen.printLine(name);
    printAtSameLine(g.m, 18, 7, "D. Økonomi-status for ");
    screen.printLine(name);
    // Last, so the cursor ends below the last item as it always has.
    fixed.drawOn(screen);
}

}  // namespace

bool isAuctionWindow(const GameState& s) {
    return auctionWindow(s);
}

Next menuRedraw(Game& g) {
    GameState& s = g.s;
    if (s.actionCount == 3.0f || s.actionCount == 8.0f) shareJolt(g, s.month);
    recomputeAssets(s);
    buildSideMessages(s);
    if (s.day > 31.0f) s.day = 31.0f;
    if (s.day < 0.0f) s.day = 1.0f;
    // Clears the screen too; nothing above draws.
    drawMenuFrame(g.m);
    const int p = s.current();
    printAtSameLine(g.m, 2, 3, "Det er nu ");
    g.m.screen().print(s.playerName[p]);
    g.m.screen().print("'s tur");
    printAt(g.m, 2, 66, plainNumber(s.day) + std::string(monthName(s.month)));
    if (s.leader > 0.0f) {
        printAtSameLine(g.m, 5, 51, s.playerName[static_cast<std::size_t>(s.leader)]);
        g.m.screen().printLine(" fører");
        if (s.players() == 2) printAt(g.m, 6, 51, "med kr." + plainNumber(s.leadMargin));
    }
    for (int i = 1; i <= 5; ++i) printAt(g.m, 7 + i, 51, s.sideMessage[static_cast<std::size_t>(i)]);
    drawMenuItems(g);
    return Next::PollLoop;
}

}  // namespace tovalind
