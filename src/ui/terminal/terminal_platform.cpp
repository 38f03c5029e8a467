/*
 * Runs a text-mode screen, its keyboard and its timing on a curses terminal. The constructor
 * settles the locale, takes the signals, starts curses and sets up colour pairs, in that order;
 * the destructor undoes it and prints the last screen. A presented display is copied into wanted_,
 * and draw() sends the cells that differ from shown_, unless the pixel presenter has the screen.
 * Waiting goes through wait(), which watches the keyboard and the signals' wake-up descriptor
 * together. Resizes are acted on in checkSignals(), outside the signal handler, and a lost
 * terminal ends in deviceGone(), which throws ProgramEnd.
 */
#include "ui/terminal/terminal_platform.h"

#define NCURSES_NOMACROS
#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "ui/cp865.h"
#include "ui/program_end.h"
#include "ui/terminal/signals.h"

namespace tovalind {
namespace {

using terminal::ColourDepth;

// Long enough for the rest of an arrow key's sequence to arrive, short enough not to be felt.
constexpr double kEscapeDelay = 0.025;
// How long a terminal gets to follow the request to grow to 80 x 25.
constexpr double kGrowWait = 0.2;

// Reflects the LC_CTYPE set at the moment of the call, so it has to be asked again after each
// setlocale.
bool localeIsUtf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Deadlines are measured on this clock, as setting the time of day does not move it.
double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// tigetstr gives null for an absent capability and -1 for a name that is no string capability;
// both become an empty string. It needs the terminal description that newterm loads.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

SCREEN* curses(void* screen) {
    return static_cast<SCREEN*>(screen);
}

// Cell codes in the characters the terminal can show; the locale has them all when it is UTF-8.
std::array<wchar_t, 256> makeGlyphs(bool unicode) {
    std::array<wchar_t, 256> glyphs{};
    for (int code = 0; code < 256; ++code) {
        wchar_t ch = static_cast<wchar_t>(cp865ToUnicode(static_cast<std::uint8_t>(code)));
        if (ch == 0) ch = L' ';
        // ASCII needs no test. Other characters are tried in the current locale, so the table must
        // be built after the last setlocale.
        if (!unicode && ch >= 128) {
            std::array<char, MB_LEN_MAX> bytes{};
            std::mbstate_t state{};
            if (std::wcrtomb(bytes.data(), ch, &state) == static_cast<std::size_t>(-1)) ch = L'?';
        }
        glyphs[static_cast<std::size_t>(code)] = ch;
    }
    return glyphs;
}

}  // namespace

std::unique_ptr<Platform> makeTerminalPlatform() {
    return std::make_unique<TerminalPlatform>();
}

TerminalPlatform::TerminalPlatform() : inFd_(STDIN_FILENO), outFd_(STDOUT_FILENO) {
    if (isatty(inFd_) == 0 || isatty(outFd_) == 0) {
        throw std::runtime_error("standard-ind og standard-ud skal være en terminal");
    }
    // Only the character set: numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    unicode_ = localeIsUtf8();
    // When C.UTF-8 does not exist, setlocale changes nothing and the user's own locale stays in
    // force, with '?' for what it lacks.
    if (!unicode_ && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) unicode_ = localeIsUtf8();
    glyphs_ = makeGlyphs(unicode_);

    // Before curses starts, so it leaves these signals to us.
    terminal::takeSignals(inFd_, outFd_);
    // Unlike initscr, newterm returns null for an unknown terminal instead of ending the program,
    // so the signals can be given back and the error reported.
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        terminal::releaseSignals();
        throw std::runtime_error("terminaltypen er ukendt (TERM)");
    }
    screen_ = screen;
    set_term(screen);
    if (capability("cup").empty()) {
        // A terminal that cannot place the cursor cannot show a screen the game draws anywhere.
        endwin();
        // The destructor does not run when a constructor throws, so curses and the signals are
        // undone by hand here.
        delscreen(screen);
        screen_ = nullptr;
        terminal::releaseSignals();
        throw std::runtime_error("terminalen kan ikke flytte markøren, så den kan ikke vise spillet");
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // Ctrl-S must not freeze the game.
    termios modes{};
    if (tcgetattr(inFd_, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(inFd_, TCSANOW, &modes);
        // Makes the changed modes the ones curses regards as its own, so it does not bring flow
        // control back when it restores them.
        def_prog_mode();
    }

    if (has_colors()) {
        start_color();
        // COLORS and COLOR_PAIRS have their values only after start_color.
        depth_ = terminal::colourDepthFor(true, COLORS, COLOR_PAIRS);
    }
    if (depth_ != ColourDepth::Mono) {
        const short black = terminal::terminalColour(0, depth_);
        // Pair 0 cannot be set with init_pair; this makes it black on black in place of the
        // terminal's own default colours.
        assume_default_colors(black, black);
        // Backgrounds stop at 8, so this makes 8 x 8 = 64 combinations on eight colours and 16 x 8
        // = 128 otherwise.
        const int colours = depth_ == ColourDepth::Eight ? 8 : 16;
        for (int fg = 0; fg < colours; ++fg) {
            for (int bg = 0; bg < 8; ++bg) {
                const short pair = terminal::pairOf(fg, bg, depth_);
                if (pair != 0) {
                    init_pair(pair, terminal::terminalColour(fg, depth_),
                              terminal::terminalColour(bg, depth_));
                }
            }
        }
        // On eight colours the border borrows the pairs with a black foreground.
        if (depth_ != ColourDepth::Eight) {
            // The border is drawn with spaces, so the background is what shows, and here it may be
            // any of the 16 colours.
            for (int colour = 0; colour < colours; ++colour) {
                init_pair(terminal::borderPairOf(colour, depth_), black,
                          terminal::terminalColour(colour, depth_));
            }
        }
    }
    // Replaces the plain sequence set by takeSignals, now that the terminal's own are known. A
    // missing capability adds nothing.
    terminal::setResetSequence("\x18" + capability("sgr0") + capability("cnorm") + capability("rmcup"));

    getmaxyx(stdscr, lines_, columns_);
    if (tooSmall()) {
        // Most terminals open at 80 x 24: ask for the one more row before giving up.
        const std::string request = "\033[8;" + std::to_string(std::max(lines_, kRows)) + ";" +
                                    std::to_string(std::max(columns_, kColumns)) + "t";
        [[maybe_unused]] ssize_t n = write(outFd_, request.data(), request.size());
        pollfd wake{terminal::wakeFd(), POLLIN, 0};
        // A terminal that grows raises SIGWINCH, whose handler writes to this descriptor and ends
        // the wait early.
        poll(&wake, 1, static_cast<int>(kGrowWait * 1000));
    }
    // Drops the resize flag just waited for, since resize() reads the size and draws in any case.
    terminal::takeResize();
    resize();
}

TerminalPlatform::~TerminalPlatform() {
    if (screen_ != nullptr) {
        // Curses must leave its screen first, so that the text written below lands on the shell's
        // screen. The signals are held until that is done.
        endwin();
        delscreen(curses(screen_));
    }
    terminal::releaseSignals();
    // As the old machine did, the last screen stays in view after the game, so its closing words
    // (or an error report) can still be read above the shell's prompt.
    if (!gone_) {
        const std::string text = lastScreenText();
        [[maybe_unused]] ssize_t n = write(outFd_, text.data(), text.size());
    }
}

std::string TerminalPlatform::lastScreenText() const {
    std::string text;
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        // Length in bytes up to the last character that is not a space. Bytes and columns differ,
        // as one character may take several bytes.
        std::size_t keep = 0;
        std::mbstate_t state{};
        for (int column = 0; column < kColumns; ++column) {
            std::array<char, MB_LEN_MAX> bytes{};
            const wchar_t ch = glyphs_[wanted_[static_cast<std::size_t>(row * kColumns + column)].code];
            const std::size_t n = std::wcrtomb(bytes.data(), ch, &state);
            if (n != static_cast<std::size_t>(-1)) line.append(bytes.data(), n);
            if (ch != L' ') keep = line.size();
        }
        line.resize(keep);
        text += line + '\n';
    }
    // Trailing blank rows are left out, so the prompt comes right below the last words.
    while (text.ends_with("\n\n")) text.pop_back();
    // A blank screen gives 25 newlines; the loop above takes 24 and this removes the last.
    if (text == "\n") text.clear();
    return text;
}

void TerminalPlatform::present(const Display& display) {
    // The text is kept even when the window is too small, so that resize() can draw it once there
    // is room.
    takeText(display.text);
    if (tooSmall()) return;
    // The presenter may still be active when the display is back in text mode; presentPixels then
    // makes it leave and redraws the text.
    if (display.graphicsMode || pixels_.active()) {
        presentPixels(display);
        return;
    }
    draw(false);
}

void TerminalPlatform::takeText(const Screen& text) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            // Screen counts rows and columns from 1, wanted_ from 0 row by row: row 2, column 1 is
            // index 80.
            wanted_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)] = text.cell(row, column);
        }
    }
    border_ = text.border();
    cursorVisible_ = text.cursorVisible();
    cursorRow_ = text.cursorRow();
    cursorColumn_ = text.cursorColumn();
}

