/*
 * Checks how the pixel screen reaches a terminal, from the terminal's replies to the pictures
 * sent. Replies are taken out of the input bytes, and typed keys must be left over in their order.
 * Sixel output is read back by a small decoder and compared pixel by pixel with the frame buffer,
 * scaling included. Block output is stripped of its colour sequences, so that text and colours can
 * be checked apart.
 */
#include "ui/terminal/pixel_presenter.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ui/colours.h"
#include "ui/cp865.h"
#include "ui/pixel_draw.h"

namespace tovalind::terminal {
namespace {

TEST(TerminalReplies, SixelAndCellSizeComeOutOfTheBytesAndTypedKeysStay) {
    struct Case {
        std::string bytes;
        bool answered;
        bool sixel;
        int cellWidth;
        std::string rest;
    };
    // An attribute reply ends in c and tells of sixel by a 4 in its list; in the cell size reply
    // 6;16;8 the last number is the width.
    const Case cases[] = {
        {"\033[?62;4;22c", true, true, 0, ""},
        {"ab\033[?1;2cq", true, false, 0, "abq"},
        {"\033[6;16;8t\033[?64;4c", true, true, 8, ""},
        {"\033[?64;14c", true, false, 0, ""},  // 14 is not 4
        {"1\033[A\r", false, false, 0, "1\033[A\r"},
        {"\033[?62;4", false, false, 0, "\033[?62;4"},  // not all there yet
    };
    for (const Case& c : cases) {
        // takeReplies removes what it understands from the string it is given, so it works on a
        // copy that is then compared with rest.
        std::string bytes = c.bytes;
        const TerminalReplies r = takeReplies(bytes);
        EXPECT_EQ(r.answered, c.answered) << c.rest;
        EXPECT_EQ(r.sixel, c.sixel) << c.rest;
        EXPECT_EQ(r.cellWidth, c.cellWidth) << c.rest;
        EXPECT_EQ(bytes, c.rest);
    }
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::array<std::array<int, 3>, 4> palette{};
    std::vector<int> pixels;
};

// A small reader of the sixel graphics written here: raster, palette, bands, repeats.
Decoded decodeSixel(const std::string& s) {
    Decoded d;
    EXPECT_EQ(s.substr(0, 3), "\033Pq");
    EXPECT_EQ(s.substr(s.size() - 2), "\033\\");
    std::size_t i = 3;
    // Reads the digits at i and stops on the first other character, which the callers step over
    // with ++i. Without digits it gives 0 and does not move.
    auto number = [&] {
        int n = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
        return n;
    };
    int colour = 0;
    int x = 0;
    int band = 0;
    // The last two characters are the closing escape and backslash, not picture data.
    while (i < s.size() - 2) {
        const char c = s[i++];
        if (c == '"') {
            // The first two raster numbers are the pixel aspect ratio and are dropped; width and
            // height follow.
            number(), ++i, number(), ++i;
            d.width = number();
            ++i;
            d.height = number();
            // No colour is -1, so a pixel that the picture never paints fails the comparison
            // later.
            d.pixels.assign(static_cast<std::size_t>(d.width * d.height), -1);
        } else if (c == '#') {
            colour = number();
            // A number alone picks a colour; with more numbers it also defines it. The one after
            // the first semicolon is the colour system and is skipped.
            if (s[i] == ';') {
                ++i, number(), ++i;
                for (int k = 0; k < 3; ++k) {
                    d.palette[static_cast<std::size_t>(colour)][static_cast<std::size_t>(k)] = number();
                    if (k < 2) ++i;
                }
            }
        } else if (c == '$') {
            // Back to the left edge of the same band, so that another colour can be laid over it;
            // a minus goes on to the next six rows.
            x = 0;
        } else if (c == '-') {
            x = 0;
            band += 6;
        } else {
            int repeat = 1;
            char ch = c;
            if (c == '!') {
                repeat = number();
                ch = s[i++];
            }
            for (int r = 0; r < repeat; ++r, ++x) {
                for (int k = 0; k < 6; ++k) {
                    // A data character less 63 holds six pixels, the lowest bit on top: '@' (64)
                    // gives 1, the top pixel alone, and '~' (126) gives 63, all six. Rows of the
                    // last band below the picture are left out.
                    if (((ch - 63) >> k) & 1 && band + k < d.height) {
                        d.pixels[static_cast<std::size_t>((band + k) * d.width + x)] = colour;
                    }
                }
            }
        }
    }
    return d;
}

TEST(SixelPicture, ScalesEveryPixelIntoTheFourExactColours) {
    FrameBuffer fb;
    fb.background = 1;
    drawLine(fb, 0, 20, 319, 20, 3);  // one pixel high
    drawLine(fb, 20, 0, 20, 199, 2);  // one pixel wide
    drawLine(fb, 0, 199, 319, 0, 1);
    floodFill(fb, 300, 190, 2, 1);
    Screen text;
    const Decoded d = decodeSixel(sixelPicture(fb, text, 640, 480));
    ASSERT_EQ(d.width, 640);
    ASSERT_EQ(d.height, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Width doubles and height grows 2.4 times, so source rows come out two or three rows
            // high: rows 0 to 2 show source row 0, and rows 3 and 4 show row 1.
            ASSERT_EQ(d.pixels[static_cast<std::size_t>(y * 640 + x)], fb.pixel(x / 2, y * 200 / 480))
                << x << "," << y;
        }
    }
    const auto colours = pixelColours(fb);
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 3; ++k) {
            const int byte = static_cast<int>((colours[static_cast<std::size_t>(c)] >> (16 - 8 * k)) & 0xFF);
            // Sixel palettes count in percent, rounded to the nearest: 170 becomes (17000 + 127) /
            // 255 = 67.
            EXPECT_EQ(d.palette[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)],
                      (byte * 100 + 127) / 255);
        }
    }
}

