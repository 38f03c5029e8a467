#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/cp865.h"
#include "ui/format.h"
#include "ui/frames.h"

namespace tovalind {
namespace {

TEST(Screen, HoldsCodePage865CodesAndAttributes) {
    Screen s;
    s.setColour(30, 1);  // blinking yellow on blue
    s.locate(3, 5);
    s.print("Søren ╔═╗ æøå ◄");
    EXPECT_EQ(s.cell(3, 6).code, 0x9B);   // ø
    EXPECT_EQ(s.cell(3, 11).code, 0xC9);  // ╔
    EXPECT_EQ(s.cell(3, 19).code, 17);    // ◄
    EXPECT_EQ(foregroundOf(s.cell(3, 5).attribute), 14);
    EXPECT_EQ(backgroundOf(s.cell(3, 5).attribute), 1);
    EXPECT_TRUE(blinks(s.cell(3, 5).attribute));
    EXPECT_EQ(s.rowText(3), "    Søren ╔═╗ æøå ◄");
}

TEST(Screen, NeverScrollsAndWrapsPastTheLastColumn) {
    Screen s;
    s.locate(25, 79);
    s.print("abc");
    EXPECT_EQ(s.cell(25, 1).code, 'c');
    EXPECT_EQ(s.cursorRow(), 25);
    s.printLine("x");
    EXPECT_EQ(s.cursorRow(), 25);
    EXPECT_EQ(s.cell(1, 1).code, ' ');
}

void expectSameScreens(const Screen& stamped, const Screen& drawn) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            EXPECT_EQ(stamped.cell(row, column).code, drawn.cell(row, column).code) << row << "," << column;
            EXPECT_EQ(stamped.cell(row, column).attribute, drawn.cell(row, column).attribute)
                << row << "," << column;
        }
    }
    EXPECT_EQ(stamped.cursorRow(), drawn.cursorRow());
    EXPECT_EQ(stamped.cursorColumn(), drawn.cursorColumn());
}

// Text goes to the cells eight plain characters at a time, the Danish letters taken where they
// stand among them; whatever the text's length, where characters that are not plain ASCII stand
// and where the row ends, printing it whole must write what printing it a character at a time
// writes.
TEST(Screen, PrintingWholeWritesWhatPrintingEachCharacterWrites) {
    const std::vector<std::vector<std::string>> odd = {{"ø"},           {"\x7f"},   {"\x1f"},     {"═"},
                                                       {"æ", "x", "Å"}, {"å", "ø"}, {"é", "\xC3"}};
    for (std::size_t length = 1; length <= 26; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::vector<std::string>& inset : odd) {
                std::vector<std::string> pieces;
                for (std::size_t i = 0; i < length; ++i) {
                    if (i == at) {
                        pieces.insert(pieces.end(), inset.begin(), inset.end());
                    } else {
                        pieces.push_back(std::string(1, static_cast<char>('a' + i)));
                    }
                }
                for (int column : {1, 60, 75}) {
                    Screen whole;
                    Screen piecewise;
                    for (Screen* s : {&whole, &piecewise}) {
                        s->setColour(14, 1);
                        s->locate(5, column);
                    }
                    std::string text;
                    for (const std::string& piece : pieces) {
                        text += piece;
                        piecewise.print(piece);
                    }
                    whole.print(text);
                    SCOPED_TRACE(text + " at column " + std::to_string(column));
                    expectSameScreens(whole, piecewise);
                }
            }
        }
    }
}

// Two screens alike, on the text screen or each on a pixel screen of its own, with the cursor on
// the last row: one printed the plain way, one the fast way, which must leave the same cells,
// cursor, write count and pixels.
struct TwinScreens {
    TwinScreens(bool onPixels, int foreground, int background, int column) {
        for (Screen* s : {&printed, &made}) {
            if (onPixels) {
                s->attachPixels(s == &printed ? &printedPixels : &madePixels);
                s->setWidth(40);
            }
            s->setColour(foreground, background);
            s->locate(24, column);
        }
    }
    void expectSame() const {
        expectSameScreens(made, printed);
        EXPECT_EQ(made.version(), printed.version());
        EXPECT_TRUE(std::equal(madePixels.data(), madePixels.data() + kPixelWidth * kPixelHeight,
                               printedPixels.data()));
    }
    FrameBuffer printedPixels;
    FrameBuffer madePixels;
    Screen printed;
    Screen made;
};

// A fixed text's codes are made when the program is built and copied four cells a word: they
// must write what printing the text writes, whatever its length, on the text screen and the
// pixel screen, fitting on the row or wrapping past its end.
TEST(Screen, PrintingCodesWritesWhatPrintingTheirTextWrites) {
    struct Case {
        ScreenCodes codes;
        std::string_view text;
    };
    const Case cases[] = {
        {""_codes, ""},
        {"ø"_codes, "ø"},
        {"ab"_codes, "ab"},
        {"Kære "_codes, "Kære "},
        {"Du står i gæld"_codes, "Du står i gæld"},
        {"╔═══╗ ◄ ²"_codes, "╔═══╗ ◄ ²"},
        {"P R Ø V    L Y K K E N, og så videre ud over den sidste kolonne"_codes,
         "P R Ø V    L Y K K E N, og så videre ud over den sidste kolonne"},
    };
    for (const Case& c : cases) {
        for (bool onPixels : {false, true}) {
            for (int column : {1, 35, 60, 76, 80}) {
                TwinScreens twins(onPixels, 30, 1, column);
                twins.printed.print(c.text);
                twins.made.print(c.codes);
                SCOPED_TRACE(std::string(c.text) + " at column " + std::to_string(column) +
                             (onPixels ? " on pixels" : ""));
                twins.expectSame();
            }
        }
    }
}

