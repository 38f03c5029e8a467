// The parts of the terminal front end that need no terminal: colours, keys and the clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/real_clock.h"
#include "ui/screen.h"
#include "ui/terminal/colours.h"
#include "ui/terminal/key_decoder.h"

namespace tovalind::terminal {
namespace {

TEST(TerminalColours, DepthFollowsColoursAndPairs) {
    struct Case {
        bool hasColours;
        int colours;
        int pairs;
        ColourDepth depth;
    };
    const Case cases[] = {
        {false, 0, 0, ColourDepth::Mono},    {true, 8, 64, ColourDepth::Eight},
        {true, 8, 32, ColourDepth::Mono},    {true, 16, 256, ColourDepth::Sixteen},
        {true, 16, 64, ColourDepth::Eight},  {true, 256, 65536, ColourDepth::Palette256},
        {true, 256, 64, ColourDepth::Eight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourDepthFor(c.hasColours, c.colours, c.pairs), c.depth)
            << c.colours << " colours, " << c.pairs << " pairs";
    }
}

TEST(TerminalColours, CardColoursBecomeTerminalColours) {
    // The card's blue is 1 and red 4; the terminal's are 4 and 1.
    EXPECT_EQ(terminalColour(1, ColourDepth::Eight), 4);
    EXPECT_EQ(terminalColour(4, ColourDepth::Eight), 1);
    EXPECT_EQ(terminalColour(6, ColourDepth::Eight), 3);
    EXPECT_EQ(terminalColour(14, ColourDepth::Eight), 3);
    EXPECT_EQ(terminalColour(9, ColourDepth::Sixteen), 12);
    EXPECT_EQ(terminalColour(14, ColourDepth::Sixteen), 11);
    // Brown, not the terminal's yellow, and light grey apart from white.
    EXPECT_EQ(terminalColour(6, ColourDepth::Palette256), 130);
    EXPECT_NE(terminalColour(7, ColourDepth::Palette256), terminalColour(15, ColourDepth::Palette256));
}

TEST(TerminalColours, EveryAttributeHasItsOwnLook) {
    for (ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Palette256}) {
        std::set<std::tuple<short, bool, bool>> looks;
        std::set<short> borders;
        for (int a = 0; a < 256; ++a) {
            const CellStyle style = styleOf(static_cast<std::uint8_t>(a), depth);
            EXPECT_GE(style.pair, 0);
            EXPECT_LT(style.pair, pairsNeeded(depth));
            EXPECT_EQ(style.blink, a >= 128);
            looks.insert({style.pair, style.bold, style.blink});
        }
        EXPECT_EQ(looks.size(), 256u) << "depth " << static_cast<int>(depth);
        for (int colour = 0; colour < 16; ++colour) {
            const short pair = borderPairOf(colour, depth);
            EXPECT_LT(pair, pairsNeeded(depth));
            borders.insert(pair);
        }
        EXPECT_EQ(borders.size(), depth == ColourDepth::Eight ? 8u : 16u);
    }
}

TEST(TerminalColours, BrightForegroundsNeedBoldOnlyOnEightColours) {
    const std::uint8_t yellowOnBlue = makeAttribute(14, 1, false);
    EXPECT_TRUE(styleOf(yellowOnBlue, ColourDepth::Eight).bold);
    EXPECT_EQ(styleOf(yellowOnBlue, ColourDepth::Eight).pair,
              styleOf(makeAttribute(6, 1, false), ColourDepth::Eight).pair);
    EXPECT_FALSE(styleOf(yellowOnBlue, ColourDepth::Palette256).bold);
    // Without colour the highlight bar (black on a colour) still stands out.
    EXPECT_TRUE(styleOf(makeAttribute(0, 3, false), ColourDepth::Mono).reverse);
    EXPECT_FALSE(styleOf(makeAttribute(15, 1, false), ColourDepth::Mono).reverse);
}

std::u32string decode(const std::vector<std::string>& chunks, bool flushAtEnd = true) {
    KeyDecoder decoder;
    for (const auto& chunk : chunks) decoder.feed(chunk);
    if (flushAtEnd) decoder.flush();
    std::u32string keys;
    while (auto key = decoder.next()) keys.push_back(*key);
    return keys;
}

TEST(TerminalKeys, BytesBecomeTheOldKeyboardsKeys) {
    struct Case {
        std::vector<std::string> chunks;
        std::u32string keys;
    };
    const Case cases[] = {
        {{"j"}, U"j"},
        {{"\r", "\n"}, U"\r\r"},
        {{"\x7f", "\b"}, U"\b\b"},
        {{"\x1b"}, U"\x1b"},
        {{"S\xc3\xb8ren \xc3\x86\xc3\x98\xc3\x85"}, U"Søren ÆØÅ"},
        // A character split between two reads arrives whole.
        {{"\xc3", "\xa6"}, U"æ"},
        // Arrows, function keys and the keypad's own sequences are no keys of the game.
        {{"\x1b[A", "\x1bOP", "\x1b[15~", "\x1b[1;5C", "x"}, U"x"},
        {{"\x1b[", "2", "4~n"}, U"n"},
        // Escape pressed twice, and Alt with a letter, still give Escape.
        {{"\x1b\x1b"}, U"\x1b\x1b"},
        {{"\x1bj"}, U"\x1bj"},
        // Broken bytes are dropped without taking the next key with them.
        {{"\x80z", "\xc3q", "\xed\xa0\x80y", "\xc0\xafw"}, U"zqyw"},
        {{"\t\x03"}, U"\t\x03"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& chunk : c.chunks) shown += chunk + "|";
        EXPECT_EQ(decode(c.chunks), c.keys) << shown;
    }
}

TEST(TerminalKeys, UnfinishedSequencesWaitForMoreBytes) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.incomplete());
    EXPECT_FALSE(decoder.hasKey());
    decoder.feed("[B");
    EXPECT_FALSE(decoder.incomplete());
    EXPECT_FALSE(decoder.hasKey());

    decoder.feed("\x1b[1;");
    EXPECT_TRUE(decoder.incomplete());
    decoder.flush();  // an arrow cut short is still no key
    EXPECT_FALSE(decoder.incomplete());
    EXPECT_FALSE(decoder.hasKey());

    decoder.feed("\xe2\x95");
    EXPECT_TRUE(decoder.incomplete());
    decoder.feed("\x94");
    EXPECT_EQ(decoder.next(), U'╔');
}

