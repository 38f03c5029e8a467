// How the old colour card's attributes look on a terminal with however many colours it has.
#pragma once

#include <cstdint>

namespace tovalind::terminal {

enum class ColourDepth {
    Mono,        // no colour at all: bold, reverse and blink only
    Eight,       // eight colours; the bright foregrounds come from bold
    Sixteen,     // the terminal's own sixteen colours
    Palette256,  // the nearest colours of the 256-colour cube, so the screen looks as it did
};

// The richest depth the terminal can show with the colour pairs it has.
ColourDepth colourDepthFor(bool hasColours, int colours, int pairs);

// The terminal colour number that shows an old colour 0-15 (for Eight, only its low three bits count).
short terminalColour(int colour, ColourDepth depth);

// Colour pairs the depth uses, numbered from 0; pair 0 is black on black.
int pairsNeeded(ColourDepth depth);
// The pair of a foreground and background of the old card.
short pairOf(int foreground, int background, ColourDepth depth);
// The pair that colours the blank area around the screen.
short borderPairOf(int colour, ColourDepth depth);

struct CellStyle {
    short pair = 0;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
};

CellStyle styleOf(std::uint8_t attribute, ColourDepth depth);

}  // namespace tovalind::terminal
