// Session scripts: what a headless game is typed, one event a line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform.h"

namespace tovalind {

struct ScriptEvent {
    enum class Kind { Key, Wait, Ahead, Screen };
    Kind kind = Kind::Key;
    std::u32string keys;  // one key for Key, the characters for Ahead
    double seconds = 0.0;
};

struct Script {
    Date startDate{2000, 1, 1};
    double startSeconds = 12.0 * 3600.0;  // seconds since midnight
    std::vector<ScriptEvent> events;

    // Refuses a malformed script with the number of the offending line.
    static Script parse(std::string_view text);
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& what) : std::runtime_error(what), lineNumber(line) {}
    int lineNumber;
};

}  // namespace tovalind
