/*
 * Reads session text in one pass, line by line, into a start time and a list of events. Each line
 * loses its line end and comment, is split at the first blank, and the first word decides how the
 * rest is read. The first malformed line ends the parse with a ScriptError.
 */
#include "ui/headless/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ui/cp865.h"

namespace tovalind {
namespace {

// A comment starts at "#" at the start of a line or after a blank; the blanks before it go too.
std::string_view stripComment(std::string_view line) {
    // A "#" inside a word is kept: "type a#b" types all three characters, "type a #b" only the a.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line = line.substr(0, i);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
            return line;
        }
    }
    return line;
}

// The whole text must be one finite number: "1.5s", "inf" and a leading blank are refused.
bool parseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseStart(std::string_view rest, Script& script) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0.0;
    char tail = 0;
    // sscanf needs a terminated string, which a view does not promise. The last %c catches
    // anything after the seconds: a seventh value read means trailing text, so only a count of
    // exactly six passes.
    const std::string text(rest);
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%lf%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0.0 ||
        s >= 60.0) {
        return false;
    }
    script.startDate = Date{y, mo, d};
    // 12:30:15.5 gives 43200 + 1800 + 15.5 = 45015.5.
    script.startSeconds = h * 3600.0 + mi * 60.0 + s;
    return true;
}

}  // namespace

Script Script::parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    bool anyEvent = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = stripComment(line);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

        // Only one blank is taken as the separator; further ones belong to the rest, so "type  a"
        // types a blank and then a. A tab does not separate.
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        // Throws, so the code after a failed check can rely on the value.
        auto fail = [&](const std::string& why) {
            throw ScriptError(lineNumber, "line " + std::to_string(lineNumber) + ": " + why);
        };
        ScriptEvent event;
        if (word == "start") {
            // A start line sets anyEvent as well, so a second one is refused too.
            if (anyEvent) fail("start must come first");
            if (!parseStart(rest, script)) fail("expected start YYYY-MM-DD HH:MM:SS.ss");
            anyEvent = true;
            continue;
        } else if (word == "type" || word == "ahead") {
            if (rest.empty()) fail("nothing to type");
            event.kind = word == "type" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::Ahead;
            event.keys = decodeUtf8(rest);
            if (event.kind == ScriptEvent::Kind::Key) {
                // One event a character, so "type ab" waits for an empty buffer before the a and
                // again before the b. Text typed ahead stays one event and is buffered whole.
                for (char32_t ch : event.keys) {
                    script.events.push_back(ScriptEvent{ScriptEvent::Kind::Key, std::u32string(1, ch), 0.0});
                }
                anyEvent = true;
                continue;
            }
        } else if (word == "enter" || word == "space") {
            if (!rest.empty()) fail(std::string(word) + " takes nothing after it");
            // The kind stays at its default, Key, here and for "key".
            event.keys = std::u32string(1, word == "enter" ? kEnter : kSpace);
        } else if (word == "key") {
            unsigned code = 0;
            const auto* end = rest.data() + rest.size();
            auto [ptr, ec] = std::from_chars(rest.data(), end, code);
            // Testing ptr against the end refuses trailing text such as "65x"; 0x10FFFF is the
            // highest Unicode code point.
            if (rest.empty() || ec != std::errc() || ptr != end || code == 0 || code > 0x10FFFF) {
                fail("expected key N with a character code");
            }
            event.keys = std::u32string(1, static_cast<char32_t>(code));
        } else if (word == "wait") {
            event.kind = ScriptEvent::Kind::Wait;
            if (!parseDouble(rest, event.seconds) || event.seconds < 0.0) fail("expected wait SECONDS");
        } else if (word == "screen") {
            if (!rest.empty()) fail("screen takes nothing after it");
            event.kind = ScriptEvent::Kind::Screen;
        } else {
            fail("unknown event '" + std::string(word) + "'");
        }
        anyEvent = true;
        script.events.push_back(std::move(event));
    }
    return script;
}

}  // namespace tovalind
