// Records a game as it is played on any front end: wraps the real platform and writes down every
// call the game makes of it, with what came back.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "ui/platform.h"
#include "ui/program_end.h"
#include "ui/recording/format.h"

namespace tovalind::recording {

class RecordingPlatform : public Platform {
public:
    // `frontEnd` names the front end in the recording's header, for whoever reads it.
    RecordingPlatform(Platform& inner, std::ostream& out, std::string_view frontEnd);

    void present(const Display& display) override;
    std::optional<Key> pollKey() override;
    void waitForKeyOrTick() override;
    std::int64_t ticksSinceMidnight() override;
    Date today() override;
    void tone(double hertz, double ticks) override;
    void beep() override;
    void pause(double seconds) override;

    // Puts the saved game that lies beside the game into the recording, for a replay to continue
    // it; only before the game has made its first call.
    void noteSavedGame(std::string_view bytes);

    // Writes how the game ended; from then on calls pass through unrecorded.
    void finish(const ProgramEnd& end);
    bool finished() const { return ended_; }

private:
    // Runs the inner call; when the front end ends the game there, the recording says so.
    template <class F>
    auto forward(Call call, F&& f) -> decltype(f());
    void write(const std::string& line);
    void stamp();
    void flushNowAndThen();

    Platform& inner_;
    std::ostream& out_;
    DisplayHasher hasher_;
    bool ended_ = false;
    bool stamped_ = false;
    std::int64_t startTick_ = 0;
    std::int64_t lastTick_ = 0;
    std::int64_t days_ = 0;
    std::int64_t lastStamp_ = -1;
    std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace tovalind::recording
