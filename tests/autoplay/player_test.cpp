#include "autoplay/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autoplay/screen_reading.h"
#include "autoplay/virtual_clock.h"
#include "ui/cp865.h"
#include "ui/program_end.h"

namespace tovalind::autoplay {
namespace {

// A text screen with the lines written at (row, column).
struct Line {
    int row, column;
    const char* text;
};

Screen screenOf(const std::vector<Line>& lines) {
    Screen screen;
    for (const Line& line : lines) {
        screen.locate(line.row, line.column);
        screen.print(line.text);
    }
    return screen;
}

std::vector<std::string> wordsOf(const ScreenReading& reading, ScreenReading::Kind kind) {
    std::vector<std::string> words;
    const std::size_t n = reading.count(kind, 1, kRows);
    for (std::size_t i = 0; i < n; ++i) {
        std::u32string word;
        reading.append(kind, 1, kRows, i, word);
        words.push_back(encodeUtf8(word));
    }
    return words;
}

TEST(ScreenReading, TellsChoicesListsAndNumbersApart) {
    const Screen screen = screenOf({
        {3, 23, "T i p   3   r i g t i g e"},
        {5, 3, "Du skal gætte 3 rigtige tegn (1 X 2)"},
        {8, 3, " 1 Statoil           127     127     -9"},
        {9, 3, " 2.Vakse Viggo     Odds: 2.5"},
        {12, 2, "10   11   12  L4  100 500 1000 5000"},
        {15, 3, "Hvor meget vil du nominelt købe (i 1000 kr.)? 12.5.7"},
    });
    ScreenReading reading;
    reading.read(screen);
    using V = std::vector<std::string>;
    // Bracketed words and a row of numbers one blank apart; spaced-out letters are no choices.
    EXPECT_EQ(wordsOf(reading, ScreenReading::kOption),
              (V{"1", "X", "2", "100", "500", "1000", "5000", "i", "1000", "kr"}));
    // The first word of a row, when short and with a digit.
    EXPECT_EQ(wordsOf(reading, ScreenReading::kListHead), (V{"1", "2", "10"}));
    // A number keeps its minus sign and its decimal point, but "12.5.7" is two numbers.
    EXPECT_EQ(wordsOf(reading, ScreenReading::kNumber),
              (V{"3",  "3",  "1",  "2",   "1",   "127",  "127",  "-9",   "2",    "2.5",
                 "10", "11", "12", "100", "500", "1000", "5000", "1000", "12.5", "7"}));
    // "købe" reads as two words: "ø" is none of the letters typed back.
    EXPECT_EQ(reading.count(ScreenReading::kAnyWord, 15, 15), 12u);
    EXPECT_EQ(reading.count(ScreenReading::kAnyWord, 16, kRows), 0u);
}

TEST(ScreenReading, ReadingRowsAgainKeepsTheOthers) {
    Screen screen = screenOf({{5, 3, "(1 X 2)"}, {13, 3, "Hvad er første tegn"}, {20, 3, "Kr 35"}});
    ScreenReading reading;
    reading.read(screen);
    screen.locate(13, 3);
    screen.print("Beløb kr. 250      ");
    reading.reread(screen, 9, 13);
    using V = std::vector<std::string>;
    EXPECT_EQ(wordsOf(reading, ScreenReading::kNumber), (V{"1", "2", "250", "35"}));
    EXPECT_EQ(wordsOf(reading, ScreenReading::kOption), (V{"1", "X", "2"}));
}

TEST(ScreenReading, KeepsTheWordsOfARowWhileOtherRowsComeAndGo) {
    // Thousands of other rows, read below it and by another reading, take every place where found
    // words are kept.
    Screen screen = screenOf({{5, 3, "Vælg (1 X 2) eller 17"}});
    ScreenReading reading;
    reading.read(screen);
    Screen otherScreen;
    ScreenReading another;
    for (int i = 0; i < 20000; ++i) {
        screen.locate(10, 3);
        screen.print("Beløb kr. " + std::to_string(i) + "     ");
        reading.reread(screen, 10, 10);
        otherScreen.locate(7, 3);
        otherScreen.print("Saldo " + std::to_string(3 * i) + " kr.     ");
        another.reread(otherScreen, 7, 7);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(wordsOf(reading, ScreenReading::kOption), (V{"1", "X", "2"}));
    EXPECT_EQ(wordsOf(reading, ScreenReading::kNumber), (V{"1", "2", "17", "19999"}));
}

TEST(ScreenReading, RowsThatDifferOnlyInTheirDigitsEachTypeTheirOwn) {
    // The two rows share the words found for one of them; each types its own digits.
    ScreenReading first;
    first.read(screenOf({{4, 3, "Saldo 1234 kr. (1 X 2) -7"}}));
    ScreenReading second;
    second.read(screenOf({{4, 3, "Saldo 9876 kr. (5 X 0) -3"}}));
    ScreenReading wider;
    wider.read(screenOf({{4, 3, "Saldo 98765 kr. (5 X 0) -3"}}));
    using V = std::vector<std::string>;
    EXPECT_EQ(wordsOf(second, ScreenReading::kNumber), (V{"9876", "5", "0", "-3"}));
    EXPECT_EQ(wordsOf(first, ScreenReading::kNumber), (V{"1234", "1", "2", "-7"}));
    EXPECT_EQ(wordsOf(wider, ScreenReading::kOption), (V{"5", "X", "0"}));
    EXPECT_EQ(wordsOf(wider, ScreenReading::kNumber), (V{"98765", "5", "0", "-3"}));
}

TEST(ScreenReading, TypesFromARowOfMoreWordsThanAreKeptWithIt) {
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) letters += std::string{c, ' '};
    for (char c = 'A'; c <= 'N'; ++c) letters += std::string{c, ' '};
    const Screen screen = screenOf({{7, 1, letters.c_str()}});
    ScreenReading reading;
    reading.read(screen);
    const std::vector<std::string> words = wordsOf(reading, ScreenReading::kAnyWord);
    ASSERT_EQ(words.size(), 40u);
    EXPECT_EQ(words[0], "a");
    EXPECT_EQ(words[39], "N");
}

// Drives the player as the game would: shows it the screen, lets the clock tick and takes its keys.
class Keyboard {
public:
    explicit Keyboard(std::uint64_t seed) : player_(seed, 1) {}

