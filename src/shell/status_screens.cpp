/*
 * Draws the player, economy and share status screens and charges the current player's bank account
 * for each look, as it does for the newspaper. A key handler draws its page, waits for the player
 * and asks for the menu to be redrawn. The fee is taken before or after the drawing depending on
 * the screen, which decides whether a balance on it already shows the charge. The player screen
 * reuses its fixed page and its unchanged rows of names, and prints the money afresh at every
 * look.
 */
#include "shell/status_screens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/newspaper.h"
#include "economy/share_table.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

// The amount 50 also stands in words in kShareFee and in the price on the player status screen, so
// those texts must change along with this.
constexpr float kStatusFee = 50.0f;
constexpr float kNewspaperPrice = 50.0f;
constexpr float kEconomyFee = 10.0f;

// The status screens' numbers stand in fields eight wide.
constexpr int kField = 8;

// A label, leaving the cursor after it.
void label(Machine& m, const PlacedCodes& placed) {
    printAtSameLine(m, placed.row, placed.column, placed.codes);
}

// A label and a number in its field, ending the line.
void printField(Machine& m, const PlacedCodes& placed, float value) {
    label(m, placed);
    printMask(m.screen(), value, kField);
    m.screen().printLine();
}

// The labels before a number field are 21 characters long, so the numbers line up: on the left
// from column 24, on the right from column 71 to 78. The tax card has two blanks more, its numbers
// being printed plain and not in a field.
constexpr PlacedCodes kEconomyTitle{2, 3, "Status for "_codes};
constexpr PlacedCodes kOccupation{4, 3, "Beskæftigelse.......:"_codes};
constexpr PlacedCodes kSalary{4, 50, "Månedsløn...........:"_codes};
constexpr PlacedCodes kHousing{5, 3, "Bolig...............:"_codes};
constexpr PlacedCodes kRent{5, 50, "Husleje.............:"_codes};
constexpr PlacedCodes kPropertyValue{6, 50, "Ejendomsværdi.......:"_codes};
constexpr PlacedCodes kMortgage{7, 50, "Prioritetsgæld......:"_codes};
constexpr PlacedCodes kEquity{8, 50, "Friværdi............:"_codes};
constexpr PlacedCodes kCash{7, 3, "Kontant.............:"_codes};
constexpr PlacedCodes kBank{8, 3, "Bankkonto...........:"_codes};
constexpr PlacedCodes kShareValue{9, 3, "Aktie-værdi.........:"_codes};
constexpr PlacedCodes kExpenses{9, 50, "Mdl. udgifter.......:"_codes};
constexpr PlacedCodes kInsurance{10, 50, "heraf forsikring....:"_codes};
constexpr PlacedCodes kTaxCard{12, 3, "Skattekort..........:  "_codes};
constexpr PlacedCodes kFinanceDebt{11, 3, "Restgæld Dan-Finans.:"_codes};
constexpr PlacedCodes kInstalment{11, 50, "Ydelse Dan-Finans...:"_codes};
constexpr PlacedCodes kShareTitle{2, 2, "Aktie-status for "_codes};
constexpr PlacedCodes kShareTotal{19, 2, "Ialt"_codes};
constexpr PlacedCodes kShareFee{21, 2, "Gebyr kr. 50 er trukket på din bankkonto"_codes};

// The state holds table rows as floats. The cast drops a fraction and at() throws past the table's
// end, but the value must not be negative, as such a cast to an unsigned type is undefined.
std::string_view jobName(const GameState& s, int p) {
    return kJobs.at(static_cast<std::size_t>(s.job[p])).name;
}
std::string_view housingName(const GameState& s, int p) {
    return kHousingTypes.at(static_cast<std::size_t>(s.housingType[p])).name;
}
const TownRow& town(const GameState& s, int p) {
    return kTowns.at(static_cast<std::size_t>(s.homeTown[p]));
}
// The same names as codes, for printing them.
ScreenCodes jobCodes(const GameState& s, int p) {
    return kJobCodes.at(static_cast<std::size_t>(s.job[p]));
}
ScreenCodes housingCodes(const GameState& s, int p) {
    return kHousingCodes.at(static_cast<std::size_t>(s.housingType[p]));
}
ScreenCodes townCodes(const GameState& s, int p) {
    return kTownCodes.at(static_cast<std::size_t>(s.homeTown[p]));
}

// Gold counts at today's price, not at what it cost: 3 grams at 1000 and a carpet of 5000 give
// 8000.
float legalValues(const GameState& s, int p) {
    float items = 0.0f;
    for (int k = 1; k <= kItems; ++k) items += s.itemValue[p][k];
    return items + s.goldPrice * s.goldGrams[p];
}

