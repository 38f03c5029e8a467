// The game's fixed tables, filled into the state at start-up.
#pragma once

#include <array>
#include <string_view>

#include "ui/screen.h"

namespace tovalind {

// Names are views of string literals, so they stay valid for the whole program and copying a row
// copies no text.
struct JobRow {
    std::string_view name;
    float baseSalary;
};
struct HousingRow {
    std::string_view name;
    float factor;
};
// taxPercent is a whole percentage, such as 46 for Hørsholm, so it has to be divided by 100 before
// it multiplies an amount.
struct TownRow {
    std::string_view name;
    float priceFactor;
    float taxPercent;
};
struct CompanyRow {
    std::string_view name;
    float startPrice;
};
// The text starts in lower case because it is the tail of a sentence; the code that prints it
// supplies the beginning. Costs are stored as positive numbers.
struct MisdeedRow {
    std::string_view text;
    float cost;
};
struct WindfallRow {
    std::string_view text;
    float amount;
};

// Row numbers in kJobs, kHousingTypes and kTowns: 21 is "Arbejdsløs", 1 is "Social-bolig" and 7 is
// "København". Moving rows in those tables means changing these numbers too.
constexpr int kUnemployed = 21;
constexpr int kSocialFlat = 1;
constexpr int kCopenhagen = 7;
// Also sizes the share tables of the state, one slot larger for the unused 0. The count must stay
// even: the comparison of share tables reads two floats to a word, and ten floats are 40 bytes,
// five words; an odd count does not compile there.
constexpr int kCompanies = 10;
constexpr int kItems = 4;
// fillFixedTables reads names 1 to kHorses, so kHorseStartOrder needs one entry more than this.
constexpr int kHorses = 20;

// Index 0 of every table is unused: the game counts from 1.
constexpr std::array<JobRow, 22> kJobs = {{
    {"", 0.0f},
    {"Skorstensfejer", 12359.0f},
    {"Taxachauffør", 14367.0f},
    {"Parkeringsvagt", 11203.0f},
    {"Rengøringsassistent", 10832.0f},
    {"Bankbestyrer", 16876.0f},
    {"Ølkusk", 14611.0f},
    {"Fodboldspiller", 21356.0f},
    {"Programmør", 18653.0f},
    {"Dykker", 15678.0f},
    {"Maskinarbejder", 12233.0f},
    {"EDB-chef", 32768.0f},
    {"Tog-revisor", 12093.0f},
    {"Politimand", 16000.0f},
    {"Lagerforvalter", 15743.0f},
    {"Luftkaptajn", 19852.0f},
    {"Falckarbejder", 13584.0f},
    {"Sekretær", 12111.0f},
    {"Maler", 17543.0f},
    {"Bibliotekar", 13712.0f},
    {"Vinduespudser", 11933.0f},
    {"Arbejdsløs", 0.0f},
}};

constexpr std::array<HousingRow, 8> kHousingTypes = {{
    {"", 0.0f},
    {"Social-bolig", 0.0f},
    {"Bungalov", 25.0f},
    {"Parcelhus", 13.0f},
    {"Ejerlejlighed", 7.0f},
    {"Forældre", 0.0f},
    {"Rækkehus", 10.0f},
    {"Bondegård", 6.0f},
}};

constexpr std::array<TownRow, 8> kTowns = {{
    {"", 0.0f, 0.0f},
    {"Hørsholm", 11.0f, 46.0f},
    {"Lyngby", 9.5f, 55.0f},
    {"Herlev", 9.0f, 54.0f},
    {"Odense", 8.5f, 59.0f},
    {"Århus", 8.0f, 53.0f},
    {"Næstved", 7.5f, 51.0f},
    {"København", 7.0f, 52.0f},
}};

// A row's number is also the company's slot in the state's prices and holdings, so changing the
// order gives a player's shares to another company.
constexpr std::array<CompanyRow, 11> kCompanyTable = {{
    {"", 0.0f},
    {"Statoil", 97.0f},
    {"Burmeister & Wain", 201.0f},
    {"S.A.S", 120.0f},
    {"Magazin", 99.0f},
    {"Hånd-i-lomme", 265.0f},
    {"Tovalindbanken", 313.0f},
    {"Kanal 2", 77.0f},
    {"Tivoli", 112.0f},
    {"Tuborg", 67.0f},
    {"Brøndby Boldklub", 100.0f},
}};

constexpr std::array<std::string_view, 13> kMonthNames = {
    "",     "Januar", "Februar",   "Marts",   "April",    "Maj",      "Juni",
    "Juli", "August", "September", "Oktober", "November", "December",
};

// Copied into the state at the start; the race reorders that copy, and this order stays as it is
// for the next game.
constexpr std::array<std::string_view, 21> kHorseStartOrder = {
    "",
    "Tristan",
    "Vakse Viggo",
    "Isolde",
    "Golden Wing",
    "Vixi Bird",
    "Jens Lyn",
    "Tulip",
    "Rainbow",
    "Mister G",
    "Thunderbird",
    "Julius",
    "Tulle-drengen",
    "Forever Vixi",
    "Speedfire",
    "Bent Bollefed",
    "Verner Hjulben",
    "Rasmus Klump",
    "Klumpfod",
    "Babyface",
    "Teddy Bear",
};

// Trailing blanks are the game's own.
constexpr std::array<MisdeedRow, 11> kMisdeeds = {{
    {"", 0.0f},
    {"skød din nabo's hund.", 1000.0f},
    {"har snydt i skat.", 1500.0f},
    {"har været til udpumpning.", 500.0f},
    {"ikke har betalt din licens.   ", 700.0f},
    {"har fået trænet din hund.", 800.0f},
    {"skylder K.T.A.S. nogle penge.", 300.0f},
    {"har været i slagsmål.", 200.0f},
    {"kørte en kat over.", 300.0f},
    {"har smuglet spiritus.", 400.0f},
    {"ikke har betalt din telefon   ", 353.0f},
}};

constexpr std::array<WindfallRow, 5> kWindfalls = {{
    {"", 0.0f},
    {"har vundet en lille gevinst.", 1000.0f},
    {"har betalt for meget i skat.", 1500.0f},
    {"har betalt for meget licens.", 250.0f},
    {"er med i nogle kædebreve.    ", 350.0f},
}};

// The names of a table's rows as the screen's codes, made when the program is built: the status
// screens and the menu print them at every look, and many hold Danish letters.
template <std::size_t kLongest, class Row, std::size_t kRows>
consteval CodesTable<kRows, kLongest> nameCodes(const std::array<Row, kRows>& table) {
    // CodesTable takes a plain array of names, so the name column is pulled out of the rows first;
    // row numbers stay the same, the empty row 0 included.
    std::array<std::string_view, kRows> names{};
    for (std::size_t i = 0; i < kRows; ++i) names[i] = table[i].name;
    return CodesTable<kRows, kLongest>(names);
}

// The number is the longest name allowed for. "Rengøringsassistent" has 19 letters but 20 bytes in
// UTF-8, so a longer job name needs a larger number.
constexpr auto kJobCodes = nameCodes<20>(kJobs);
constexpr auto kHousingCodes = nameCodes<14>(kHousingTypes);
constexpr auto kTownCodes = nameCodes<10>(kTowns);
// The months are already a plain array of names and need no nameCodes.
constexpr CodesTable<kMonthNames.size(), 10> kMonthCodes(kMonthNames);

// A month 1-12 as its row in the month tables; a month outside the year is its nearest month.
constexpr std::size_t monthRow(float month) {
    // The limits are tested before the cast, as casting a float too large for an int is undefined.
    // 0 gives 1, 3.9 gives 3 and 13 gives 12, so the empty row 0 is not reached.
    const int m = month < 1.0f ? 1 : month > 12.0f ? 12 : static_cast<int>(month);
    return static_cast<std::size_t>(m);
}
// The name of a month 1-12, as text and as codes.
constexpr std::string_view monthName(float month) {
    return kMonthNames[monthRow(month)];
}
inline ScreenCodes monthCodes(float month) {
    return kMonthCodes[monthRow(month)];
}

}  // namespace tovalind
