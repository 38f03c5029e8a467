#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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

// Where the texts that change alone are drawn: each on its row from its column on, over cells
// that are the page's where it is not.
constexpr int kDateRow = 2;
constexpr int kDateColumn = 66;
constexpr int kLeaderRow = 5;
constexpr int kSideColumn = 51;
constexpr int kFirstMessageRow = 8;
constexpr ScreenCodes kLeads = " fører"_codes;
constexpr std::string_view kMargin = "med kr.";

void dateTexts(Game& g) {
    g.m.screen().locate(kDateRow, kDateColumn);
    printPlain(g.m.screen(), g.s.day);
    g.m.screen().printLine(monthCodes(g.s.month));
}

void leaderTexts(Game& g) {
    const GameState& s = g.s;
    if (s.leader <= 0.0f) return;
    printAtSameLine(g.m, kLeaderRow, kSideColumn, s.playerName[static_cast<std::size_t>(s.leader)]);
    g.m.screen().printLine(kLeads);
    if (s.players() == 2)
        printAt(g.m, kLeaderRow + 1, kSideColumn, std::string(kMargin) + plainNumber(s.leadMargin));
}

// Side message i, 1-5; on a page just stamped a blank changes nothing on a blank cell.
void messageText(Game& g, int i, bool paged) {
    const std::string& message = g.s.sideMessage[static_cast<std::size_t>(i)];
    if (!paged || message != " ") printAt(g.m, kFirstMessageRow + i - 1, kSideColumn, message);
}

// The menu's texts in the order the screen always had them; on a page just stamped, only those
// that change.
void menuTexts(Game& g, bool paged) {
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    const int p = s.current();
    label(g.m, kTurn, paged);
    screen.print(s.playerName[p]);
    screen.print("'s tur"_codes);
    dateTexts(g);
    leaderTexts(g);
    for (int i = 1; i <= 5; ++i) messageText(g, i, paged);
    if (auctionWindow(s)) printAt(g.m, 11, 7, "7. Auktionshallen"_codes);
    if (s.month >= 3.0f) printAt(g.m, 12, 7, "8. Finansieringsselskabet"_codes);
    label(g.m, kNewspaper, paged);
    screen.print(monthCodes(s.month));
    screen.printLine(" udgave"_codes);
    label(g.m, kShareStatus, paged);
    screen.printLine(s.playerName[p]);
    label(g.m, kEconomyStatus, paged);
    screen.printLine(s.playerName[p]);
}

// Whether two texts differ, a one-character text told without a call: a message not shown is a
// blank, and the menu compares five messages after every action.
bool differ(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    return n != b.size() || (n != 0 && (a[0] != b[0] || (n > 1 && std::memcmp(a.data(), b.data(), n) != 0)));
}

bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The parts of the menu that a look may find changed: those that can be drawn anew alone, each
// over the cells of its row from its column on, and the rest.
enum Part : unsigned {
    kDate = 1u,
    kLeader = 1u << 1,
    kFirstMessage = 1u << 2,  // and on, one part a message
    kWhole = 1u << 7,
};

constexpr unsigned messagePart(int i) {
    return kFirstMessage << (i - 1);
}

// How many bytes plainChars(value) has, without making its text where it is short.
std::size_t plainBytes(float value) {
    std::uint64_t chars = 0;
    std::size_t size = 0;
    return shortPlain(value, chars, size) ? size : plainChars(value).size();
}

// Whether every text of the parts that change alone ends on its own row: only then is a part
// drawn anew alone as it would be on the whole menu.
bool partsEndOnTheirRows(const GameState& s) {
    bool fits = bytesEndOnRow(plainBytes(s.day) + monthName(s.month).size(), kDateColumn);
    if (s.leader > 0.0f) {
        const std::string& leader = s.playerName[static_cast<std::size_t>(s.leader)];
        fits = fits && bytesEndOnRow(leader.size() + kLeads.size, kSideColumn) &&
               (s.players() != 2 || bytesEndOnRow(kMargin.size() + plainBytes(s.leadMargin), kSideColumn));
    }
    for (int i = 1; i <= 5; ++i)
        fits = fits && endsOnRow(s.sideMessage[static_cast<std::size_t>(i)], kSideColumn);
    return fits;
}