bool holdsIllegalGoods(const GameState& s, int p) {
    return s.amphetamineGrams[p] > 0.0f || s.pistolCount[p] > 0.0f;
}

// Heads two tables: names in rows 6 to 8 and money in rows 14 to 16, one row per player in each.
// It takes a bare Screen and reads no game state, so that it can be part of the stamped page.
void playerStatusHeadings(Screen& m) {
    printAt(m, 4, 3, "Spiller");
    printAt(m, 5, 3, "------------------");
    printAt(m, 4, 23, "Stilling");
    printAt(m, 5, 23, "-----------------");
    printAt(m, 4, 43, "Boligart");
    printAt(m, 5, 43, "-----------------");
    printAt(m, 4, 63, "By");
    printAt(m, 5, 63, "----------------");
    printAt(m, 12, 3, " Kontant");
    printAt(m, 12, 13, "Bankkonto");
    printAt(m, 11, 23, "   Anden");
    printAt(m, 12, 23, "   gæld");
    printAt(m, 11, 33, "Friværdi");
    printAt(m, 12, 33, "ejerbolig");
    printAt(m, 11, 43, " Lovlige ");
    printAt(m, 12, 43, " værdier  ");
    printAt(m, 11, 53, " Værdi af");
    printAt(m, 12, 53, "  Aktier");
    printAt(m, 11, 63, " Samlede");
    printAt(m, 12, 63, " Aktiver");
    // Seven columns, 3 to 63 in steps of ten, matching the seven amounts of playerStatusRow.
    for (int column = 3; column <= 63; column += 10) printAt(m, 13, column, "---------");
}

// What a player's row of names is drawn from, bit for bit: the name and its length, the job, the
// housing, the town and the colours.
struct NamesValues {
    std::array<char, 32> name;
    std::array<std::uint32_t, 5> values;
};

void drawNames(Game& g, int p, int row) {
    const GameState& s = g.s;
    printAt(g.m, row, 3, s.playerName[p]);
    printAt(g.m, row, 23, jobCodes(s, p));
    printAt(g.m, row, 43, housingCodes(s, p));
    printAt(g.m, row, 63, townCodes(s, p));
}

// A player's name, job, housing and town seldom change between looks: their row is copied as the
// last look left it where they have not.
void namesRow(Game& g, int p) {
    // One memory per player, with slot 0 unused because players count from 1. They outlive a
    // single look, so a row is reused only when its values match.
    static std::array<RowMemory<NamesValues>, kMaxPlayers + 1> memories;
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    const int row = p + 5;
    const std::string& name = s.playerName[p];
    NamesValues values{};
    // A name must leave at least one of the 32 bytes free. Nineteen characters can take more in
    // UTF-8, such as 38 bytes for nineteen "ø"; such a row is drawn directly each time and not
    // remembered.
    if (name.size() >= values.name.size()) {
        drawNames(g, p, row);
        return;
    }
    std::copy(name.begin(), name.end(), values.name.begin());
    // The floats are compared as bit patterns. The attribute belongs here because a copied row
    // brings its colours along, so a change of colour must lead to a new drawing.
    values.values = {static_cast<std::uint32_t>(name.size()), std::bit_cast<std::uint32_t>(s.job[p]),
                     std::bit_cast<std::uint32_t>(s.housingType[p]),
                     std::bit_cast<std::uint32_t>(s.homeTown[p]), screen.attribute()};
    RowMemory<NamesValues>& memory = memories.at(static_cast<std::size_t>(p));
    // If nothing matches, begin must come before the drawing and end after it, so that the row is
    // taken with its new text.
    if (memory.replay(screen, row, values)) return;
    memory.begin(screen, row, values);
    drawNames(g, p, row);
    // Kept only where no text ran past the row's end.
    if (endsOnRow(name, 3) && endsOnRow(jobName(s, p), 23) && endsOnRow(housingName(s, p), 43) &&
        endsOnRow(town(s, p).name, 63))
        memory.end(screen);
}

