/*
 * Runs a drawing string against the frame buffer, one command at a time. A cursor over the text
 * hands out letters, signed numbers and commas, stepping over spaces and semicolons first, and the
 * loop turns each move into a target point, a line and a new pen position. The pen belongs to the
 * caller, so the next string carries on from it, while a pending B ends with its string.
 */
#include "ui/draw_commands.h"

#include <cctype>
#include <optional>

#include "ui/pixel_draw.h"

namespace tovalind {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() {
        skipBlanks();
        return at_ >= text_.size();
    }
    // Reads text_ without a bounds check, so done() must have just returned false.
    char letter() {
        skipBlanks();
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++])));
    }
    // A whole number, with an optional sign; none when no digit follows.
    std::optional<int> number() {
        skipBlanks();
        bool negative = false;
        if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) negative = text_[at_++] == '-';
        // Blanks may part the sign from its digits: "- 5" is -5.
        skipBlanks();
        if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return std::nullopt;
        int value = 0;
        // Digits past the cap are still consumed, so they are not read as commands: 1234567 gives
        // 123456.
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            // Numbers far off the screen are of no use; capping them keeps the arithmetic sound.
            if (value < 100000) value = value * 10 + (text_[at_] - '0');
            ++at_;
        }
        return negative ? -value : value;
    }
    bool comma() {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            return true;
        }
        return false;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ';')) ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

void drawCommands(FrameBuffer& fb, Pen& pen, std::string_view commands, int colour) {
    Reader in(commands);
    bool blind = false;
    while (!in.done()) {
        const char command = in.letter();
        if (command == 'B') {
            blind = true;
            continue;
        }
        int toX = pen.x;
        int toY = pen.y;
        if (command == 'M') {
            const auto x = in.number();
            if (!x || !in.comma()) continue;
            const auto y = in.number();
            if (!y) continue;
            toX = *x;
            toY = *y;
        } else if (command == 'U' || command == 'D' || command == 'L' || command == 'R') {
            // A bare letter moves one pixel, and a negative count reverses the direction: "U-5"
            // goes down 5.
            const int n = in.number().value_or(1);
            if (command == 'U') toY -= n;
            if (command == 'D') toY += n;
            if (command == 'L') toX -= n;
            if (command == 'R') toX += n;
        } else if (command == 'P') {
            const auto fill = in.number();
            if (!fill || !in.comma()) continue;
            const auto border = in.number();
            // The masks keep both colours within 0-3. The pen stays put, and a pending B still
            // waits for the next move.
            if (border) floodFill(fb, pen.x, pen.y, *fill & 3, *border & 3);
            continue;
        } else {
            continue;
        }
        if (!blind) drawLine(fb, pen.x, pen.y, toX, toY, colour);
        pen = Pen{toX, toY};
        blind = false;
    }
}

}  // namespace tovalind