// A number printed from its word of characters must write what printing its text writes, on the
// text screen and the pixel screen, on its row or wrapping past its end, and so must one that
// is not made so and is printed as its text: a mask too wide for its field, a fraction.
TEST(Screen, APrintedNumberWritesWhatItsTextWrites) {
    enum class Way { Mask1, Mask3, Mask8, Plain };
    for (const float value : {0.0f, -7.0f, 1234.5f, -999999.0f, 99999992.0f, 123456.0f, 0.25f}) {
        for (const Way way : {Way::Mask1, Way::Mask3, Way::Mask8, Way::Plain}) {
            for (bool onPixels : {false, true}) {
                for (int column : {1, 36, 76, 80}) {
                    TwinScreens twins(onPixels, 14, 4, column);
                    Screen& printed = twins.printed;
                    Screen& made = twins.made;
                    const int width = way == Way::Mask1 ? 1 : way == Way::Mask3 ? 3 : 8;
                    if (way == Way::Plain) {
                        printed.print(plainChars(value));
                        printPlain(made, value);
                    } else {
                        printed.print(maskChars(value, width));
                        printMask(made, value, width);
                    }
                    SCOPED_TRACE(std::to_string(value) +
                                 (way == Way::Plain ? " plain" : " in " + std::to_string(width)) +
                                 " at column " + std::to_string(column) + (onPixels ? " on pixels" : ""));
                    twins.expectSame();
                }
            }
        }
    }
}

// A stamp must leave the screen exactly as the drawing it recorded would, over anything, and
// on the pixel screen's narrow grid, where text wraps differently.
TEST(Screen, AStampWritesWhatItsDrawingWrites) {
    auto draw = [](Screen& s) {
        s.locate(2, 30);
        s.print("╔══ wraps onto the next row on any screen, at its own width");
        s.locate(24, 1);
        s.printLine("løn");
        // Runs of every length a stamp copies in its own way, and past the longest copy.
        for (int n = 1; n <= 18; ++n) {
            s.locate(4 + n, 2 * n);
            s.print(std::string(static_cast<std::size_t>(n), static_cast<char>('a' + n)));
        }
    };
    const Stamp stamp(draw);
    for (int width : {80, 40}) {
        Screen drawn;
        Screen stamped;
        for (Screen* s : {&drawn, &stamped}) {
            s->setWidth(width);
            s->locate(3, 1);
            s->print("what was there before, partly overwritten");
            s->setColour(14, 4);
        }
        draw(drawn);
        stamp.drawOn(stamped);
        SCOPED_TRACE(width);
        expectSameScreens(stamped, drawn);
    }
}

// A screen saved or put back from a snapshot shares the snapshot's cells until it is written on:
// writing on it, or on a copy of it, must leave the snapshot as saved, and saving into a snapshot
// that a screen shows must leave that screen as it was.
TEST(Screen, APutBackScreenIsItsOwnOnceWrittenOn) {
    Screen first;
    first.locate(2, 3);
    first.print("menu");
    Screen::Snapshot menu;
    first.save(menu);
    first.clear();
    ASSERT_TRUE(first.restore(menu));
    EXPECT_EQ(first.rowText(2), "  menu");
    EXPECT_EQ(first.cursorColumn(), 7);
    Screen copy = first;
    copy.print("!");
    first.locate(2, 3);
    first.print("M");
    EXPECT_EQ(first.rowText(2), "  Menu");
    EXPECT_EQ(copy.rowText(2), "  menu!");
    Screen second;
    ASSERT_TRUE(second.restore(menu));
    EXPECT_EQ(second.rowText(2), "  menu");
    Screen other;
    other.print("other");
    other.save(menu);
    EXPECT_EQ(second.rowText(2), "  menu");
    ASSERT_TRUE(first.restore(menu));
    EXPECT_EQ(first.rowText(1), "other");
    EXPECT_FALSE(Screen().restore(Screen::Snapshot()));
    // Saved and written on at once: the snapshot keeps the screen as it was saved.
    other.save(menu);
    other.print("!");
    ASSERT_TRUE(second.restore(menu));
    EXPECT_EQ(second.rowText(1), "other");
    EXPECT_EQ(other.rowText(1), "other!");
    // Taken back, a snapshot is empty, and the screens that showed it still do.
    ASSERT_TRUE(first.takeBack(menu));
    first.locate(1, 1);
    first.print("?");
    EXPECT_EQ(first.rowText(1), "?ther");
    EXPECT_EQ(second.rowText(1), "other");
    EXPECT_FALSE(Screen().restore(menu));
}

TEST(Cp865, RoundTripsEveryCode) {
    for (int code = 1; code < 256; ++code) {
        const auto back = unicodeToCp865(cp865ToUnicode(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
    EXPECT_FALSE(unicodeToCp865(U'€').has_value());
    EXPECT_FALSE(unicodeToCp865(U'\u4E2D').has_value());
    EXPECT_EQ(decodeUtf8("\xC3"), U"\uFFFD");
    EXPECT_EQ(decodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
}

// The letters from U+00C0 on are looked up in a table of their own when printed; it must give
// the code page's codes, and '?' where it has none or the letter is cut short.
TEST(Cp865, PrintedLettersAfterC3AreTheCodePages) {
    for (char32_t ch = 0xC0; ch <= 0xFF; ++ch) {
        Screen s;
        s.print(encodeUtf8(ch) + "x");
        EXPECT_EQ(s.cell(1, 1).code, unicodeToCp865(ch).value_or('?')) << static_cast<int>(ch);
        EXPECT_EQ(s.cell(1, 2).code, 'x');
    }
    Screen s;
    s.print(
        "\xC3"
        "A\xC3");
    EXPECT_EQ(s.rowText(1), "?A?");
}

}  // namespace
}  // namespace tovalind