// A row of blocks without its colour changes, and the colours it names.
std::string plain(const std::string& row, std::set<std::string>* colours = nullptr) {
    static const std::regex sgr("\033\\[([0-9;]*)m");
    if (colours != nullptr) {
        for (auto it = std::sregex_iterator(row.begin(), row.end(), sgr); it != std::sregex_iterator();
             ++it) {
            colours->insert((*it)[1]);
        }
    }
    return std::regex_replace(row, sgr, "");
}

TEST(BlockRows, OnePixelLinesStayVisibleTextStaysTextAndColoursStayExact) {
    FrameBuffer fb;
    Screen text;
    text.attachPixels(&fb);
    text.setWidth(40);
    text.locate(10, 5);
    text.print("Hej");
    text.locate(12, 5);
    text.print("Xy");
    drawLine(fb, 0, 50, 319, 50, 2);   // one pixel high, in text row 7
    drawLine(fb, 33, 88, 33, 103, 1);  // through the X of row 12: no longer a clean glyph
    text.attachPixels(nullptr);

    // Two characters a cell make the 40 columns 80 characters wide, with one terminal row for each
    // of the 25 text rows.
    const auto rows = blockRows(fb, text, 2, 1, BlockColours::TrueColour);
    ASSERT_EQ(rows.size(), 25u);
    std::set<std::string> colours;
    for (const std::string& row : rows) plain(row, &colours);
    // Every colour named is one of the screen's four, to the bit.
    std::set<std::string> four;
    for (std::uint32_t rgb : pixelColours(fb)) {
        four.insert(std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
                    std::to_string(rgb & 0xFF));
    }
    // Foreground and background must come together in one sequence, both as 24-bit colours; any
    // other sequence fails the match.
    static const std::regex pair("38;2;([0-9;]+);48;2;([0-9;]+)");
    for (const std::string& c : colours) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(c, m, pair)) << c;
        EXPECT_TRUE(four.count(m[1]) && four.count(m[2])) << c;
    }
    // Pixel row 50 lies in text row 50 / 8 = 6, counted from 0. Decoding first makes the size
    // count characters, as a half block takes three bytes in UTF-8.
    const std::u32string line = decodeUtf8(plain(rows[6]));
    ASSERT_EQ(line.size(), 80u);
    for (char32_t ch : line) ASSERT_TRUE(ch == U'▀' || ch == U'▄') << "the line has a gap";

    // Column 5 starts at character (5 - 1) * 2 = 8, and each letter is followed by a space.
    EXPECT_EQ(plain(rows[9]).substr(8, 6), "H e j ");
    const std::u32string crossed = decodeUtf8(plain(rows[11]));
    // Pixel column 33 falls in the cell of the X, which starts at character 8; the y at character
    // 10 is untouched and stays a letter.
    EXPECT_NE(crossed[8], U'X') << "a glyph with a line through it is shown as blocks";
    EXPECT_EQ(crossed[10], U'y');
}

}  // namespace
}  // namespace tovalind::terminal
