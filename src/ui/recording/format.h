// Recordings: everything a game took from outside (keys and clock readings) and what it gave back
// (screens by their hash, tones, pauses), one call a line, in the order the game made them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/platform.h"
#include "ui/program_end.h"

namespace tovalind::recording {

constexpr std::string_view kMagic = "tovalind-recording";
constexpr int kVersion = 1;

// The platform's calls, as a recording names them.
enum class Call { Key, Wait, Clock, Date, Show, Tone, Beep, Pause };

std::string_view callName(Call call);
// What the game did, in words ("asks for a key"), for the reports of a replay that went its own way.
std::string describe(Call call);

// One line of a recording.
struct Line {
    enum class Kind { Call, Stamp, End, SavedGame };
    Kind kind = Kind::Call;
    int number = 0;  // line number in the file, from 1
    Call call = Call::Key;
    std::optional<Key> key;  // Key
    std::int64_t ticks = 0;  // Clock, and the stamp's ticks since the recording began
    Date date;               // Date
    std::uint64_t hash = 0;  // Show
    double hertz = 0.0;      // Tone
    double duration = 0.0;   // Tone ticks, Pause seconds
    ProgramEnd::Reason reason = ProgramEnd::Reason::Finished;  // End
    std::optional<Call> endedAt;  // End: the call the front end ended the game in
    std::string text;             // the line as written, for reports
    std::string bytes;            // SavedGame: its part of the file
};

struct FormatError : std::runtime_error {
    FormatError(int line, const std::string& what) : std::runtime_error(what), lineNumber(line) {}
    int lineNumber;
};

// Reads a recording's lines one at a time from its whole text.
class Reader {
public:
    // Checks the first line; throws FormatError for a file that is not a recording we can play.
    explicit Reader(std::string text);

    // The next line that is not blank or a comment; none at the end of the text. Throws
    // FormatError for a malformed line.
    std::optional<Line> next();
    int lineNumber() const { return lineNumber_; }

    // Reads the whole recording once, so a malformed one is refused before anything plays.
    static void validate(const std::string& text);

private:
    std::string text_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
    bool ended_ = false;
    bool called_ = false;
};

// The lines as the recorder writes them.
std::string keyLine(std::optional<Key> key);
std::string clockLine(std::int64_t ticks);
std::string dateLine(const Date& date);
std::string showLine(std::uint64_t hash);
std::string toneLine(double hertz, double ticks);
std::string pauseLine(double seconds);
std::string stampLine(std::int64_t ticks);
std::string endLine(ProgramEnd::Reason reason, std::optional<Call> at);
std::string reasonName(ProgramEnd::Reason reason);
// The saved game that lay beside the recorded game, as the lines that carry it.
std::string savedGameLines(std::string_view bytes);

// What a display shows, in 64 bits: every cell and its colours, the border, the cursor, and the
// pixel screen while graphics mode is on.
std::uint64_t displayHash(const Display& display);

// The same, worked out again only when the display has changed since the last time: a game in
// graphics mode shows its unchanged pixel screen at every look for a key.
class DisplayHasher {
public:
    std::uint64_t operator()(const Display& display);

private:
    struct TextSeen {
        const Screen* screen = nullptr;
        std::uint64_t version = 0;
        int border = 0, cursorRow = 0, cursorColumn = 0;
        bool cursorVisible = false;
        bool operator==(const TextSeen&) const = default;
    };
    struct PixelsSeen {
        const FrameBuffer* pixels = nullptr;
        std::uint64_t version = 0;
        int background = 0, palette = 0;
        bool operator==(const PixelsSeen&) const = default;
    };
    std::optional<TextSeen> text_;
    std::optional<PixelsSeen> pixels_;
    std::uint64_t textHash_ = 0;
    std::uint64_t pixelHash_ = 0;
};

}  // namespace tovalind::recording
