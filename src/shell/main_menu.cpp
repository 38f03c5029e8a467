#include <array>
#include <bit>
#include <cstdint>
#include <string>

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

// The fixed beginnings of the lines that a name or the month ends.
struct Label {
    int row;
    int column;
    std::string_view text;
    int length;  // in characters
};
constexpr Label kTurn{2, 3, "Det er nu ", 10};
constexpr Label kNewspaper{16, 7, "B. Børsens ", 11};
constexpr Label kShareStatus{17, 7, "C. Aktie-status for ", 20};
constexpr Label kEconomyStatus{18, 7, "D. Økonomi-status for ", 22};

// The whole menu but what changes: the frame, the labels and the items, the items last so the
// cursor ends below them.
void menuPage(Screen& s) {
    menuFrameCells(s);
    for (const Label& label : {kTurn, kNewspaper, kShareStatus, kEconomyStatus}) {
        s.locate(label.row, label.column);
        s.print(label.text);
    }
    fixedMenuItems(s);
}

// Names are typed and loaded at most 19 characters long. On the full width, with names this
// short, no text runs into another's cells, so the fixed texts may be drawn before the rest
// instead of between and after them.
bool nothingOverlaps(const GameState& s, const Screen& screen) {
    auto fits = [&](int player) { return s.playerName[static_cast<std::size_t>(player)].size() <= 30; };
    return screen.width() == kColumns && fits(s.current()) &&
           (s.leader <= 0.0f || fits(static_cast<int>(s.leader)));
}

// Writes a label, or only moves past it where the page has it already.
void label(Machine& m, const Label& label, bool paged) {
    if (paged) {
        m.screen().locate(label.row, label.column + label.length);
    } else {
        printAtSameLine(m, label.row, label.column, label.text);
    }
}

// The menu's texts in the order the screen always had them; on a page just stamped, only those
// that change.
void menuTexts(Game& g, bool paged) {
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    const int p = s.current();
    label(g.m, kTurn, paged);
    screen.print(s.playerName[p]);
    screen.print("'s tur");
    printAtSameLine(g.m, 2, 66, plainChars(s.day));
    screen.printLine(monthName(s.month));
    if (s.leader > 0.0f) {
        printAtSameLine(g.m, 5, 51, s.playerName[static_cast<std::size_t>(s.leader)]);
        screen.printLine(" fører");
        if (s.players() == 2) printAt(g.m, 6, 51, "med kr." + plainNumber(s.leadMargin));
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string& message = s.sideMessage[static_cast<std::size_t>(i)];
        // A blank changes nothing on a blank cell.
        if (!paged || message != " ") printAt(g.m, 7 + i, 51, message);
    }
    if (auctionWindow(s)) printAt(g.m, 11, 7, "7. Auktionshallen");
    if (s.month >= 3.0f) printAt(g.m, 12, 7, "8. Finansieringsselskabet");
    label(g.m, kNewspaper, paged);
    screen.print(monthName(s.month));
    screen.printLine(" udgave");
    label(g.m, kShareStatus, paged);
    screen.printLine(s.playerName[p]);
    label(g.m, kEconomyStatus, paged);
    screen.printLine(s.playerName[p]);
}

bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The menu as one player last saw it. It is drawn after every action, and four times in five
// it reads as it did that player's last time; then it is copied back whole.
class MenuMemory {
public:
    // Whether everything the menu's texts are made of is as it was.
    bool holds(const GameState& s, std::uint8_t attribute) const {
        const bool leading = s.leader > 0.0f;
        return drawn_ && attribute_ == attribute && same(day_, s.day) && same(month_, s.month) &&
               same(leader_, s.leader) && same(leadMargin_, s.leadMargin) && same(players_, s.playerCount) &&
               name_ == s.playerName[s.current()] &&
               (!leading || leaderName_ == s.playerName[static_cast<std::size_t>(s.leader)]) &&
               sideMessage_ == s.sideMessage;
    }
    void remember(const GameState& s, const Screen& screen) {
        drawn_ = true;
        attribute_ = screen.attribute();
        day_ = s.day;
        month_ = s.month;
        leader_ = s.leader;
        leadMargin_ = s.leadMargin;
        players_ = s.playerCount;
        name_ = s.playerName[s.current()];
        leaderName_ = s.leader > 0.0f ? s.playerName[static_cast<std::size_t>(s.leader)] : std::string();
        sideMessage_ = s.sideMessage;
        screen.save(drawing_);
    }
    bool drawOn(Screen& screen) const { return screen.restore(drawing_); }

private:
    bool drawn_ = false;
    std::uint8_t attribute_ = 0;
    float day_ = 0.0f;
    float month_ = 0.0f;
    float leader_ = 0.0f;
    float leadMargin_ = 0.0f;
    float players_ = 0.0f;
    std::string name_;
    std::string leaderName_;
    std::array<std::string, 6> sideMessage_;
    Screen::Snapshot drawing_;
};

void drawMenu(Game& g) {
    static const Stamp page(menuPage);
    static const Stamp items(fixedMenuItems);
    // Whatever game it was drawn in, the same texts make the same menu.
    static std::array<MenuMemory, kMaxPlayers + 1> memories;
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    if (nothingOverlaps(s, screen)) {
        MenuMemory& memory = memories.at(static_cast<std::size_t>(s.current()));
        if (memory.holds(s, screen.attribute()) && memory.drawOn(screen)) return;
        page.clearAndDrawOn(screen);
        const int row = screen.cursorRow();
        const int column = screen.cursorColumn();
        menuTexts(g, true);
        screen.locate(row, column);
        memory.remember(s, screen);
        return;
    }
    drawMenuFrame(g.m);
    menuTexts(g, false);
    // Last, so the cursor ends below the last item as it always has.
    items.drawOn(screen);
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
    drawMenu(g);
    return Next::PollLoop;
}

}  // namespace tovalind