// The menu as one player last saw it. It is drawn after every action, and four times in five
// it reads as it did that player's last time; then it is copied back whole. Most other times
// only the day or a side message moved, and only those are drawn anew on it.
class MenuMemory {
public:
    // The parts whose texts are not made of what they were, 0 when none.
    unsigned changes(const GameState& s, std::uint8_t attribute) const {
        if (!drawn_ || attribute_ != attribute || !same(month_, s.month) || !same(players_, s.playerCount) ||
            name_ != s.playerName[s.current()])
            return kWhole;
        unsigned parts = 0;
        if (!same(day_, s.day)) parts |= auctionWindow_ == auctionWindow(s) ? kDate : kWhole;
        const bool leading = s.leader > 0.0f;
        if (!same(leader_, s.leader) || !same(leadMargin_, s.leadMargin) ||
            (leading && leaderName_ != s.playerName[static_cast<std::size_t>(s.leader)]))
            parts |= kLeader;
        for (int i = 1; i <= 5; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (differ(sideMessage_[at], s.sideMessage[at])) parts |= messagePart(i);
        }
        return parts;
    }
    // Whether the parts can be drawn anew alone on the menu as remembered, where the texts of the
    // parts that change alone end on their rows (`partsFit`) now.
    bool redraws(unsigned parts, bool partsFit) const {
        return (parts & kWhole) == 0 && partsFit_ && partsFit;
    }
    // Keeps what the menu now on the screen was drawn from: all of it after a whole drawing, and
    // only the parts drawn anew after those alone, as the rest reads as it did. Each text kept is
    // a string's copy, and most menus drawn anew move only the day or one message.
    void remember(const GameState& s, const Screen& screen, bool partsFit, unsigned parts = kWhole) {
        if ((parts & kWhole) != 0) {
            drawn_ = true;
            attribute_ = screen.attribute();
            month_ = s.month;
            auctionWindow_ = auctionWindow(s);
            players_ = s.playerCount;
            name_ = s.playerName[s.current()];
            parts = ~0u;
        }
        if ((parts & kDate) != 0) day_ = s.day;
        if ((parts & kLeader) != 0) {
            leader_ = s.leader;
            leadMargin_ = s.leadMargin;
            leaderName_ = s.leader > 0.0f ? s.playerName[static_cast<std::size_t>(s.leader)] : std::string();
        }
        for (int i = 1; i <= 5; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if ((parts & messagePart(i)) != 0) sideMessage_[at] = s.sideMessage[at];
        }
        partsFit_ = partsFit;
        screen.save(drawing_);
    }
    bool drawOn(Screen& screen) const { return screen.restore(drawing_); }
    // Puts the menu back to be drawn on, and forgets it until it is remembered again.
    bool takeBack(Screen& screen) { return screen.takeBack(drawing_); }

private:
    bool drawn_ = false;
    std::uint8_t attribute_ = 0;
    float day_ = 0.0f;
    float month_ = 0.0f;
    bool auctionWindow_ = false;
    float leader_ = 0.0f;
    float leadMargin_ = 0.0f;
    float players_ = 0.0f;
    std::string name_;
    std::string leaderName_;
    std::array<std::string, 6> sideMessage_;
    bool partsFit_ = false;
    Screen::Snapshot drawing_;
};

// Draws the parts anew on the menu put back as remembered: their cells as the page has them,
// then their texts.
bool redrawParts(Game& g, const Stamp& page, unsigned parts) {
    Screen& screen = g.m.screen();
    auto clear = [&](int row, int column) { return page.clearRowOn(screen, row, column); };
    if ((parts & kDate) != 0) {
        if (!clear(kDateRow, kDateColumn)) return false;
        dateTexts(g);
    }
    if ((parts & kLeader) != 0) {
        if (!clear(kLeaderRow, kSideColumn) || !clear(kLeaderRow + 1, kSideColumn)) return false;
        leaderTexts(g);
    }
    for (int i = 1; i <= 5; ++i) {
        if ((parts & messagePart(i)) == 0) continue;
        if (!clear(kFirstMessageRow + i - 1, kSideColumn)) return false;
        messageText(g, i, true);
    }
    return true;
}

void drawMenu(Game& g) {
    static const Stamp page(menuPage);
    static const Stamp items(fixedMenuItems);
    // Whatever game it was drawn in, the same texts make the same menu.
    static std::array<MenuMemory, kMaxPlayers + 1> memories;
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    if (nothingOverlaps(s, screen)) {
        MenuMemory& memory = memories.at(static_cast<std::size_t>(s.current()));
        const unsigned parts = memory.changes(s, screen.attribute());
        if (parts == 0 && memory.drawOn(screen)) return;
        const bool partsFit = partsEndOnTheirRows(s);
        if (memory.redraws(parts, partsFit) && memory.takeBack(screen)) {
            // The cursor stands where the page left it.
            const int row = screen.cursorRow();
            const int column = screen.cursorColumn();
            if (redrawParts(g, page, parts)) {
                screen.locate(row, column);
                memory.remember(s, screen, partsFit, parts);
                return;
            }
        }
        page.clearAndDrawOn(screen);
        const int row = screen.cursorRow();
        const int column = screen.cursorColumn();
        menuTexts(g, true);
        screen.locate(row, column);
        memory.remember(s, screen, partsFit);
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
