#include "shell/status_screens.h"

#include <string>

#include "economy/newspaper.h"
#include "economy/share_table.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

constexpr float kStatusFee = 50.0f;
constexpr float kNewspaperPrice = 50.0f;
constexpr float kEconomyFee = 10.0f;

NumberChars field(float value) {
    return maskChars(value, 8);
}

// A label and a number in its field, ending the line.
void printField(Machine& m, int row, int column, std::string_view label, float value) {
    printAtSameLine(m, row, column, label);
    m.screen().printLine(field(value));
}

std::string_view jobName(const GameState& s, int p) {
    return kJobs.at(static_cast<std::size_t>(s.job[p])).name;
}
std::string_view housingName(const GameState& s, int p) {
    return kHousingTypes.at(static_cast<std::size_t>(s.housingType[p])).name;
}
const TownRow& town(const GameState& s, int p) {
    return kTowns.at(static_cast<std::size_t>(s.homeTown[p]));
}

float legalValues(const GameState& s, int p) {
    float items = 0.0f;
    for (int k = 1; k <= kItems; ++k) items += s.itemValue[p][k];
    return items + s.goldPrice * s.goldGrams[p];
}

bool holdsIllegalGoods(const GameState& s, int p) {
    return s.amphetamineGrams[p] > 0.0f || s.pistolCount[p] > 0.0f;
}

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
    for (int column = 3; column <= 63; column += 10) printAt(m, 13, column, "---------");
}

void playerStatusRow(Game& g, int p) {
    const GameState& s = g.s;
    const int row = p + 5;
    printAt(g.m, row, 3, s.playerName[p]);
    printAt(g.m, row, 23, jobName(s, p));
    printAt(g.m, row, 43, housingName(s, p));
    printAt(g.m, row, 63, town(s, p).name);
    const int money = p + 13;
    printAtSameLine(g.m, money, 3, field(s.cash[p]));
    printAtSameLine(g.m, money, 13, field(s.bankBalance[p]));
    printAtSameLine(g.m, money, 23, field(-s.financeDebt[p]));
    printAtSameLine(g.m, money, 33, field(s.propertyValue[p] - s.mortgage[p]));
    printAtSameLine(g.m, money, 43, field(legalValues(s, p)));
    printAtSameLine(g.m, money, 53, field(shareValueOf(s, p)));
    printAtSameLine(g.m, money, 63, field(totalAssetsOf(s, p)));
}

// What the player has beyond money, one row each from row 14.
void possessions(Game& g, int p) {
    const GameState& s = g.s;
    static constexpr const char* kItemTexts[] = {"", " en Mazda 626 - værdi kr.",
                                                 " et ægte tæppe - værdi kr.", " en Van Gogh - værdi kr.",
                                                 " en speedbåd - værdi kr."};
    std::string lines[7];
    int count = 0;
    if (s.amphetamineGrams[p] > 0.0f) {
        lines[count++] = plainNumber(s.amphetamineGrams[p]) + " gram amfetamin købt for kr." +
                         plainNumber(s.amphetamineCost[p]);
    }
    if (s.pistolCount[p] == 1.0f) {
        lines[count++] = " en pistol købt for kr." + plainNumber(s.pistolCost[p]);
    } else if (s.pistolCount[p] > 0.0f) {
        lines[count++] =
            plainNumber(s.pistolCount[p]) + "pistoler købt for kr." + plainNumber(s.pistolCost[p]);
    }
    for (int k = 1; k <= kItems; ++k) {
        if (s.itemValue[p][k] > 0.0f) lines[count++] = kItemTexts[k] + plainNumber(s.itemValue[p][k]);
    }
    if (s.goldGrams[p] > 0.0f) {
        lines[count++] = plainNumber(s.goldGrams[p]) + "gram guld købt for kr." + plainNumber(s.goldCost[p]) +
                         " - gældende værdi kr. " + plainNumber(s.goldGrams[p] * s.goldPrice);
    }
    if (count == 0) return;
    printAt(g.m, 13, 3, "Yderlige har du følgende:");
    for (int i = 0; i < count; ++i) printAt(g.m, 14 + i, 3, lines[i]);
}

}  // namespace