std::optional<Key> TerminalPlatform::pollKey() {
    checkSignals();
    // A window too small for the game shows no game, so no key may move it on.
    if (tooSmall()) return std::nullopt;
    // The terminal is read only when no finished key is queued, so keys come out in the order they
    // were typed.
    if (!keys_.hasKey()) {
        readKeys();
        finishKey();
    }
    return keys_.next();
}

void TerminalPlatform::waitForKeyOrTick() {
    checkSignals();
    // A picture held back must go out now, since nothing else in this wait would draw it.
    if (!tooSmall()) pixels_.flush(monotonicSeconds(), true);
    if (!tooSmall() && keys_.hasKey()) return;
    const LocalTime start = localNow();
    const std::int64_t tick = ticksOfSeconds(start.secondsOfDay);
    double now = start.secondsOfDay;
    // wait() may return early, for a resize or for bytes that make no whole key, so the time is
    // looked at again each round. The day is compared too, in case the same tick number comes
    // round after midnight.
    for (;;) {
        // A little past the tick's start, so one wake-up is enough.
        wait(secondsUntilTick(now, tick) + 0.0002, Listen::Keys);
        finishKey();
        if (!tooSmall() && keys_.hasKey()) return;
        const LocalTime later = localNow();
        if (ticksOfSeconds(later.secondsOfDay) != tick || later.date.day != start.date.day) return;
        now = later.secondsOfDay;
    }
}

