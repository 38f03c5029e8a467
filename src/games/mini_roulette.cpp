#include "games/mini_roulette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "games/answer_line.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/pixel_draw.h"

namespace tovalind {
namespace {

struct Point {
    int x;
    int y;
};

constexpr std::array<Point, 13> kRedCells = {{{20, 50},
                                              {90, 50},
                                              {45, 65},
                                              {20, 80},
                                              {90, 80},
                                              {45, 95},
                                              {20, 110},
                                              {90, 110},
                                              {45, 125},
                                              {20, 140},
                                              {90, 140},
                                              {45, 155},
                                              {120, 20}}};
constexpr std::array<Point, 12> kBrownCells = {{{20, 20},
                                                {20, 175},
                                                {45, 175},
                                                {90, 175},
                                                {120, 50},
                                                {120, 65},
                                                {120, 80},
                                                {120, 95},
                                                {120, 110},
                                                {120, 125},
                                                {120, 140},
                                                {120, 155}}};

// The payouts and the stakes, from row 4 on, as codes made when the program is built: the panel
// is printed at every game.
constexpr std::array<ScreenCodes, 9> kPanel = {
    "Gevinster:"_codes,
    "Tal.......25 gange"_codes,
    "Linie..... 8 gange"_codes,
    "Kolonne... 3 gange"_codes,
    "Farve..... 2 gange"_codes,
    "   + indsatsen igen"_codes,
    ""_codes,
    "Indsatser:"_codes,
    "100 500 1000 5000"_codes,
};

// The eight lines' names beside the table.
constexpr std::array<std::string_view, 8> kLineNames = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};

// The bet's number after its letter, or -1 when it has none.
int numberAfter(std::string_view bet, std::size_t from) {
    if (bet.size() <= from || bet.size() > from + 2) return -1;
    if (bet.size() == from + 2 && bet[from] == '0') return -1;  // "07" is not a name
    int n = 0;
    for (std::size_t i = from; i < bet.size(); ++i) {
        if (bet[i] < '0' || bet[i] > '9') return -1;
        n = n * 10 + (bet[i] - '0');
    }
    return n;
}

// A number of the wheel, 0-24, two places wide as the table and the disc show it; the disc shows
// one at every step of its spin, so the numbers are codes made when the program is built.
constexpr CodesTable<25, 2> kWheelNumbers({" 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                                           " 9", "10", "11", "12", "13", "14", "15", "16", "17",
                                           "18", "19", "20", "21", "22", "23", "24"});

ScreenCodes wheelNumber(int n) {
    return kWheelNumbers[static_cast<std::size_t>(n)];
}

// The table's lines and coloured cells lie within this rectangle.
constexpr Point kGridTopLeft = {0, 19};
constexpr Point kGridBottomRight = {148, 179};

void drawGrid(FrameBuffer& fb) {
    for (int y = 19; y <= 179; y += 16) drawLine(fb, 0, y, 147, y, 2);
    drawLine(fb, 0, 19, 0, 179, 2);
    drawLine(fb, 37, 36, 37, 179, 2);
    drawLine(fb, 74, 36, 74, 179, 2);
    drawLine(fb, 111, 19, 111, 179, 2);
    drawLine(fb, 148, 19, 148, 179, 2);
    for (const Point& p : kRedCells) floodFill(fb, p.x, p.y, 2, 2);
    for (const Point& p : kBrownCells) floodFill(fb, p.x, p.y, 3, 2);
}

// The texts on the grid: the wheel's numbers and the bets' names.
void gridTexts(Screen& s) {
    printAt(s, 4, 7, " 0"_codes);
    for (int k = 0; k < 8; ++k) {
        const int row = 6 + 2 * k;
        for (int c = 0; c < 3; ++c) printAt(s, row, 2 + 5 * c, wheelNumber(3 * k + c + 1));
        printAt(s, row, 16, kLineNames[static_cast<std::size_t>(k)]);
    }
    printAt(s, 22, 2, "K1"_codes);
    printAt(s, 22, 7, "K2"_codes);
    printAt(s, 22, 12, "K3"_codes);
    printAt(s, 4, 17, "R"_codes);
    printAt(s, 22, 17, "S"_codes);
}

// The payouts and the stakes beside the grid, and the question under them.
void panelTexts(Screen& s) {
    for (std::size_t i = 0; i < kPanel.size(); ++i) {
        if (kPanel[i].size != 0) printAt(s, 4 + static_cast<int>(i), 20, kPanel[i]);
    }
    printAt(s, 14, 20, "Hvor meget satser du"_codes);
}

// The panel's texts lie within this rectangle, apart from the grid's.
constexpr Point kPanelTopLeft = {152, 24};
constexpr Point kPanelBottomRight = {319, 111};

// What a drawing leaves within a rectangle of a screen blank before it, as a picture.
ReadyPicture pictureOf(void (*draw)(FrameBuffer&, Screen&), Point topLeft, Point bottomRight) {
    FrameBuffer fb;
    Screen texts;
    texts.setWidth(40);
    texts.attachPixels(&fb);
    draw(fb, texts);
    return ReadyPicture(capturePicture(fb, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
}

// The grid with its texts, and the panel, as drawn on a blank screen, as pictures of their
// rectangles.
ReadyPicture gridPicture() {
    return pictureOf(
        [](FrameBuffer& fb, Screen& s) {
            drawGrid(fb);
            gridTexts(s);
        },
        kGridTopLeft, kGridBottomRight);
}

ReadyPicture panelPicture() {
    return pictureOf([](FrameBuffer&, Screen& s) { panelTexts(s); }, kPanelTopLeft, kPanelBottomRight);
}

// The blank screen with the grid and the panel put on it: every visit starts on it, and copies it
// whole instead of clearing the screen, filling 25 cells and drawing some fifty texts anew.
const FrameBuffer& tableBackdrop() {
    static const auto backdrop = [] {
        auto fb = std::make_unique<FrameBuffer>();
        putPicture(*fb, kGridTopLeft.x, kGridTopLeft.y, gridPicture());
        putPicture(*fb, kPanelTopLeft.x, kPanelTopLeft.y, panelPicture());
        return fb;
    }();
    return *backdrop;
}

// The three rows of blanks from column 28 to 32 with the empty ring drawn over them, as a step
// that shows the ring leaves them whatever lay there: blank cells are blank pixels.
constexpr Point kRingTopLeft = {216, 0};
constexpr Point kRingBottomRight = {255, 23};

const ReadyPicture& emptyRingPicture() {
    static const ReadyPicture picture = [] {
        FrameBuffer fb;
        drawCircle(fb, 238, 11, 12, 2);
        return ReadyPicture(
            capturePicture(fb, kRingTopLeft.x, kRingTopLeft.y, kRingBottomRight.x, kRingBottomRight.y));
    }();
    return picture;
}

// The table on the backdrop the visit started on: the title above it, and the grid's and the
// panel's texts to the cells alone, as their pixels lie there already.
void drawTable(Game& g) {
    Screen& screen = g.m.screen();
    printAt(screen, 2, 4, "MINI-ROULETTE"_codes);
    const CellsAlone cellsAlone(screen);
    gridTexts(screen);
    panelTexts(screen);
}

float askStake(Game& g, float cash) {
    for (;;) {
        printAtSameLine(g.m, 15, 20, "kr. "_codes);
        const int typedAt = g.m.screen().cursorColumn();
        const float stake = inputNumber(g.m, "");
        const bool allowed = stake == 100.0f || stake == 500.0f || stake == 1000.0f || stake == 5000.0f;
        if (allowed && stake <= cash) return stake;
        wipeAnswer(g.m, 15, typedAt);
    }
}

std::string askBet(Game& g) {
    for (;;) {
        printAtSameLine(g.m, 16, 20, "Vinder "_codes);
        const int typedAt = g.m.screen().cursorColumn();
        const std::string bet = upperText(inputText(g.m, ""));
        if (isRouletteBet(bet)) return bet;
        wipeAnswer(g.m, 16, typedAt);
    }
}

// The disc flickers red for an odd number and shows an empty ring for an even one.
int spin(Game& g) {
    FrameBuffer& fb = g.m.pixels();
    const float length = 30.0f + 20.0f * g.rnd();
    const int steps = static_cast<int>(std::floor(length));
    int n = 0;
    // Whether the last step left the red disc (1) or the ring (0); neither before the first.
    int shown = -1;
    for (int step = 1; step <= steps; ++step) {
        g.m.pause(0.11);
        g.m.reseedFromClock();
        n = static_cast<int>(g.draw(25.0f));
        // Nothing else draws about the disc while it spins, so a step leaves a red disc, or a
        // blank patch with the ring, whatever lay there, and then the number, two cells in the
        // same place, written over all their pixels. A step that shows what the last one left
        // changes only the number, and draws it alone: half the steps do.
        if (n % 2 != shown) {
            shown = n % 2;
            if (shown == 1) {
                // Under the disc lie blank, the empty ring and the number shown, a patch the fill
                // from the centre reaches whole, so the disc comes out whole.
                drawWholeDisc(fb, 238, 11, 12, 2);
            } else {
                // The blanks' cells are written, and their pixels with the ring put as one picture.
                putPicture(fb, kRingTopLeft.x, kRingTopLeft.y, emptyRingPicture());
                const CellsAlone cellsAlone(g.m.screen());
                for (int row = 1; row <= 3; ++row) printAt(g.m, row, 28, "     "_codes);
            }
        }
        printAt(g.m, 2, 30, wheelNumber(n));
    }
    return n;
}

void waitEnterOrSpace(Machine& m) {
    for (;;) {
        const Key key = m.waitKey();
        if (key == kEnter || key == kSpace) return;
    }
}

}  // namespace

bool isRouletteBet(std::string_view bet) {
    if (bet == "R" || bet == "S") return true;
    if (!bet.empty() && bet[0] == 'K') return numberAfter(bet, 1) >= 1 && numberAfter(bet, 1) <= 3;
    if (!bet.empty() && bet[0] == 'L') return numberAfter(bet, 1) >= 1 && numberAfter(bet, 1) <= 8;
    const int n = numberAfter(bet, 0);
    return n >= 0 && n <= 24;
}

float rouletteFactor(std::string_view bet, int result) {
    if (!isRouletteBet(bet)) return 0.0f;
    // Red is odd and black even; 0 counts as black.
    if (bet == "R") return result % 2 == 1 ? 2.0f : 0.0f;
    if (bet == "S") return result % 2 == 0 ? 2.0f : 0.0f;
    if (result == 0) return bet == "0" ? 25.0f : 0.0f;
    if (bet[0] == 'K') return (result - 1) % 3 + 1 == numberAfter(bet, 1) ? 3.0f : 0.0f;
    if (bet[0] == 'L') return (result - 1) / 3 + 1 == numberAfter(bet, 1) ? 8.0f : 0.0f;
    return numberAfter(bet, 0) == result ? 25.0f : 0.0f;
}

void miniRoulette(Game& g, float& cash) {
    g.m.setGraphicsModeOn(tableBackdrop());
    g.m.setGraphicsColours(0, 0);
    drawTable(g);

    const float stake = askStake(g, cash);
    cash -= stake;
    const std::string bet = askBet(g);

    const int result = spin(g);
    const float factor = rouletteFactor(bet, result);
    if (factor > 0.0f) {
        const float win = stake * factor;
        printAt(g.m, 18, 20, "Tillykke. Du vandt"_codes);
        printAt(g.m, 19, 20, "kr." + plainNumber(win));
        cash += win + stake;
    } else {
        printAt(g.m, 18, 20, "Du vandt ikke noget"_codes);
    }
    printAt(g.m, 22, 20, "Tryk Enter"_codes);
    waitEnterOrSpace(g.m);
    g.m.setGraphicsMode(false);
    g.m.screen().setColour(10, 0);
}

}  // namespace tovalind
