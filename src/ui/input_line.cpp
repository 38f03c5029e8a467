#include "ui/input_line.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/cp865.h"
#include "ui/format.h"

namespace tovalind {
namespace {

// What was typed on the line, held in place: a line never runs past its row.
class TypedLine {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    Key operator[](std::size_t i) const { return keys_[i]; }
    void push_back(Key key) { keys_[size_++] = key; }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    std::u32string_view view() const { return {keys_.data(), size_}; }

private:
    std::array<Key, kColumns> keys_;
    std::size_t size_ = 0;
};

// Reads typed characters up to Enter, echoing them; the line never runs past its row.
TypedLine readLine(Machine& m) {
    Screen& s = m.screen();
    const int row = s.cursorRow();
    const int start = s.cursorColumn();
    TypedLine typed;
    s.showCursor(true);
    for (;;) {
        const Key key = m.waitKey();
        if (key == kEnter) break;
        if (key == kBackspace || key == 127) {
            if (typed.empty()) continue;
            typed.pop_back();
            s.locate(row, start + static_cast<int>(typed.size()));
            s.putCode(' ');
            s.locate(row, start + static_cast<int>(typed.size()));
            continue;
        }
        if (key == kEscape) {
            // The old line editor wiped the line on Escape.
            s.locate(row, start);
            for (std::size_t i = 0; i < typed.size(); ++i) s.putCode(' ');
            s.locate(row, start);
            typed.clear();
            continue;
        }
        if (key < 32) continue;
        const auto code = unicodeToCp865(key);
        if (!code) continue;
        if (start + static_cast<int>(typed.size()) >= s.width()) continue;
        typed.push_back(key);
        s.putCode(*code);
    }
    s.showCursor(false);
    s.lineFeed();
    return typed;
}

// A number is typed in plain ASCII, which is its own UTF-8: only a line with other characters
// is converted, the rest is read where it lies.
std::optional<float> parseTyped(const TypedLine& typed) {
    std::array<char, kColumns> ascii;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] >= 0x80) return parseNumber(encodeUtf8(typed.view()));
        ascii[i] = static_cast<char>(typed[i]);
    }
    return parseNumber(std::string_view(ascii.data(), typed.size()));
}

template <class Prompt>
void writePrompt(Machine& m, Prompt prompt, InputOptions options) {
    m.screen().print(prompt);
    if (options.questionMark) m.screen().print("? "_codes);
}

template <class Prompt>
float readNumber(Machine& m, Prompt prompt, InputOptions options) {
    Screen& s = m.screen();
    const int row = s.cursorRow();
    const int column = s.cursorColumn();
    for (;;) {
        s.locate(row, column);
        writePrompt(m, prompt, options);
        const int typedAt = s.cursorColumn();
        const TypedLine typed = readLine(m);
        if (auto value = parseTyped(typed)) return *value;
        // Wiped in one print: the line never runs past its row, so the blanks do not either.
        s.locate(row, typedAt);
        s.print(blankCodes(static_cast<int>(typed.size())));
    }
}

}  // namespace

float inputNumber(Machine& m, std::string_view prompt, InputOptions options) {
    return readNumber(m, prompt, options);
}

float inputNumber(Machine& m, ScreenCodes prompt, InputOptions options) {
    return readNumber(m, prompt, options);
}

std::string inputText(Machine& m, std::string_view prompt, InputOptions options) {
    writePrompt(m, prompt, options);
    return encodeUtf8(readLine(m).view());
}

}  // namespace tovalind