void showPlayerStatus(Game& g) {
    const GameState& s = g.s;
    drawScreenFrame(g.m);
    printAt(g.m, 2, 3, "Spiller-status");
    if (s.leader > 0.0f) {
        printAt(g.m, 2, 20, s.playerName[static_cast<std::size_t>(s.leader)], " fører spillet");
    }
    printAt(g.m, 2, 68, "Pris kr.50");
    static const Stamp headings(playerStatusHeadings);
    headings.drawOn(g.m.screen());
    bool anyIllegal = false;
    for (int p = 1; p <= s.players(); ++p) {
        playerStatusRow(g, p);
        if (holdsIllegalGoods(s, p)) {
            printAtSameLine(g.m, p + 5, 2, "*");
            anyIllegal = true;
        }
    }
    if (anyIllegal) printAt(g.m, 19, 3, "*) spilleren er i besiddelse af ulovlige varer !");
}

void showEconomyStatus(Game& g) {
    const GameState& s = g.s;
    const int p = s.current();
    drawScreenFrame(g.m);
    printAt(g.m, 2, 3, "Status for ", s.playerName[p]);
    printAt(g.m, 2, 65, plainChars(s.day), monthName(s.month));
    printAt(g.m, 4, 3, "Beskæftigelse.......:", jobName(s, p));
    if (s.monthlySalary[p] > 0.0f) printField(g.m, 4, 50, "Månedsløn...........:", s.monthlySalary[p]);
    printAt(g.m, 5, 3, "Bolig...............:", housingName(s, p), " i ", town(s, p).name);
    printField(g.m, 5, 50, "Husleje.............:", s.rent[p]);
    if (s.propertyValue[p] > 0.0f) {
        printField(g.m, 6, 50, "Ejendomsværdi.......:", s.propertyValue[p]);
        printField(g.m, 7, 50, "Prioritetsgæld......:", s.mortgage[p]);
        printField(g.m, 8, 50, "Friværdi............:", s.propertyValue[p] - s.mortgage[p]);
    }
    printField(g.m, 7, 3, "Kontant.............:", s.cash[p]);
    printField(g.m, 8, 3, "Bankkonto...........:", s.bankBalance[p]);
    printField(g.m, 9, 3, "Aktie-værdi.........:", shareValueOf(s, p));
    printField(g.m, 9, 50, "Mdl. udgifter.......:", s.monthlyExpenses[p]);
    if (s.insurancePremium[p] > 0.0f) printField(g.m, 10, 50, "heraf forsikring....:", s.insurancePremium[p]);
    printAt(g.m, 12, 3, "Skattekort..........:  ", plainChars(town(s, p).taxPercent), "% / fradr.",
            plainChars(s.taxAllowance[p]));
    if (s.financeDebt[p] > 0.0f) {
        printField(g.m, 11, 3, "Restgæld Dan-Finans.:", s.financeDebt[p]);
        printField(g.m, 11, 50, "Ydelse Dan-Finans...:", s.financeInstalment[p]);
    }
    possessions(g, p);
}

void showShareStatus(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    drawScreenFrame(g.m);
    const PerCompany holdingCopy = s.shareHolding[p];
    const PerCompany costCopy = s.shareCost[p];
    float nominal = 0.0f;
    float value = 0.0f;
    float cost = 0.0f;
    for (int k = 1; k <= kCompanies; ++k) {
        nominal += holdingCopy[k];
        value += holdingValue(s.sharePrice[k], holdingCopy[k]);
        cost += costCopy[k];
    }
    showShareTable(g, holdingCopy, costCopy);
    printAt(g.m, 2, 2, "Aktie-status for ", s.playerName[p]);
    printAtSameLine(g.m, 19, 2, "Ialt");
    printAtSameLine(g.m, 19, 45, field(nominal));
    printAtSameLine(g.m, 19, 58, field(value));
    printAt(g.m, 19, 71, field(cost));
    printAt(g.m, 21, 2, "Gebyr kr. 50 er trukket på din bankkonto");
    s.bankBalance[p] -= kStatusFee;
}

Next playerStatusKey(Game& g) {
    g.s.bankBalance[g.s.current()] -= kStatusFee;
    showPlayerStatus(g);
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

Next newspaperKey(Game& g) {
    GameState& s = g.s;
    s.bankBalance[s.current()] -= kNewspaperPrice;
    showNewspaper(g, s.month, s.day, s.goldPrice);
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
    g.s.bankBalance[g.s.current()] -= kEconomyFee;
    waitEnterSpace(g.m);
    return Next::MenuRedraw;
}

}  // namespace tovalind
