/*
 * Translates the old card's colours and attribute bytes into terminal colour numbers, pair numbers
 * and cell flags. A ColourDepth is chosen first from what the terminal offers, and the same depth
 * must then go to the other functions, because the pair numbering depends on it. Pairs for text
 * come first and the border's pairs follow them. Nothing is stored here, so the results depend on
 * the arguments alone.
 */
#include "ui/terminal/colours.h"

#include <array>

#include "ui/screen.h"

namespace tovalind::terminal {
namespace {

// The card numbers blue 1 and red 4; the terminal numbers red 1 and blue 4.
constexpr std::array<short, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones.
constexpr std::array<short, 16> kCube = {16,  19, 34, 37, 124, 127, 130, 248,
                                         240, 63, 83, 87, 203, 207, 227, 231};

// The first number after the text pairs: 16 foregrounds times 8 backgrounds take 0 to 127.
constexpr int kBorderPairs = 128;

}  // namespace

ColourDepth colourDepthFor(bool hasColours, int colours, int pairs) {
    if (!hasColours) return ColourDepth::Mono;
    // Tried from richest to poorest, and the pairs must suffice too: 256 colours with only 64
    // pairs fall through to Eight.
    if (colours >= 256 && pairs >= pairsNeeded(ColourDepth::Palette256)) return ColourDepth::Palette256;
    if (colours >= 16 && pairs >= pairsNeeded(ColourDepth::Sixteen)) return ColourDepth::Sixteen;
    if (colours >= 8 && pairs >= pairsNeeded(ColourDepth::Eight)) return ColourDepth::Eight;
    return ColourDepth::Mono;
}

short terminalColour(int colour, ColourDepth depth) {
    colour &= 0x0F;
    switch (depth) {
        case ColourDepth::Palette256:
            return kCube[static_cast<std::size_t>(colour)];
        case ColourDepth::Sixteen:
            // The table reorders the low three bits and the bright bit is added back: 9 becomes 4
            // + 8 = 12.
            return static_cast<short>(kAnsi[static_cast<std::size_t>(colour & 7)] + (colour & 8));
        default:
            return kAnsi[static_cast<std::size_t>(colour & 7)];
    }
}

int pairsNeeded(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Mono:
            return 0;
        case ColourDepth::Eight:
            return 64;
        default:
            return kBorderPairs + 16;
    }
}

short pairOf(int foreground, int background, ColourDepth depth) {
    const int fg = depth == ColourDepth::Eight ? foreground & 7 : foreground & 0x0F;
    if (depth == ColourDepth::Mono) return 0;
    // Foreground 14 on background 1 is pair 14 * 8 + 1 = 113; with eight colours the foreground is
    // first cut to 6, giving 49.
    return static_cast<short>(fg * 8 + (background & 7));
}

short borderPairOf(int colour, ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Mono:
            return 0;
        case ColourDepth::Eight:
            // Eight has no pairs of its own for the border, so it borrows black on the colour,
            // pairs 0 to 7.
            return pairOf(0, colour, depth);
        default:
            return static_cast<short>(kBorderPairs + (colour & 0x0F));
    }
}

CellStyle styleOf(std::uint8_t attribute, ColourDepth depth) {
    const int fg = foregroundOf(attribute);
    const int bg = backgroundOf(attribute);
    CellStyle style;
    style.blink = blinks(attribute);
    if (depth == ColourDepth::Mono) {
        // Dark text on a coloured ground is the highlight bar; everything else reads as plain text.
        style.reverse = (fg & 7) == 0 && bg != 0;
        style.bold = fg >= 8;
        return style;
    }
    style.pair = pairOf(fg, bg, depth);
    // At Eight the pair has lost the bright bit, so bold carries it; the richer depths keep it in
    // the pair.
    style.bold = depth == ColourDepth::Eight && fg >= 8;
    return style;
}

}  // namespace tovalind::terminal