    void show(const Screen& screen) {
        const Display display{screen, pixels_, false};
        player_.present(display);
    }
    // The next line the player types, up to its Enter.
    std::u32string answer() {
        std::u32string typed;
        for (int tick = 0; tick < 10000; ++tick) {
            player_.waitForKeyOrTick();
            while (const auto key = player_.pollKey()) {
                if (*key == kEnter) return typed;
                typed += *key;
            }
        }
        ADD_FAILURE() << "no Enter";
        return typed;
    }
    // The keys pressed over so many ticks.
    std::u32string keys(int ticks) {
        std::u32string pressed;
        for (int tick = 0; tick < ticks; ++tick) {
            player_.waitForKeyOrTick();
            while (const auto key = player_.pollKey()) pressed += *key;
        }
        return pressed;
    }

private:
    FrameBuffer pixels_;
    PlayerPlatform player_;
};

TEST(Player, PressesTheKeysTheScreenOffers) {
    struct Case {
        const char* what;
        std::vector<Line> lines;
        int cursorRow;
        std::u32string expected;
        double share;  // of the keys at least; a typed answer's keys count one by one
    };
    const std::vector<Case> cases = {
        {"a menu",
         {{10, 25, "1. Indsætte penge"}, {11, 25, "2. Hæve penge"}, {16, 25, "9. Ud af banken igen"}},
         17,
         U"129",
         0.85},
        {"a row of choices", {{8, 31, "1.Vejret  2.Købe   3.Sælge"}}, 9, U"123", 0.85},
        {"choices by letter",
         {{8, 7, "a) Gå til politiet og aflevere den"}, {9, 7, "b) Beholde den"}},
         10,
         U"abAB",
         0.85},
        // A table of horses is no menu; the game waits for Enter, asked for at the foot of the screen.
        {"the end of a race",
         {{17, 1, " 1.Tristan         Odds: 7.0"},
          {18, 1, " 2.Forever Vixi    Odds: 6.0"},
          {23, 1, "Du vandt ikke noget ...      Tryk Enter"},
          {19, 1, ""}},
         19,
         std::u32string{kEnter, kSpace},
         0.5},
    };
    for (const Case& c : cases) {
        Screen screen = screenOf(c.lines);
        screen.locate(c.cursorRow, 1);
        Keyboard keyboard(7);
        keyboard.show(screen);
        const std::u32string keys = keyboard.keys(400);
        ASSERT_GT(keys.size(), 200u) << c.what;
        const auto offered = std::count_if(keys.begin(), keys.end(), [&](char32_t key) {
            return c.expected.find(key) != std::u32string::npos;
        });
        EXPECT_GE(static_cast<double>(offered), c.share * static_cast<double>(keys.size())) << c.what;
    }
}

TEST(Player, AStakeAskedAgainIsSoonOneTheScreenOffers) {
    // The roulette's question: only the four stakes are taken, and the question comes again.
    const std::set<std::u32string> stakes = {U"100", U"500", U"1000", U"5000"};
    Screen screen = screenOf({{11, 20, "Indsatser:"},
                              {12, 2, "10   11   12  L4  100 500 1000 5000"},
                              {14, 20, "Hvor meget satser du"},
                              {15, 20, "kr. ? "}});
    screen.showCursor(true);
    int answers = 0;
    int most = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Keyboard keyboard(seed);
        keyboard.show(screen);
        int n = 1;
        while (!stakes.contains(keyboard.answer()) && n < 100) ++n;
        answers += n;
        most = std::max(most, n);
    }
    EXPECT_LE(answers, 40 * 4) << "answers a stake took on average, times 40";
    EXPECT_LE(most, 12);
}

TEST(Player, StillTypesEveryKindOfAnswer) {
    // A new question each time, an amount on the screen: what the player types, by kind.
    std::map<std::string, int> kinds;
    const std::set<std::string> parts = {"750", "500", "375", "300", "250", "214", "187", "166", "150"};
    Keyboard keyboard(3);
    for (int i = 0; i < 3000; ++i) {
        Screen screen = screenOf({{4, 3, "Du har kr. 1500 i kontanter"}});
        screen.locate(8 + i % 2, 3);
        screen.print("Hvor meget vil du indsætte ");
        screen.showCursor(true);
        keyboard.show(screen);
        const std::u32string typed = keyboard.answer();
        const std::string text = encodeUtf8(typed);
        auto has = [&](const char* part) { return text.find(part) != std::string::npos; };
        if (typed.empty()) ++kinds["empty"];
        if (text.size() > 1 && text[0] == '-' && text[1] >= '0' && text[1] <= '9') ++kinds["negative"];
        if (has(",")) ++kinds["comma"];
        if (has("E+") || has("E39") || has("e-") || has("99999999999")) ++kinds["huge"];
        if (typed.size() >= 70) ++kinds["over-long"];
        if (typed.find(kBackspace) != std::u32string::npos) ++kinds["backspace"];
        if (std::any_of(text.begin(), text.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }))
            ++kinds["text"];
        if (text == "1500" || text == "kontanter") ++kinds["from the screen"];
        if (parts.contains(text)) ++kinds["a part of it"];
    }
    for (const char* kind : {"empty", "negative", "comma", "huge", "over-long", "backspace", "text",
                             "from the screen", "a part of it"})
        EXPECT_GT(kinds[kind], 0) << kind;
}

