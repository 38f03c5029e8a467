// The pixel screen on a terminal: true pixels as sixel graphics where the terminal has them,
// otherwise coloured quadrant blocks with the text read back from the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/frame_buffer.h"
#include "ui/screen.h"
#include "ui/terminal/colours.h"

namespace tovalind::terminal {

// What the terminal said about itself in answer to the queries.
struct TerminalReplies {
    bool answered = false;  // the device attributes came back
    bool sixel = false;
    int cellWidth = 0;  // pixels of one character cell, 0 when unknown
    int cellHeight = 0;
};

// The queries: the cell size in pixels, then the device attributes, which every terminal answers
// and which so mark the end of the replies.
constexpr std::string_view kTerminalQueries = "\033[16t\033[c";

// Takes the replies out of the bytes read; what is left was typed and stays in `bytes`.
TerminalReplies takeReplies(std::string& bytes);

// How the block picture names its colours.
enum class BlockColours { TrueColour, Palette256, Sixteen, Eight, Mono };

// The picture scaled to width x height pixels, as sixel graphics (DCS q ... ST); a visible cursor
// shows as a line under its cell.
std::string sixelPicture(const FrameBuffer& pixels, const Screen& text, int width, int height);

// The picture as rows of quadrant blocks, each 8 x 8 cell of the text grid `across` x `down`
// character cells. A cell that holds exactly the glyph printed there shows as that character.
std::vector<std::string> blockRows(const FrameBuffer& pixels, const Screen& text, int across, int down,
                                   BlockColours colours);

// Shows the pixel screen on a terminal whose character cells are known, writing raw output.
class PixelPresenter {
public:
    // Writes all the output through this; it must write every byte.
    using Writer = void (*)(int fd, std::string_view bytes);

    void setup(int outFd, bool sixel, int cellWidth, int cellHeight, BlockColours colours, Writer writer);
    bool active() const { return active_; }
    // Draws the display at once, or soon when the last picture is very recent.
    void present(const FrameBuffer& pixels, const Screen& text, int lines, int columns, double now);
    // Draws a picture that was held back.
    void flush(double now, bool force);
    // Draws the last picture whole again, on a terminal of a new size.
    void redraw(int lines, int columns, double now);
    // The text screen takes over again.
    void leave();

private:
    void draw();

    int outFd_ = -1;
    bool sixel_ = false;
    int cellWidth_ = 8;
    int cellHeight_ = 16;
    BlockColours colours_ = BlockColours::Sixteen;
    Writer writer_ = nullptr;
    bool active_ = false;
    bool pending_ = false;
    double lastDrawn_ = -1.0;
    int lines_ = 25;
    int columns_ = 80;
    FrameBuffer pixels_;
    Screen text_;
    std::vector<std::string> shownRows_;
};

}  // namespace tovalind::terminal
