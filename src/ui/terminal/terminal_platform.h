// The terminal front end: the game's screen, keyboard and clock on any modern terminal.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/audio/tone_player.h"
#include "ui/platform.h"
#include "ui/real_clock.h"
#include "ui/terminal/colours.h"
#include "ui/terminal/key_decoder.h"
#include "ui/terminal/pixel_presenter.h"

namespace tovalind {

// Takes over the terminal on standard input and output; throws std::runtime_error when there is
// none. The terminal is given back by the destructor, or by the signal handlers if the program dies.
std::unique_ptr<Platform> makeTerminalPlatform();

class TerminalPlatform final : public Platform {
public:
    TerminalPlatform();
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void present(const Display& display) override;
    std::optional<Key> pollKey() override;
    void waitForKeyOrTick() override;
    std::int64_t ticksSinceMidnight() override;
    Date today() override;
    void tone(double hertz, double ticks) override;
    void beep() override;
    void pause(double seconds) override;

private:
    enum class Listen { Keys, NotKeys };

    // Waits at most the given seconds for a key's bytes, a resize or a hang-up, and deals with them.
    void wait(double seconds, Listen listen);
    void sleepFor(double seconds);
    void readKeys();
    void finishKey();
    void checkSignals();
    [[noreturn]] void deviceGone();
    std::string lastScreenText() const;

    // Keeps what the game shows, to draw the changes and to redraw it all after a resize.
    void takeText(const Screen& text);
    void resize();
    bool tooSmall() const { return lines_ < kRows || columns_ < kColumns; }
    void draw(bool everything);
    void drawCell(int row, int column, const Cell& cell);
    void drawBorder();
    void drawTooSmall();
    void placeCursor();
    // Asks the terminal, once, whether it shows sixel graphics and how big its cells are.
    void probePixels();
    void presentPixels(const Display& display);

    int inFd_;
    int outFd_;
    void* screen_ = nullptr;  // the curses SCREEN
    terminal::ColourDepth depth_ = terminal::ColourDepth::Mono;
    bool unicode_ = true;
    std::array<wchar_t, 256> glyphs_{};  // each cell code as the terminal can show it
    int lines_ = 0;
    int columns_ = 0;

    // What the game last presented, and what the terminal shows of it.
    std::array<Cell, kRows * kColumns> wanted_{};
    std::array<Cell, kRows * kColumns> shown_{};
    bool shownValid_ = false;
    int border_ = 0;
    int shownBorder_ = -1;
    bool cursorVisible_ = false;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;

    terminal::PixelPresenter pixels_;
    bool pixelsProbed_ = false;

    terminal::KeyDecoder keys_;
    TickClock clock_;
    audio::TonePlayer tones_;
    bool gone_ = false;
};

}  // namespace tovalind
