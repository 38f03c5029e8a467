#include "economy/newspaper.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

std::string bar(const char* left, const char* right) {
    std::string text = left;
    for (int i = 0; i < 53; ++i) text += "═";
    return text + right;
}

const std::string kEmptyRow = "║" + std::string(53, ' ') + "║";

void read(HeadlessGame& t, float month, float day) {
    t.run([&](Game& g) { showNewspaper(g, month, day, 1050); });
}

TEST(Newspaper, FrameMastheadAndGoldPrice) {
    HeadlessGame t;
    t.newGame(1);
    read(t, 2, 5);
    EXPECT_EQ(t.row(1), bar("╔", "╗"));
    EXPECT_EQ(t.row(20), bar("╚", "╝"));
    EXPECT_EQ(t.at(2, 1, 55), "║ B Ø R S E N                              Pris kr.50 ║");
    for (int row = 2; row <= 19; ++row) {
        EXPECT_EQ(t.at(row, 1, 1), "║");
        EXPECT_EQ(t.at(row, 55, 1), "║");
    }
    EXPECT_EQ(t.at(19, 3, 37), "Seneste guldpris:  1050  kr. pr. gram");
}

struct NewsCase {
    float month;
    float day;
    int row;
    int column;
    std::string text;  // as on the screen, trailing blanks included
};

// The first or last line of every paper, and the lines that are easy to get wrong.
const NewsCase kNews[] = {
    {1, 1, 5, 3, "Stort udsalg i de københavnske varehuse"},
    {1, 1, 16, 3, "I marts måned åbner auktionshallen. Der kan     "},
    {1, 1, 17, 3, "bydes løbende indtil omkring den 10 marts, hvor "},
    {1, 1, 18, 3, "hammeren falder og genstanden går til højestbydende"},
    {2, 1, 15, 3, "private uden sikkerhed. "},
    {2, 1, 16, 3, "Dan-Finans åbner d. 1. marts."},
    {3, 9, 9, 3, "lige før, at der må meldes udsolgt at "},
    {3, 9, 13, 3, "den 10 holdes der auktion over en brugt bil."},
    {4, 1, 13, 3, "af FIDUS-BANK A/S til en 5% højere udlånsrente."},
    {4, 1, 17, 3, "stigninger må forventes."},
    {5, 2, 8, 3, "Det er nu på høje tid at få investeret i sommertøj"},
    {5, 2, 14, 3, "den 10 holdes der auktion over et ægte tæppe"},
    {6, 1, 9, 3, "at ledelserne vil give efter."},
    {7, 1, 11, 3, "må forventes"},
    {8, 1, 5, 3, "Typograferne strejker i denne måned"},
    {9, 1, 5, 3, "Der har i den seneste tid været mange indbrud  "},
    {9, 1, 6, 3, "landet over, men nu er det som om, at det   "},
    {9, 1, 10, 3, "forsikringsselskabet Hånd-i-lomme."},
    {10, 1, 5, 3, "Det bliver koldere og koldere. "},
    {10, 1, 13, 3, "den 10 holdes der auktion over en speedbåd."},
    {11, 1, 14, 3, "Det eneste, der kan redde dem, er et mirakel.."},
    {12, 1, 12, 3, " næste gang ..."},  // the only line that starts at column 4
};

TEST(Newspaper, EachMonthsNewsAtItsPlace) {
    for (const NewsCase& c : kNews) {
        HeadlessGame t;
        t.newGame(1);
        read(t, c.month, c.day);
        EXPECT_EQ(t.at(c.row, c.column, static_cast<int>(decodeUtf8(c.text).size())), c.text)
            << "month " << c.month << ", row " << c.row;
    }
}

TEST(Newspaper, AuctionNotesOnlyBeforeTheTenth) {
    for (float month : {3.0f, 5.0f, 10.0f}) {
        HeadlessGame t;
        t.newGame(1);
        read(t, month, 9);
        const int noteRow = month == 5.0f ? 13 : 12;
        EXPECT_EQ(t.at(noteRow, 3, 37), "Auktionshallen er åben. Fra den 1 til") << month;
        read(t, month, 10);
        EXPECT_EQ(t.row(noteRow), kEmptyRow) << month;
        EXPECT_EQ(t.row(noteRow + 1), kEmptyRow) << month;
    }
}

TEST(Newspaper, NovemberKeepsTheReaderWaitingForItsLastLine) {
    HeadlessGame t;
    t.newGame(1);
    read(t, 11, 1);
    ASSERT_EQ(t.platform.pauses().size(), 1u);
    EXPECT_EQ(t.platform.pauses().front(), 3.0);
    // What was shown during the pause: everything but the miracle.
    const Screen& during = t.platform.presented().back();
    EXPECT_NE(during.rowText(12).find("gennem længere tid."), std::string::npos);
    EXPECT_EQ(during.rowText(14), kEmptyRow);
    EXPECT_EQ(t.at(14, 3, 46), "Det eneste, der kan redde dem, er et mirakel..");
}

TEST(Newspaper, AugustIsOneLineAndNoGoldPrice) {
    HeadlessGame t;
    t.newGame(1);
    read(t, 8, 1);
    for (int row = 6; row <= 19; ++row) EXPECT_EQ(t.row(row), kEmptyRow) << row;
}

}  // namespace
}  // namespace tovalind
