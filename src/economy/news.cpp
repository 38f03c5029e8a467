/*
 * Holds the wording of the paper's news as one constant table per month and prints the rows that
 * suit the day. kByMonth gathers the tables, newsOf picks one, and both printing functions walk it
 * from the top, so a table's order is its printing order. A row's When splits the work: the first
 * part ends at the first AfterPause row, and the second part starts with that same row.
 * newspaper.cpp prepares the first part as ready-made pages and runs the second live afterwards,
 * so both calls need the same month and the same beforeTenth.
 */
#include "economy/news.h"

#include <array>
#include <span>
#include <string_view>

#include "ui/frames.h"

namespace tovalind {
namespace {

enum class When {
    Always,
    BeforeTenth,  // the auction is over by the 10th
    AfterPause,   // the reader waits for it
};

// The paper's frame has its sides in columns 1 and 55, so a text starting in column 3 has 52 cells
// before it meets the right one. The text is a view and owns nothing; the tables give it string
// literals, which last as long as the program.
struct NewsLine {
    int row;
    int column;
    std::string_view text;  // trailing blanks are the paper's own
    When when = When::Always;
};

constexpr std::array kJanuary = {
    NewsLine{5, 3, "Stort udsalg i de københavnske varehuse"},
    NewsLine{6, 3, "Igen i år forventes udsalget, som starter"},
    NewsLine{7, 3, "i morgen, at slå alle rekorder."},
    NewsLine{9, 3, "Tovalindbanken udvider."},
    NewsLine{10, 3, "Udlånsafdelingen holder lukket i januar, da"},
    NewsLine{11, 3, "der skal bygges til og renoveres."},
    NewsLine{13, 3, "Arbejdsløsheden er stor. Det er næsten ikke til"},
    NewsLine{14, 3, "at få et arbejde."},
    NewsLine{16, 3, "I marts måned åbner auktionshallen. Der kan     "},
    NewsLine{17, 3, "bydes løbende indtil omkring den 10 marts, hvor "},
    NewsLine{18, 3, "hammeren falder og genstanden går til højestbydende"},
};
constexpr std::array kFebruary = {
    NewsLine{5, 3, "Det er en utrolig kold vinter. Der må fyres"},
    NewsLine{6, 3, "som aldrig før."},
    NewsLine{9, 3, "Sensation. I en sen nattetime lykkedes det"},
    NewsLine{10, 3, "Brøndby at besejre det ellers ubesejrede hold"},
    NewsLine{11, 3, "P.S.V. Eindhoven i mesterholdenes finale."},
    NewsLine{13, 3, "Et nyt Finansieringsselskab er kommet til byen,"},
    NewsLine{14, 3, "Dan-Finans, hedder det. Her tilbydes lån til"},
    NewsLine{15, 3, "private uden sikkerhed. "},
    NewsLine{16, 3, "Dan-Finans åbner d. 1. marts."},
};
// On day 9 the two auction rows are printed; from day 10 rows 12 and 13 stay empty and the rest
// reads the same.
constexpr std::array kMarch = {
    NewsLine{5, 3, "Vinteren er stadig hård ved os, men der"},
    NewsLine{6, 3, "loves mildere vejr fra næste måned"},
    NewsLine{8, 3, "Alle folk klæder sig varmt på, det er"},
    NewsLine{9, 3, "lige før, at der må meldes udsolgt at "},
    NewsLine{10, 3, "handsker og huer..."},
    NewsLine{12, 3, "Auktionshallen er åben. Fra den 1 til", When::BeforeTenth},
    NewsLine{13, 3, "den 10 holdes der auktion over en brugt bil.", When::BeforeTenth},
};
// Rows left out of a table, here 9 and 14, stay blank between the frame's sides and part one item
// from the next.
constexpr std::array kApril = {
    NewsLine{5, 3, "Det forlyder at Danmarks næststørste bank,"},
    NewsLine{6, 3, "Tovalindbanken er i vanskeligheder. Fortrolige"},
    NewsLine{7, 3, "kilder i bankverdenen siger, at inden månedens"},
    NewsLine{8, 3, "udgang, må Tovalindbanken dreje nøglen om."},
    NewsLine{10, 3, "Skulle det gå så vidt, vil det betyde, at kunderne"},
    NewsLine{11, 3, "må vinke farvel til deres opsparede midler,"},
    NewsLine{12, 3, "samt at udlån sandsynligvis vil blive overtaget"},
    NewsLine{13, 3, "af FIDUS-BANK A/S til en 5% højere udlånsrente."},
    NewsLine{15, 3, "Forsikringsselskabet Hånd-i-lomme meddeler, at der"},
    NewsLine{16, 3, "er mange indbrud for tiden. Eventuelle præmie-"},
    NewsLine{17, 3, "stigninger må forventes."},
};
constexpr std::array kMay = {
    NewsLine{5, 3, "Det i sidste måned spåede krak i Tovalindbanken"},
    NewsLine{6, 3, "viste sig at være en aprilsnar."},
    NewsLine{8, 3, "Det er nu på høje tid at få investeret i sommertøj"},
    NewsLine{10, 3, "Københavns største forlystelse åbner i denne måned"},
    NewsLine{11, 3, "Der ventes rekord-omsætning i år."},
    NewsLine{13, 3, "Auktionshallen er åben. Fra den 1 til", When::BeforeTenth},
    NewsLine{14, 3, "den 10 holdes der auktion over et ægte tæppe", When::BeforeTenth},
};
// These rows are only words and change nothing in the game. The drivers' salary belongs to
// applyMonthTable, so a new percentage here does not alter what is paid.
constexpr std::array kJune = {
    NewsLine{5, 3, "Strejke på bryggerierne."},
    NewsLine{6, 3, "Der er i dag varslet strejke på de 2 største"},
    NewsLine{7, 3, "bryggerier herhjemme. Chaufførerne kræver en"},
    NewsLine{8, 3, "lønstigning på 10%, og meget taler for at"},
    NewsLine{9, 3, "at ledelserne vil give efter."},
};
constexpr std::array kJuly = {
    NewsLine{5, 3, "Man skulle tro at danskerne ikke ville bo i landet"},
    NewsLine{6, 3, "mere. Alle rejse-bureauer melder om totalt"},
    NewsLine{7, 3, "udsolgt. De foretrukne steder er stadig Spanien og"},
    NewsLine{8, 3, "Grækenland"},
    NewsLine{10, 3, "Der er en del uro på guldmarkedet, svingende priser"},
    NewsLine{11, 3, "må forventes"},
};
constexpr std::array kAugust = {
    NewsLine{5, 3, "Typograferne strejker i denne måned"},
};
constexpr std::array kSeptember = {
    NewsLine{5, 3, "Der har i den seneste tid været mange indbrud  "},
    NewsLine{6, 3, "landet over, men nu er det som om, at det   "},
    NewsLine{7, 3, "hele er ved at være normalt igen. Så alle de "},
    NewsLine{8, 3, "penge vi tjente på præmiestigninger, kommer"},
    NewsLine{9, 3, "snart tilbage igen, siger direktøren for"},
    NewsLine{10, 3, "forsikringsselskabet Hånd-i-lomme."},
};
constexpr std::array kOctober = {
    NewsLine{5, 3, "Det bliver koldere og koldere. "},
    NewsLine{7, 3, "Der investeres derfor i vintertøj som aldrig før"},
    NewsLine{9, 3, "Ny stor ordre til B&W - 13 fragtskibe skal stå"},
    NewsLine{10, 3, "klar om 3 år."},
    NewsLine{12, 3, "Auktionshallen er åben. Fra den 1 til", When::BeforeTenth},
    NewsLine{13, 3, "den 10 holdes der auktion over en speedbåd.", When::BeforeTenth},
};
constexpr std::array kNovember = {
    NewsLine{5, 3, "Jule-handelen er netop startet."},
    NewsLine{7, 3, "Den Københavnske Lokal-TV-station KANAL 2"},
    NewsLine{8, 3, "drejer om for nøglen i løbet af november"},
    NewsLine{9, 3, "måned, idet forsøgsperioden ikke er blevet"},
    NewsLine{10, 3, "forlænget, lyder det fra deres pressechef."},
    NewsLine{11, 3, "Yderligere har økonomien været utrolig dårlig"},
    NewsLine{12, 3, "gennem længere tid."},
    NewsLine{14, 3, "Det eneste, der kan redde dem, er et mirakel..", When::AfterPause},
};
constexpr std::array kDecember = {
    NewsLine{5, 3, "Jule-handelen er i fuld gang."},
    NewsLine{7, 3, "Bemærk. Spillet slutter med udgangen af denne"},
    NewsLine{8, 3, "måned."},
    NewsLine{10, 3, "Den spiller, der har flest aktiver på det"},
    NewsLine{11, 3, "tidspunkt må kalde sig Tovalind-mester indtil"},
    NewsLine{12, 4, "næste gang ..."},
};

// The rows by month; month 0 and 13 have none.
constexpr std::array<std::span<const NewsLine>, 13> kByMonth = {std::span<const NewsLine>{},
                                                                kJanuary,
                                                                kFebruary,
                                                                kMarch,
                                                                kApril,
                                                                kMay,
                                                                kJune,
                                                                kJuly,
                                                                kAugust,
                                                                kSeptember,
                                                                kOctober,
                                                                kNovember,
                                                                kDecember};

// The range is tested before the cast, since a negative month would turn into a huge index and 13
// is one past the last entry. Month 13 does arrive, as newspaper.cpp prepares pages for months 0
// to 13. The empty span makes both callers' loops do nothing.
std::span<const NewsLine> newsOf(int month) {
    return month >= 1 && month <= 12 ? kByMonth[static_cast<std::size_t>(month)]
                                     : std::span<const NewsLine>{};
}

}  // namespace

// What is printed may depend on nothing but the month and the flag: newspaper.cpp draws it once
// per pair and stamps the copy from then on, so a value that changes during play would be frozen
// at its first drawing.
void printNewsUntilPause(Screen& s, int month, bool beforeTenth) {
    for (const NewsLine& line : newsOf(month)) {
        if (line.when == When::BeforeTenth && !beforeTenth) continue;
        // Returning, not skipping, leaves each row after the wait to printNewsAfterPause, even one
        // marked Always.
        if (line.when == When::AfterPause) return;
        printAt(s, line.row, line.column, line.text);
    }
}

// Walks the whole table again and passes over what the first part printed. In November seven rows
// go by with paused false, the eighth sets it, and after 3 seconds row 14 appears. In the other
// months paused stays false and nothing is printed.
void printNewsAfterPause(Game& g, int month, bool beforeTenth) {
    bool paused = false;
    for (const NewsLine& line : newsOf(month)) {
        // Set before the test below, so the row that starts the wait is printed here; the first
        // part stopped short of it. Once true it stays true for the rest of the table.
        paused = paused || line.when == When::AfterPause;
        if (!paused || (line.when == When::BeforeTenth && !beforeTenth)) continue;
        if (line.when == When::AfterPause) g.m.pause(3.0);
        printAt(g.m, line.row, line.column, line.text);
    }
}

}  // namespace tovalind