std::int64_t TerminalPlatform::ticksSinceMidnight() {
    return clock_.ticks(localNow());
}

Date TerminalPlatform::today() {
    return localNow().date;
}

void TerminalPlatform::tone(double hertz, double ticks) {
    checkSignals();
    if (tones_.available()) {
        tones_.tone(hertz, ticks);
        return;
    }
    // No sound card, but the game's timing counts on the tone taking its time.
    if (ticks > 0) sleepFor(ticks / kTicksPerSecond);
}

// The leading :: picks the curses function; without it this method would call itself.
void TerminalPlatform::beep() {
    ::beep();
}

void TerminalPlatform::pause(double seconds) {
    sleepFor(seconds);
}

void TerminalPlatform::sleepFor(double seconds) {
    // Written this way round so that a NaN returns as well.
    if (!(seconds > 0)) return;
    const double end = monotonicSeconds() + seconds;
    // The rest is worked out from a fixed end, so early returns, and the cap of an hour in wait(),
    // do not change the total. Keys typed meanwhile stay unread in the terminal's input queue.
    for (double left = seconds; left > 0; left = end - monotonicSeconds()) wait(left, Listen::NotKeys);
}

// Sleeps until the time is up, input comes or a signal arrives. A signal between checkSignals()
// and ppoll is not missed: its handler has put a byte in the wake-up pipe, so ppoll returns at
// once.
void TerminalPlatform::wait(double seconds, Listen listen) {
    checkSignals();
    const bool keys = listen == Listen::Keys && !tooSmall();
    // The keyboard is watched even when its keys must wait, to notice the terminal going away.
    std::array<pollfd, 2> fds = {pollfd{inFd_, static_cast<short>(keys ? POLLIN : 0), 0},
                                 pollfd{terminal::wakeFd(), POLLIN, 0}};
    seconds = std::clamp(seconds, 0.0, 3600.0);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(seconds);
    // 1.25 seconds becomes 1 s and 250000000 ns.
    timeout.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    const int ready = ppoll(fds.data(), count, &timeout, nullptr);
    if (ready < 0) {
        // An interrupted wait is no failure; the signal is dealt with by checkSignals() below.
        if (errno != EINTR) deviceGone();
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        deviceGone();
    } else if ((fds[0].revents & POLLIN) != 0) {
        readKeys();
    }
    checkSignals();
}

void TerminalPlatform::readKeys() {
    pollfd in{inFd_, POLLIN, 0};
    // A zero timeout makes this a mere look, so the read below does not block when nothing was
    // typed.
    if (poll(&in, 1, 0) <= 0) return;
    if ((in.revents & POLLIN) == 0) {
        if ((in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) deviceGone();
        return;
    }
    std::array<char, 1024> bytes{};
    const ssize_t n = read(inFd_, bytes.data(), bytes.size());
    // Zero bytes after POLLIN means end of file: the terminal is gone.
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) deviceGone();
    if (n > 0) keys_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(n)));
}

void TerminalPlatform::finishKey() {
    if (!keys_.incomplete()) return;
    // One deadline for the whole sequence; bytes that trickle in do not extend it.
    const double end = monotonicSeconds() + kEscapeDelay;
    while (keys_.incomplete()) {
        const double left = end - monotonicSeconds();
        if (left <= 0) break;
        pollfd in{inFd_, POLLIN, 0};
        // Rounded up, as 0.4 ms cut down to 0 would end the wait before its time.
        if (poll(&in, 1, static_cast<int>(std::ceil(left * 1000))) <= 0) break;
        readKeys();
    }
    keys_.flush();
}

