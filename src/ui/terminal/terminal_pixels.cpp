// The terminal front end's side of the pixel screen: asking the terminal what it can show, and
// handing the pixel screen over to the presenter and back.
#define NCURSES_NOMACROS
#include <ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "ui/terminal/terminal_platform.h"

namespace tovalind {
namespace {

// A terminal on the same machine answers at once; one far away over a slow line may not.
constexpr double kReplyWait = 0.5;

double secondsNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a terminal that is gone is noticed by the keyboard
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool envHas(const char* name, std::string_view part) {
    const char* value = std::getenv(name);
    return value != nullptr && std::string_view(value).find(part) != std::string_view::npos;
}

// Only when the terminal did not answer: the names of terminals known to show sixel graphics.
bool sixelByName() {
    return envHas("TERM", "sixel") || envHas("TERM", "mlterm") || envHas("TERM", "foot") ||
           envHas("TERM", "contour") || envHas("TERM", "yaft");
}

terminal::BlockColours blockColoursFor(terminal::ColourDepth depth) {
    if (envHas("COLORTERM", "truecolor") || envHas("COLORTERM", "24bit"))
        return terminal::BlockColours::TrueColour;
    switch (depth) {
        case terminal::ColourDepth::Palette256:
            return terminal::BlockColours::Palette256;
        case terminal::ColourDepth::Sixteen:
            return terminal::BlockColours::Sixteen;
        case terminal::ColourDepth::Eight:
            return terminal::BlockColours::Eight;
        case terminal::ColourDepth::Mono:
            break;
    }
    return terminal::BlockColours::Mono;
}

}  // namespace

void TerminalPlatform::probePixels() {
    pixelsProbed_ = true;
    int cellWidth = 0;
    int cellHeight = 0;
    winsize size{};
    if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_col > 0 && size.ws_row > 0) {
        cellWidth = size.ws_xpixel / size.ws_col;
        cellHeight = size.ws_ypixel / size.ws_row;
    }
    writeAll(outFd_, terminal::kTerminalQueries);
    std::string bytes;
    const double end = secondsNow() + kReplyWait;
    for (double left = kReplyWait; left > 0; left = end - secondsNow()) {
        std::string copy = bytes;
        if (terminal::takeReplies(copy).answered) break;
        pollfd in{inFd_, POLLIN, 0};
        if (poll(&in, 1, static_cast<int>(left * 1000) + 1) <= 0 || (in.revents & POLLIN) == 0) break;
        char buffer[256];
        const ssize_t n = read(inFd_, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    const terminal::TerminalReplies replies = terminal::takeReplies(bytes);
    // Keys typed while the terminal answered are the player's.
    if (!bytes.empty()) keys_.feed(bytes);
    if (replies.cellWidth > 0 && replies.cellHeight > 0) {
        cellWidth = replies.cellWidth;
        cellHeight = replies.cellHeight;
    }
    pixels_.setup(outFd_, replies.answered ? replies.sixel : sixelByName(), cellWidth, cellHeight,
                  blockColoursFor(depth_), writeAll);
}

void TerminalPlatform::presentPixels(const Display& display) {
    if (display.graphicsMode) {
        if (!pixelsProbed_) probePixels();
        if (!pixels_.active()) {
            curs_set(0);
            wnoutrefresh(stdscr);
            doupdate();
        }
        pixels_.present(display.pixels, display.text, lines_, columns_, secondsNow());
        return;
    }
    // Back to text: the picture is gone from the terminal, so every cell is drawn anew.
    pixels_.leave();
    clearok(curscr, TRUE);
    shownBorder_ = -1;
    draw(true);
}

}  // namespace tovalind
