/*
 * Plays square waves by queueing samples to an SDL device, and holds the caller until they have
 * sounded. The device is opened on the first call of tone() or available() and tried only once;
 * device_ keeps the outcome, 0 meaning no sound. Without a device a tone becomes a sleep of the
 * same length, so the game keeps its pace.
 */
#include "ui/audio/tone_player.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace tovalind::audio {
namespace {

constexpr double kTicksPerSecond = 18.2;
// The peak of the wave, under a fifth of the 16-bit range.
constexpr std::int16_t kLevel = 6000;

void sleepSeconds(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

TonePlayer::~TonePlayer() {
    if (device_ != 0) {
        // The device goes before the subsystem it belongs to. A failed open has already quit the
        // subsystem, hence the test.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Sound libraries complain on standard error when there is no sound card; in a terminal that
// would write over the game's screen.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            // Standard error now holds its own reference to /dev/null, so the first one can be
            // closed.
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

bool TonePlayer::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The callback stays null, which SDL_QueueAudio requires.
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool TonePlayer::available() {
    return open();
}

void TonePlayer::tone(double hertz, double ticks) {
    const double seconds = ticks / kTicksPerSecond;
    if (!open() || hertz <= 0.0) {
        sleepSeconds(seconds);
        return;
    }
    const auto count = static_cast<std::size_t>(std::llround(seconds * rate_));
    std::vector<std::int16_t> samples(count);
    const double step = hertz / rate_;
    // At 800 Hz and 44100 samples a second the step is about 0.018, so a wave takes some 55
    // samples, half of them high. phase_ outlives the call, so the next tone continues the wave
    // where this one stopped.
    for (std::int16_t& s : samples) {
        s = phase_ < 0.5 ? kLevel : static_cast<std::int16_t>(-kLevel);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    // Sound is synchronous: the game goes on when the tone has been heard.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + 0.5);
    // The deadline, half a second past the tone's length, ends the wait if the device stops taking
    // samples.
    while (SDL_GetQueuedAudioSize(device_) > 0 && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.002);
    }
}

}  // namespace tovalind::audio