void TerminalPlatform::checkSignals() {
    // Checked before the resize, so nothing is drawn on a lost terminal. As gone_ stays set, later
    // calls throw again.
    if (gone_ || terminal::hungUp()) deviceGone();
    if (terminal::takeResize()) resize();
}

void TerminalPlatform::deviceGone() {
    // Set before the throw, because the destructor reads it and then writes no last screen.
    gone_ = true;
    throw ProgramEnd{ProgramEnd::Reason::DeviceGone};
}

void TerminalPlatform::resize() {
    winsize size{};
    if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        // Curses does not see SIGWINCH, which takeSignals has taken, so it must be told the new
        // size.
        resizeterm(size.ws_row, size.ws_col);
    }
    getmaxyx(stdscr, lines_, columns_);
    // Nothing on the terminal can be relied on after a resize: cells and border count as not
    // shown, and clearok makes the next doupdate repaint the whole screen.
    shownValid_ = false;
    shownBorder_ = -1;
    clearok(curscr, TRUE);
    if (tooSmall()) {
        drawTooSmall();
    } else if (pixels_.active()) {
        pixels_.redraw(lines_, columns_, monotonicSeconds());
    } else {
        draw(true);
    }
}

void TerminalPlatform::draw(bool everything) {
    if (everything) shownValid_ = false;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const auto i = static_cast<std::size_t>((row - 1) * kColumns + column - 1);
            const Cell& cell = wanted_[i];
            // Both code and attribute must match for a cell to be skipped; a change of colour
            // alone is drawn too.
            if (shownValid_ && cell.code == shown_[i].code && cell.attribute == shown_[i].attribute) continue;
            drawCell(row, column, cell);
            shown_[i] = cell;
        }
    }
    shownValid_ = true;
    if (border_ != shownBorder_) drawBorder();
    placeCursor();
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalPlatform::drawCell(int row, int column, const Cell& cell) {
    const terminal::CellStyle style = terminal::styleOf(cell.attribute, depth_);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.reverse) attributes |= A_REVERSE;
    if (style.blink) attributes |= A_BLINK;
    const std::array<wchar_t, 2> text = {glyphs_[cell.code], L'\0'};
    cchar_t wide{};
    setcchar(&wide, text.data(), attributes, style.pair, nullptr);
    // The bottom-right cell of an exactly fitting terminal reports an error yet is drawn.
    mvwadd_wch(stdscr, row - 1, column - 1, &wide);
}

void TerminalPlatform::drawBorder() {
    shownBorder_ = border_;
    const std::array<wchar_t, 2> text = {L' ', L'\0'};
    cchar_t blank{};
    setcchar(&blank, text.data(), A_NORMAL, terminal::borderPairOf(border_, depth_), nullptr);
    for (int row = 0; row < lines_; ++row) {
        // Beside the picture the border starts at column 80, below it at 0. A 100 x 30 window gets
        // 20 blanks on each of the first 25 rows and 100 on the last 5; an 80 x 25 window gets
        // none.
        const int from = row < kRows ? kColumns : 0;
        if (from < columns_) mvwhline_set(stdscr, row, from, &blank, columns_ - from);
    }
}

void TerminalPlatform::drawTooSmall() {
    const std::string message = "Vinduet er for lille: mindst 80 × 25 tegn (nu " + std::to_string(columns_) +
                                " × " + std::to_string(lines_) + ")";
    const short pair = terminal::pairOf(7, 0, depth_);
    // The background must be set before werase, which fills the window with it.
    wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(pair)) | ' ');
    wattr_set(stdscr, A_NORMAL, pair, nullptr);
    werase(stdscr);
    // Wrapped at the window's edge, however narrow.
    const std::u32string text = decodeUtf8(message);
    // Counted in characters rather than bytes, so the two-byte × is not split. At 40 x 20 the 54
    // characters make rows of 40 and 14.
    const auto width = static_cast<std::size_t>(std::max(columns_, 1));
    for (std::size_t start = 0, row = 0; start < text.size() && row < static_cast<std::size_t>(lines_);
         start += width, ++row) {
        const std::string line = encodeUtf8(std::u32string_view(text).substr(start, width));
        mvwaddnstr(stdscr, static_cast<int>(row), 0, line.c_str(), -1);
    }
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalPlatform::placeCursor() {
    if (!cursorVisible_) {
        curs_set(0);
        return;
    }
    // Brings a position outside the grid to its edge, then counts from 0: row 0, column 81 becomes
    // 0, 79. Called before wnoutrefresh, which passes the position on to the terminal.
    wmove(stdscr, std::clamp(cursorRow_, 1, kRows) - 1, std::clamp(cursorColumn_, 1, kColumns) - 1);
    curs_set(1);
}

}  // namespace tovalind
