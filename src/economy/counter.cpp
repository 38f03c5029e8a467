/*
 * Asks J/N and number questions at a fixed place on the screen; both numeric forms blank their
 * stretch of the row first, then read at its start.
 */
#include "economy/counter.h"

#include <string>

#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {

bool answeredYes(Game& g) {
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    // Only J counts as yes; a different answer is a no.
    return g.s.answer == "J";
}

void blankSpan(Machine& m, int row, int column, int count) {
    // Every question blanks its row first: the blanks come from a row kept ready.
    if (count >= 0 && count <= kColumns) {
        printAtSameLine(m, row, column, blankCodes(count));
        return;
    }
    printAtSameLine(m, row, column, std::string(static_cast<std::size_t>(count), ' '));
}

namespace {

template <class Prompt>
float askAt(Machine& m, int row, int column, Prompt prompt) {
    // Blanking comes before locate, so the cursor stands at the column when the prompt is written.
    blankSpan(m, row, column, kColumns - column);
    m.screen().locate(row, column);
    return inputNumber(m, prompt);
}

}  // namespace

float askNumberAt(Machine& m, int row, int column, std::string_view prompt) {
    return askAt(m, row, column, prompt);
}

float askNumberAt(Machine& m, int row, int column, ScreenCodes prompt) {
    return askAt(m, row, column, prompt);
}

}  // namespace tovalind