void playerStatusRow(Game& g, int p) {
    const GameState& s = g.s;
    Screen& screen = g.m.screen();
    namesRow(g, p);
    const int money = p + 13;
    printMaskAt(screen, money, 3, s.cash[p], kField);
    printMaskAt(screen, money, 13, s.bankBalance[p], kField);
    // Debt is stored as a positive number and shown with its sign turned: 2000 owed reads as
    // -2000.
    printMaskAt(screen, money, 23, -s.financeDebt[p], kField);
    printMaskAt(screen, money, 33, s.propertyValue[p] - s.mortgage[p], kField);
    printMaskAt(screen, money, 43, legalValues(s, p), kField);
    printMaskAt(screen, money, 53, shareValueOf(s, p), kField);
    printMaskAt(screen, money, 63, totalAssetsOf(s, p), kField);
}

// What the player has beyond money, one row each from row 14, each line printed in its pieces:
// strings joined for them cost more than the printing.
void possessions(Game& g, int p) {
    const GameState& s = g.s;
    // Indexed by item number from 1, so the first entry is an empty filler. Each item up to kItems
    // needs its text here.
    static constexpr ScreenCodes kItemTexts[] = {
        ""_codes, " en Mazda 626 - værdi kr."_codes, " et ægte tæppe - værdi kr."_codes,
        " en Van Gogh - værdi kr."_codes, " en speedbåd - værdi kr."_codes};
    const bool amphetamine = s.amphetamineGrams[p] > 0.0f;
    const bool pistols = s.pistolCount[p] > 0.0f;
    const bool gold = s.goldGrams[p] > 0.0f;
    // Found out before anything is printed, since the heading stands above the rows and is left
    // out for a player who has none of these.
    bool any = amphetamine || pistols || gold;
    for (int k = 1; k <= kItems; ++k) any = any || s.itemValue[p][k] > 0.0f;
    if (!any) return;
    printAt(g.m, 13, 3, "Yderlige har du følgende:"_codes);
    // Moves on only when a line is printed, so the list has no gaps. With everything owned it
    // fills seven rows, 14 to 20.
    int row = 14;
    if (amphetamine) {
        printAt(g.m, row++, 3, plainChars(s.amphetamineGrams[p]), " gram amfetamin købt for kr."_codes,
                plainChars(s.amphetamineCost[p]));
    }
    // Exactly one pistol takes the singular text, so it is tested before the general case, which
    // would also match.
    if (s.pistolCount[p] == 1.0f) {
        printAt(g.m, row++, 3, " en pistol købt for kr."_codes, plainChars(s.pistolCost[p]));
    } else if (pistols) {
        printAt(g.m, row++, 3, plainChars(s.pistolCount[p]), "pistoler købt for kr."_codes,
                plainChars(s.pistolCost[p]));
    }
    for (int k = 1; k <= kItems; ++k) {
        if (s.itemValue[p][k] > 0.0f) printAt(g.m, row++, 3, kItemTexts[k], plainChars(s.itemValue[p][k]));
    }
    if (gold) {
        // Shows the purchase cost beside the present value: 5 grams at a price of 1050 are worth
        // 5250 now, whatever was paid.
        printAt(g.m, row++, 3, plainChars(s.goldGrams[p]), "gram guld købt for kr."_codes,
                plainChars(s.goldCost[p]), " - gældende værdi kr. "_codes,
                plainChars(s.goldGrams[p] * s.goldPrice));
    }
}

// The frame and the headings read the same at every look, and are cleared and drawn as one page:
// stamped after the frame, the headings cost a stamp more. Names are at most 19 characters, so
// the title row's texts never reach the headings' rows, and may come after them.
void playerStatusPage(Screen& s) {
    screenFrameCells(s);
    playerStatusHeadings(s);
}

}  // namespace

void showPlayerStatus(Game& g) {
    const GameState& s = g.s;
    // Built once, on the first call, and reused after that. Only text that is the same for every
    // game may go into it; names, amounts and the leader are printed on top.
    static const Stamp page(playerStatusPage);
    page.clearAndDrawOn(g.m.screen());
    printAt(g.m, 2, 3, "Spiller-status"_codes);
    // A leader of 0 means that nobody leads, and slot 0 is no player.
    if (s.leader > 0.0f) {
        printAt(g.m, 2, 20, s.playerName[static_cast<std::size_t>(s.leader)], " fører spillet"_codes);
    }
    printAt(g.m, 2, 68, "Pris kr.50"_codes);
    bool anyIllegal = false;
    for (int p = 1; p <= s.players(); ++p) {
        playerStatusRow(g, p);
        if (holdsIllegalGoods(s, p)) {
            // The star is not among the values a row of names is remembered by, so it goes on
            // after playerStatusRow is done, in the column left of the name.
            printAtSameLine(g.m, p + 5, 2, "*");
            anyIllegal = true;
        }
    }
    if (anyIllegal) printAt(g.m, 19, 3, "*) spilleren er i besiddelse af ulovlige varer !"_codes);
}

