// The front end without a device: keys from a session script, a virtual clock, screens to a file.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "ui/headless/script.h"
#include "ui/platform.h"
#include "ui/screen.h"

namespace tovalind {

struct ToneEvent {
    double hertz;
    double ticks;
};

class HeadlessPlatform : public Platform {
public:
    // Screens written by "screen" lines and at the end go to `screens` when it is given.
    explicit HeadlessPlatform(Script script, std::ostream* screens = nullptr);

    void present(const Display& display) override;
    std::optional<Key> pollKey() override;
    void waitForKeyOrTick() override;
    std::int64_t ticksSinceMidnight() override;
    Date today() override;
    void tone(double hertz, double ticks) override;
    void beep() override;
    void pause(double seconds) override;

    // What a person at the machine would have seen and heard.
    const std::vector<Screen>& presented() const { return presented_; }
    const Screen& lastScreen() const { return last_; }
    const std::vector<ToneEvent>& tones() const { return tones_; }
    int beeps() const { return beeps_; }
    const std::vector<double>& pauses() const { return pauses_; }
    // Keeping every presented screen costs memory in long games.
    void keepScreens(bool keep) { keepScreens_ = keep; }
    // Writes every pixel screen presented from now on as DIRECTORY/frame-00001.png and onwards.
    void writePngs(std::string directory) { pngDirectory_ = std::move(directory); }
    int pngsWritten() const { return pngCount_; }
    // Writes the last presented screen as 25 lines and "----".
    void writeScreen();
    // A game that ended by itself writes its last screen, once.
    void finish();
    double secondsSinceStart() const;
    bool scriptDone() const { return next_ >= script_.events.size() && buffer_.empty(); }

    static std::string screenText(const Screen& screen);

private:
    void advanceTo(std::int64_t micros);
    std::int64_t tick() const;

    Script script_;
    std::ostream* out_;
    std::size_t next_ = 0;
    std::deque<Key> buffer_;
    std::int64_t micros_;  // since midnight of the start date
    std::int64_t startMicros_;
    std::int64_t nextKeyAt_;
    Screen last_;
    std::vector<Screen> presented_;
    bool keepScreens_ = true;
    std::vector<ToneEvent> tones_;
    std::vector<double> pauses_;
    int beeps_ = 0;
    bool finalWritten_ = false;
    std::string pngDirectory_;
    int pngCount_ = 0;
};

}  // namespace tovalind
