// The input lines the dialogues read numbers and text with.
#pragma once

#include <string>
#include <string_view>

#include "ui/machine.h"

namespace tovalind {

struct InputOptions {
    bool questionMark = true;  // "? " after the prompt; some questions go without
};

// Writes the prompt at the cursor and reads a number; Enter alone gives 0. Text that is not a
// number is wiped and the same question is asked again at the same place.
float inputNumber(Machine& m, std::string_view prompt, InputOptions options = {});
float inputNumber(Machine& m, ScreenCodes prompt, InputOptions options = {});
// Writes the prompt at the cursor and reads a line of text (UTF-8).
std::string inputText(Machine& m, std::string_view prompt, InputOptions options = {});

}  // namespace tovalind