TEST(Player, GivesUpOnAGameThatPollsOrReadsTheClockWithoutEverWaiting) {
    // Five million polls and clock readings together are allowed between two waits; one more is a
    // game that has hung.
    constexpr int kBusy = 5'000'000;
    PlayerPlatform player(1, 1);
    for (int i = 0; i < kBusy - 1; ++i) (void)player.ticksSinceMidnight();
    // A wait starts the count again, and so does each key taken; the poll that finds none counts.
    player.waitForKeyOrTick();
    while (player.pollKey()) {
    }
    for (int i = 1; i < kBusy / 2; ++i) ASSERT_FALSE(player.pollKey());
    for (int i = 0; i < kBusy / 2; ++i) (void)player.ticksSinceMidnight();
    EXPECT_FALSE(player.stuck());
    EXPECT_THROW((void)player.ticksSinceMidnight(), ProgramEnd);
    ASSERT_TRUE(player.stuck());
    EXPECT_NE(player.stuck()->find("reads the clock"), std::string::npos) << *player.stuck();
}

TEST(VirtualClock, CarriesTheTickAsDividingWouldAcrossTicksAndMidnight) {
    // Steps of every kind of length (a pause of a race step, of seconds, of more than a day), made
    // ready once and taken again and again, from late in a day, and some set at once in between.
    const std::int64_t day = 86400 * VirtualClock::kMicros;
    auto tickOfDay = [&](std::int64_t micros) { return micros * 182 / 10'000'000 % kTicksPerDay; };
    VirtualClock clock;
    clock.set(day - 1);
    clock.toNextTick();
    EXPECT_EQ(clock.micros(), day);
    EXPECT_EQ(clock.ticksSinceMidnight(), 0);
    std::int64_t micros = day - 3 * VirtualClock::kMicros;
    clock.set(micros);
    for (const std::int64_t length :
         {std::int64_t{1}, std::int64_t{54'945}, std::int64_t{54'946}, std::int64_t{10'000},
          std::int64_t{2'500'000}, day + 777, 3 * day - 1}) {
        const VirtualClock::Step step(length);
        for (int i = 0; i < 500; ++i) {
            if (i % 97 == 0) {
                clock.toNextTick();
                ASSERT_EQ(tickOfDay(clock.micros() - 1), tickOfDay(micros)) << "the next tick begins there";
                micros = clock.micros();
            } else {
                clock.advance(step);
                micros += length;
            }
            ASSERT_EQ(clock.micros(), micros);
            ASSERT_EQ(clock.ticksSinceMidnight(), tickOfDay(micros)) << "after steps of " << length;
        }
    }
}

}  // namespace
}  // namespace tovalind::autoplay