TEST(TerminalClock, TicksAreWholeEighteenPointTwoPerSecond) {
    EXPECT_EQ(ticksOfSeconds(0.0), 0);
    EXPECT_EQ(ticksOfSeconds(1.0), 18);
    EXPECT_EQ(ticksOfSeconds(10.0), 182);
    EXPECT_EQ(ticksOfSeconds(12 * 3600.0), 786240);
    EXPECT_EQ(ticksOfSeconds(86399.999), kTicksPerDay - 1);
    EXPECT_EQ(ticksOfSeconds(86400.5), kTicksPerDay - 1);  // a leap second stays within the day
    EXPECT_NEAR(secondsUntilTick(1.0, ticksOfSeconds(1.0)), 19 / 18.2 - 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(secondsUntilTick(2.0, 18), 0.0);
}

TEST(TerminalClock, NeverGoesBackWithinADay) {
    TickClock clock;
    const Date today{2024, 10, 27};
    EXPECT_EQ(clock.ticks({today, 3 * 3600.0}), ticksOfSeconds(3 * 3600.0));
    // Summer time ends: the wall clock goes back an hour, the ticks wait for it.
    EXPECT_EQ(clock.ticks({today, 2 * 3600.0}), ticksOfSeconds(3 * 3600.0));
    EXPECT_EQ(clock.ticks({today, 3 * 3600.0 + 1}), ticksOfSeconds(3 * 3600.0 + 1));
    // Midnight starts the count again.
    EXPECT_EQ(clock.ticks({Date{2024, 10, 28}, 0.5}), 9);
}

}  // namespace
}  // namespace tovalind::terminal
