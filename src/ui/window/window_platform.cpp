/*
 * Shows the game's display in an SDL window and turns window events into a queue of keys.
 * `present` copies the display into members and `redraw` paints from those copies, so the picture
 * can be made again whenever the window changes or the blink turns. Events are handled only inside
 * `pump`, which `pollKey`, `waitForKeyOrTick` and `pause` run with different time limits, so the
 * window answers while one of them is at work. Keys join the back of the queue there, and
 * `pollKey` takes them from the front.
 */
#include "ui/window/window_platform.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "ui/colours.h"
#include "ui/cp865.h"
#include "ui/program_end.h"

namespace tovalind {
namespace {

// The old monitor blinked about twice a second.
constexpr double kBlinkHalfPeriod = 0.267;

// A steady clock, so that setting the system's time neither stretches a wait nor upsets the blink.
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<Platform> makeWindowPlatform() {
    std::string why;
    auto font = window::PsfFont::load(window::kDefaultFontPath, &why);
    if (!font) {
        throw std::runtime_error(std::string("the window needs the font of the Debian package ") +
                                 window::kFontPackage + " (" + window::kDefaultFontPath + "): " + why +
                                 "\nInstall it with: sudo apt-get install " + window::kFontPackage);
    }
    return std::make_unique<WindowPlatform>(std::move(*font));
}

WindowPlatform::WindowPlatform(window::PsfFont font) : font_(std::move(font)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    window_ = SDL_CreateWindow("Tovalind", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               window::kPictureWidth + 32, window::kPictureHeight + 32,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Each step runs only if the one before it worked, so a null `texture_` stands for a failure
    // in any of the three.
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     window::kPictureWidth, window::kPictureHeight);
    }
    if (texture_ == nullptr) {
        // The message is copied before release, whose SDL calls could replace it. Release is
        // called by hand because a constructor that throws never reaches its destructor.
        const std::string error = SDL_GetError();
        release();
        throw std::runtime_error("cannot open a window: " + error);
    }
    SDL_StartTextInput();
    redraw();
}

WindowPlatform::~WindowPlatform() {
    release();
}

// Takes things down in the reverse order of their making, and copes with a window that was only
// partly set up.
void WindowPlatform::release() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowPlatform::blinkPhase() const {
    // One whole blink lasts 0.534 s, lit in its first half: 0.6 s leaves 0.066 and is lit, 0.3 s
    // is dark.
    return std::fmod(monotonicSeconds(), 2.0 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
}

void WindowPlatform::present(const Display& display) {
    text_ = display.text;
    graphics_ = display.graphicsMode;
    if (graphics_) pixels_ = display.pixels;
    blinking_ = !graphics_ && window::anythingBlinks(text_);
    redraw();
}

void WindowPlatform::redraw() {
    // Remembers the phase that was drawn, so that pump can tell when the picture is out of date.
    shownBlink_ = blinkPhase();
    window::render(Display{text_, pixels_, graphics_}, font_, shownBlink_, picture_);
    SDL_UpdateTexture(texture_, nullptr, picture_.pixels.data(), window::kPictureWidth * 4);

    // The border colour fills what the picture, scaled by whole numbers, leaves of the window.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // An output of 1920 x 1080 gives min(3, 2) = 2, so the picture is 1280 x 800 at (320, 140).
    // Below 640 x 400 the scale stays 1 and the offsets turn negative, which crops the picture
    // evenly on both sides.
    const int scale = std::max(1, std::min(width / window::kPictureWidth, height / window::kPictureHeight));
    const SDL_Rect target{(width - window::kPictureWidth * scale) / 2,
                          (height - window::kPictureHeight * scale) / 2, window::kPictureWidth * scale,
                          window::kPictureHeight * scale};
    const std::uint32_t border = graphics_ ? pixelColours(pixels_)[0] : kCardColours[text_.border() & 15];
    SDL_SetRenderDrawColor(renderer_, (border >> 16) & 0xFF, (border >> 8) & 0xFF, border & 0xFF, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void WindowPlatform::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Takes only the keys that are not read as text. Letters and space are left to SDL_TEXTINPUT;
// queueing them here as well would enter them twice.
void WindowPlatform::handleKeyDown(const void* raw) {
    const auto& key = static_cast<const SDL_Event*>(raw)->key;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    switch (key.keysym.sym) {
        case SDLK_F11:
            toggleFullscreen();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (alt) {
                toggleFullscreen();
            } else {
                keys_.push_back(kEnter);
            }
            break;
        case SDLK_BACKSPACE:
            keys_.push_back(kBackspace);
            break;
        case SDLK_ESCAPE:
            keys_.push_back(kEscape);
            break;
        default:
            break;
    }
}

// The time limit is tested at the end of the loop, so even a call with zero seconds handles the
// events already waiting.
void WindowPlatform::pump(double seconds, bool stopOnKey) {
    const double until = monotonicSeconds() + seconds;
    for (;;) {
        // Wake for the blink when something on the screen blinks.
        double wait = until - monotonicSeconds();
        // Waking every quarter of a blink, about 0.13 s, means a change of phase is drawn soon
        // after it falls due.
        if (blinking_) wait = std::min(wait, kBlinkHalfPeriod / 2.0);
        SDL_Event event;
        // Rounded up, so a remainder of 0.4 ms waits 1 ms instead of spinning on a timeout of
        // zero.
        const int timeout = static_cast<int>(std::ceil(std::max(0.0, wait) * 1000.0));
        if (SDL_WaitEventTimeout(&event, timeout) != 0) {
            do {
                switch (event.type) {
                    case SDL_QUIT:
                        // Closing the window leaves by exception, through whichever of the waiting
                        // calls is running.
                        throw ProgramEnd{ProgramEnd::Reason::Finished};
                    case SDL_KEYDOWN:
                        handleKeyDown(&event);
                        break;
                    case SDL_TEXTINPUT:
                        // Space and the letters, æøå included, come as text.
                        for (char32_t ch : decodeUtf8(event.text.text)) keys_.push_back(ch);
                        break;
                    case SDL_WINDOWEVENT:
                        redraw();
                        break;
                    default:
                        break;
                }
            } while (SDL_PollEvent(&event) != 0);
        }
        if (blinking_ && blinkPhase() != shownBlink_) redraw();
        if ((stopOnKey && !keys_.empty()) || monotonicSeconds() >= until) return;
    }
}

std::optional<Key> WindowPlatform::pollKey() {
    if (keys_.empty()) pump(0.0, true);
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void WindowPlatform::waitForKeyOrTick() {
    const auto now = localNow();
    // Both arguments come from one reading of the clock, so the tick and the time left until the
    // next cannot disagree.
    pump(secondsUntilTick(now.secondsOfDay, ticksOfSeconds(now.secondsOfDay)), true);
}

std::int64_t WindowPlatform::ticksSinceMidnight() {
    return clock_.ticks(localNow());
}

Date WindowPlatform::today() {
    return localNow().date;
}

void WindowPlatform::tone(double hertz, double ticks) {
    tones_.tone(hertz, ticks);
}

void WindowPlatform::beep() {
    tones_.beep();
}

void WindowPlatform::pause(double seconds) {
    // Keys typed meanwhile stay in the buffer; the window keeps answering.
    pump(seconds, false);
}

}  // namespace tovalind