void showEconomyStatus(Game& g) {
    const GameState& s = g.s;
    const int p = s.current();
    Screen& screen = g.m.screen();
    drawScreenFrame(g.m);
    label(g.m, kEconomyTitle);
    screen.printLine(s.playerName[p]);
    // Printing the name ended the line, so the cursor is put back on row 2 for the date.
    screen.locate(2, 65);
    printPlain(screen, s.day);
    screen.printLine(monthCodes(s.month));
    label(g.m, kOccupation);
    screen.printLine(jobCodes(s, p));
    if (s.monthlySalary[p] > 0.0f) printField(g.m, kSalary, s.monthlySalary[p]);
    label(g.m, kHousing);
    screen.print(housingCodes(s, p));
    screen.print(" i "_codes);
    screen.printLine(townCodes(s, p));
    printField(g.m, kRent, s.rent[p]);
    // Mortgage and equity are shown only with a property, so a tenant sees just the rent.
    if (s.propertyValue[p] > 0.0f) {
        printField(g.m, kPropertyValue, s.propertyValue[p]);
        printField(g.m, kMortgage, s.mortgage[p]);
        printField(g.m, kEquity, s.propertyValue[p] - s.mortgage[p]);
    }
    printField(g.m, kCash, s.cash[p]);
    printField(g.m, kBank, s.bankBalance[p]);
    printField(g.m, kShareValue, shareValueOf(s, p));
    printField(g.m, kExpenses, s.monthlyExpenses[p]);
    if (s.insurancePremium[p] > 0.0f) printField(g.m, kInsurance, s.insurancePremium[p]);
    label(g.m, kTaxCard);
    printPlain(screen, town(s, p).taxPercent);
    screen.print("% / fradr."_codes);
    printPlain(screen, s.taxAllowance[p]);
    screen.printLine();
    if (s.financeDebt[p] > 0.0f) {
        printField(g.m, kFinanceDebt, s.financeDebt[p]);
        printField(g.m, kInstalment, s.financeInstalment[p]);
    }
    // The list starts at row 13, just below the tax card, the lowest of the fixed lines.
    possessions(g, p);
}

void showShareStatus(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    Screen& screen = g.m.screen();
    drawShareTablePage(g.m);
    // Copies of the player's holdings and costs, so the totals and the rows of the table are made
    // from the same numbers.
    const PerCompany holdingCopy = s.shareHolding[p];
    const PerCompany costCopy = s.shareCost[p];
    float nominal = 0.0f;
    float value = 0.0f;
    float cost = 0.0f;
    for (int k = 1; k <= kCompanies; ++k) {
        nominal += holdingCopy[k];
        // The value goes by the current share price, while the other two sums add up the holdings
        // and what was paid for them.
        value += holdingValue(s.sharePrice[k], holdingCopy[k]);
        cost += costCopy[k];
    }
    showShareRows(g, holdingCopy, costCopy);
    label(g.m, kShareTitle);
    screen.printLine(s.playerName[p]);
    label(g.m, kShareTotal);
    printMaskAt(screen, 19, 45, nominal, kField);
    printMaskAt(screen, 19, 58, value, kField);
    printMaskAt(screen, 19, 71, cost, kField);
    screen.printLine();
    label(g.m, kShareFee);
    screen.printLine();
    // The fee is taken here and not in shareStatusKey, so every call of this function costs the
    // player 50; taking it in the handler as well would charge twice.
    s.bankBalance[p] -= kStatusFee;
}

Next playerStatusKey(Game& g) {
    // Taken before drawing, so the balance and the total assets on the screen already include it:
    // 1000 in the bank shows as 950.
    g.s.bankBalance[g.s.current()] -= kStatusFee;
    showPlayerStatus(g);
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

Next newspaperKey(Game& g) {
    GameState& s = g.s;
    s.bankBalance[s.current()] -= kNewspaperPrice;
    showNewspaper(g, s.month, s.day, s.goldPrice);
    // Start-up sets this to 1. It is cleared after the drawing, so showNewspaper still runs with
    // the flag as it was.
    s.newspaperFresh = 0.0f;
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

Next shareStatusKey(Game& g) {
    showShareStatus(g);
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

Next economyStatusKey(Game& g) {
    showEconomyStatus(g);
    // Taken after drawing, unlike the player status fee: a balance of 1000 is shown as 1000 and
    // then becomes 990.
    g.s.bankBalance[g.s.current()] -= kEconomyFee;
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

}  // namespace tovalind
