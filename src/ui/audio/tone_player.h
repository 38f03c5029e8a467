// Square-wave tones through the sound card, as the old speaker made them.
#pragma once

#include <cstdint>

namespace tovalind::audio {

class TonePlayer {
public:
    TonePlayer() = default;
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // A square wave of the frequency for the ticks (18.2 a second); returns once it has sounded.
    // The device is opened at the first tone, so a game without sound never opens one. Without a
    // device the time passes silently.
    void tone(double hertz, double ticks);
    // The machine's standard beep: 800 Hz for a quarter of a second.
    void beep() { tone(800.0, 0.25 * 18.2); }
    bool available();

private:
    bool open();

    std::uint32_t device_ = 0;
    bool tried_ = false;
    int rate_ = 44100;
    double phase_ = 0.0;
};

}  // namespace tovalind::audio
