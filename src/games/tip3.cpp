/*
 * Plays one round of guessing three drawn signs, each 1, X or 2. The stake is asked for and taken
 * from the current player's cash first, then the signs are drawn, and only then are the three
 * guesses typed. The number of matches picks a factor, and stake times factor goes back to the
 * cash. A stake of 0 ends the round before any cash is taken or sign drawn.
 */
#include "games/tip3.h"

#include <array>
#include <string>

#include "games/answer_line.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"

namespace tovalind {
namespace {

constexpr ScreenCodes kStakePrompt = "Max. indsats er kr. 5000. Hvad er din sats "_codes;
constexpr float kMaxStake = 5000.0f;

std::string drawSign(Game& g) {
    static constexpr std::array<const char*, 3> kSigns = {"X", "1", "2"};
    // The cast cuts the draw to a whole index: 0 gives X, 1 gives 1 and 2 gives 2.
    return kSigns[static_cast<std::size_t>(g.draw(3.0f))];
}

// Asks until one of 1, X or 2 is typed; lower-case x counts as X.
std::string askGuess(Game& g, int row, ScreenCodes prompt) {
    for (;;) {
        printAtSameLine(g.m, row, 3, prompt);
        const int typedAt = g.m.screen().cursorColumn();
        const std::string typed = inputText(g.m, "", InputOptions{false});
        if (typed == "1" || typed == "2" || typed == "x" || typed == "X") return upperText(typed);
        wipeAnswer(g.m, row, typedAt);
    }
}

// The stake, or 0 when the game ends before anything is staked.
float askStake(Game& g) {
    float& cash = g.s.cash[g.player()];
    for (;;) {
        printAtSameLine(g.m, 11, 3, kStakePrompt);
        const int typedAt = g.m.screen().cursorColumn();
        const float stake = inputNumber(g.m, "");
        if (stake <= 0.0f) return 0.0f;
        if (stake > kMaxStake) {
            wipeAnswer(g.m, 11, typedAt);
            continue;
        }
        // Too little cash ends the game after two seconds, while a stake above the maximum is
        // wiped and asked for again. A stake of exactly 5000 passes both tests if the cash covers
        // it.
        if (stake > cash) {
            printAt(g.m, 12, 3, "Det har du desværre ikke ..."_codes);
            g.m.pause(2.0);
            return 0.0f;
        }
        return stake;
    }
}

void printFactor(Game& g, int row, ScreenCodes rights, float factor) {
    printAt(g.m, row, 3, rights, plainNumber(factor), "gange indsats igen"_codes);
}

}  // namespace

void tip3(Game& g) {
    drawScreenFrame(g.m);
    printAt(g.m, 3, 23, "T i p   3   r i g t i g e"_codes);
    // Kept in a variable because the factor promised on row 9 must be the one paid.
    const float threeRight = 3.0f + g.draw(3.0f);
    printAt(g.m, 5, 3, "Du skal gætte 3 rigtige tegn (1 X 2)"_codes);
    printFactor(g, 7, "1 Rigtig  giver"_codes, 1.0f);
    printFactor(g, 8, "2 Rigtige giver"_codes, 2.5f);
    printFactor(g, 9, "3 Rigtige giver"_codes, threeRight);

    const float stake = askStake(g);
    if (stake <= 0.0f) return;
    float& cash = g.s.cash[g.player()];
    cash -= stake;

    g.m.reseedFromClock();
    std::array<std::string, 3> signs;
    for (std::string& sign : signs) sign = drawSign(g);

    // A braced list is evaluated from left to right, so the questions come in the order of their
    // rows.
    const std::array<std::string, 3> guesses = {askGuess(g, 13, "Hvad er første tegn -->"_codes),
                                                askGuess(g, 14, "Hvad er andet tegn  -->"_codes),
                                                askGuess(g, 15, "Hvad er tredje tegn -->"_codes)};
    int right = 0;
    for (std::size_t i = 0; i < 3; ++i) right += guesses[i] == signs[i] ? 1 : 0;
    static constexpr std::array<float, 3> kFactors = {0.0f, 1.0f, 2.5f};
    // kFactors ends at two right, so three must be caught before the lookup. A stake of 200 with
    // two right pays 200 * 2.5 = 500, a gain of 300; one right only returns the stake.
    const float winnings = stake * (right == 3 ? threeRight : kFactors[static_cast<std::size_t>(right)]);

    printAt(g.m, 17, 3, "Og de 3 rigtige tipstegn er: "_codes);
    for (int i = 0; i < 3; ++i) {
        g.m.pause(2.0);
        printAt(g.m, 17, 33 + 2 * i, signs[static_cast<std::size_t>(i)]);
    }
    const auto count = static_cast<float>(right);
    printAt(g.m, 19, 3, "Du havde"_codes, plainNumber(count), right == 1 ? "rigtig"_codes : "rigtige"_codes);
    if (right == 0) {
        printAt(g.m, 20, 3, "Det gav desværre ingen gevinst "_codes);
        return;
    }
    printAt(g.m, 20, 3, "Tillykke. Det giver kr. "_codes, plainNumber(winnings),
            " i genvinst, som udbetales kontant"_codes);
    cash += winnings;
}

}  // namespace tovalind
