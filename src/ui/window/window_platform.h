// The window front end: the old colour monitor in an SDL window, with real tones.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "ui/audio/tone_player.h"
#include "ui/platform.h"
#include "ui/real_clock.h"
#include "ui/window/psf_font.h"
#include "ui/window/render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tovalind {

// Opens the window; throws std::runtime_error with a message for the player when it cannot
// (no display, or the font package missing).
std::unique_ptr<Platform> makeWindowPlatform();

class WindowPlatform final : public Platform {
public:
    explicit WindowPlatform(window::PsfFont font);
    ~WindowPlatform() override;
    WindowPlatform(const WindowPlatform&) = delete;
    WindowPlatform& operator=(const WindowPlatform&) = delete;

    void present(const Display& display) override;
    std::optional<Key> pollKey() override;
    void waitForKeyOrTick() override;
    std::int64_t ticksSinceMidnight() override;
    Date today() override;
    void tone(double hertz, double ticks) override;
    void beep() override;
    void pause(double seconds) override;

    // The picture as the window shows it now, for tests and screenshots.
    const window::Picture& picture() const { return picture_; }

private:
    // Handles the window's events for the given seconds, or until a key comes when `stopOnKey`.
    void pump(double seconds, bool stopOnKey);
    void release();
    void handleKeyDown(const void* event);
    void toggleFullscreen();
    void redraw();
    bool blinkPhase() const;

    window::PsfFont font_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Screen text_;
    FrameBuffer pixels_;
    bool graphics_ = false;
    window::Picture picture_;
    bool shownBlink_ = true;
    bool blinking_ = false;
    std::deque<Key> keys_;
    TickClock clock_;
    audio::TonePlayer tones_;
};

}  // namespace tovalind
