/*
 * Translates between a recording's text and its lines, and boils a display down to the number a
 * show line carries. Reader checks the header in its constructor, then next() hands out one parsed
 * Line at a time and throws FormatError with the line number on anything malformed. The
 * line-writing functions produce the spellings the parsers accept, so the two sides have to change
 * together. The hashing at the end has a plain form, displayHash, and a caching form,
 * DisplayHasher, which must agree on every display.
 */
#include "ui/recording/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tovalind::recording {
namespace {

// The order must match enum Call: callOf turns an index here into a Call, and callName turns a
// Call into an index.
constexpr std::array<std::string_view, 8> kCallNames = {"key",  "wait", "clock", "date",
                                                        "show", "tone", "beep",  "pause"};

std::optional<Call> callOf(std::string_view word) {
    for (std::size_t i = 0; i < kCallNames.size(); ++i) {
        if (kCallNames[i] == word) return static_cast<Call>(i);
    }
    return std::nullopt;
}

// Succeeds only when the number takes up the whole text, so "12x", " 12" and "+12" all fail. A
// failure can still have changed out: "12x" leaves 12 there.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Exactly 16 digits, leading zeros included, which is how showLine pads the hash.
bool parseHex(std::string_view text, std::uint64_t& out) {
    if (text.size() != 16) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, 16);
    return ec == std::errc() && ptr == end;
}

// Appends one byte to out for each pair of digits, so "4a4b" adds two. On a bad pair the bytes
// before it have already been added.
bool parseHexBytes(std::string_view text, std::string& out) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned byte = 0;
        const char* end = text.data() + i + 2;
        auto [ptr, ec] = std::from_chars(text.data() + i, end, byte, 16);
        // The ptr check catches a pair such as "4g", where from_chars stops content after one
        // digit.
        if (ec != std::errc() || ptr != end) return false;
        out.push_back(static_cast<char>(byte));
    }
    return true;
}

bool parseReal(std::string_view text, double& out) {
    // from_chars also reads "inf" and "nan", which are no use as a frequency or a length of time.
    return parseWhole(text, out) && std::isfinite(out);
}

bool parseDate(std::string_view text, Date& date) {
    // The two dashes must stand at their fixed places, so a month or day below ten needs its
    // leading zero.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!parseWhole(text.substr(0, 4), date.year) || !parseWhole(text.substr(5, 2), date.month) ||
        !parseWhole(text.substr(8, 2), date.day)) {
        return false;
    }
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

std::optional<ProgramEnd::Reason> reasonOf(std::string_view word) {
    if (word == "finished") return ProgramEnd::Reason::Finished;
    if (word == "error") return ProgramEnd::Reason::Error;
    if (word == "gone") return ProgramEnd::Reason::DeviceGone;
    return std::nullopt;
}

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// double: 0.1 becomes "0.1". A replay compares these values exactly and relies on that. The
// longest such text has 24 characters, so the buffer holds any value.
std::string real(double value) {
    std::array<char, 32> text{};
    auto [ptr, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), ptr);
}

// Splits off the first word; the rest keeps what follows the single blank.
std::string_view firstWord(std::string_view& line) {
    // With no blank, find gives npos and substr takes the whole line as the word. A second blank
    // in a row stays at the front of the rest, where the number parsers refuse it.
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    return word;
}

// Fills in just those fields of line that belong to the call; the others keep their defaults. Any
// misfit throws through fail with the line number.
void parseCall(Call call, std::string_view rest, Line& line) {
    auto fail = [&](const std::string& why) {
        throw FormatError(line.number, "line " + std::to_string(line.number) + ": " + why);
    };
    const bool bare = call == Call::Wait || call == Call::Beep;
    if (bare && !rest.empty()) fail(std::string(callName(call)) + " takes nothing after it");
    switch (call) {
        case Call::Key: {
            // A dash means that no key was waiting, so line.key stays empty.
            if (rest == "-") break;
            std::uint32_t code = 0;
            // The upper limit is the highest Unicode code point. Zero is refused because the
            // absence of a key has its own spelling.
            if (!parseWhole(rest, code) || code == 0 || code > 0x10FFFF) fail("expected key N or key -");
            line.key = static_cast<Key>(code);
            break;
        }
        case Call::Clock:
            if (!parseWhole(rest, line.ticks) || line.ticks < 0 || line.ticks >= kTicksPerDay)
                fail("expected clock TICKS, 0 to 1572479");
            break;
        case Call::Date:
            if (!parseDate(rest, line.date)) fail("expected date YYYY-MM-DD");
            break;
        case Call::Show:
            if (!parseHex(rest, line.hash)) fail("expected show and 16 hexadecimal digits");
            break;
        case Call::Tone: {
            // firstWord cuts the pitch off rest, which leaves the duration. In "tone 440" the rest
            // is empty and in "tone 440 2 3" it is "2 3"; parseReal refuses both.
            const std::string_view hertz = firstWord(rest);
            if (!parseReal(hertz, line.hertz) || !parseReal(rest, line.duration))
                fail("expected tone HERTZ TICKS");
            break;
        }
        case Call::Pause:
            if (!parseReal(rest, line.duration)) fail("expected pause SECONDS");
            break;
        case Call::Wait:
        case Call::Beep:
            break;
    }
}

}  // namespace

std::string_view callName(Call call) {
    return kCallNames[static_cast<std::size_t>(call)];
}

std::string describe(Call call) {
    switch (call) {
        case Call::Key:
            return "asks for a key";
        case Call::Wait:
            return "waits for a key or the next tick";
        case Call::Clock:
            return "asks for the time of day";
        case Call::Date:
            return "asks for the date";
        case Call::Show:
            return "shows a screen";
        case Call::Tone:
            return "sounds a tone";
        case Call::Beep:
            return "beeps";
        case Call::Pause:
            return "pauses";
    }
    return "?";
}

Reader::Reader(std::string text) : text_(std::move(text)) {
    // The first line names the format and its version; nothing may come before it.
    const std::size_t nl = text_.find('\n');
    std::string_view first = std::string_view(text_).substr(0, nl);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    // Without a newline the header is the whole text, and next() finds nothing more.
    pos_ = nl == std::string::npos ? text_.size() : nl + 1;
    lineNumber_ = 1;
    std::string_view rest = first;
    const std::string_view magic = firstWord(rest);
    int version = 0;
    // Magic and number are tested before the version is compared, so a foreign file is reported as
    // no recording and not as one of a wrong version.
    if (magic != kMagic || !parseWhole(rest, version)) {
        throw FormatError(1, "line 1: not a tovalind recording (expected \"" + std::string(kMagic) + " " +
                                 std::to_string(kVersion) + "\")");
    }
    if (version != kVersion) {
        throw FormatError(1, "line 1: a recording of version " + std::to_string(version) +
                                 "; this tovalind plays version " + std::to_string(kVersion));
    }
}

// Parses up to the next line that carries something, and returns none once the text is used up.
// The first word picks the kind; any word that is not a stamp, an end or a saved game must be a
// call's name.
std::optional<Line> Reader::next() {
    while (pos_ < text_.size()) {
        const std::size_t nl = text_.find('\n', pos_);
        const std::size_t end = nl == std::string::npos ? text_.size() : nl;
        std::string_view text = std::string_view(text_).substr(pos_, end - pos_);
        pos_ = nl == std::string::npos ? text_.size() : nl + 1;
        // Skipped lines count too, so the numbers in messages match what a text editor shows.
        ++lineNumber_;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty() || text.front() == '#') continue;

        // Tested after blank lines and comments have been skipped, which is why those may still
        // follow the end line.
        if (ended_) {
            throw FormatError(lineNumber_, "line " + std::to_string(lineNumber_) +
                                               ": nothing may follow the end line but comments");
        }
        Line line;
        line.number = lineNumber_;
        // A copy, so that the Line stays usable after the reader and its text are gone.
        line.text = std::string(text);
        auto fail = [&](const std::string& why) {
            throw FormatError(line.number, "line " + std::to_string(line.number) + ": " + why);
        };
        std::string_view rest = text;
        const std::string_view word = firstWord(rest);
        if (word == "@") {
            line.kind = Line::Kind::Stamp;
            if (!parseWhole(rest, line.ticks) || line.ticks < 0) fail("expected @ TICKS");
        } else if (word == "end") {
            line.kind = Line::Kind::End;
            ended_ = true;
            const auto reason = reasonOf(firstWord(rest));
            if (!reason) fail("expected end finished, end error or end gone");
            line.reason = *reason;
            if (!rest.empty()) {
                const std::string_view at = firstWord(rest);
                // For "end gone at key", reasonOf has taken "gone", at holds "at" and rest is
                // "key". An end line without a call leaves endedAt empty, which tells a game that
                // ended by itself from one ended inside a call.
                line.endedAt = callOf(rest);
                if (at != "at" || !line.endedAt) fail("expected end REASON at CALL");
            }
        } else if (word == "saved-game") {
            line.kind = Line::Kind::SavedGame;
            // called_ is set by call lines alone, so a stamp does not close the door on saved-game
            // lines.
            if (called_) fail("saved-game lines come before the first call");
            if (!parseHexBytes(rest, line.bytes)) fail("expected saved-game and pairs of hexadecimal digits");
        } else if (const auto call = callOf(word)) {
            line.call = *call;
            called_ = true;
            parseCall(*call, rest, line);
        } else {
            fail("unknown line '" + std::string(word) + "'");
        }
        return line;
    }
    return std::nullopt;
}

// Parses every line and drops the results; the first malformed one throws out of here. A recording
// that merely lacks its end line passes, and the replay reports that when it gets there.
void Reader::validate(const std::string& text) {
    Reader reader(text);
    while (reader.next()) {
    }
}

std::string keyLine(std::optional<Key> key) {
    return key ? "key " + std::to_string(static_cast<std::uint32_t>(*key)) : "key -";
}

std::string clockLine(std::int64_t ticks) {
    return "clock " + std::to_string(ticks);
}

std::string dateLine(const Date& date) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "date %04d-%02d-%02d", date.year, date.month, date.day);
    return text.data();
}

std::string showLine(std::uint64_t hash) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "show %016llx", static_cast<unsigned long long>(hash));
    return text.data();
}

std::string toneLine(double hertz, double ticks) {
    return "tone " + real(hertz) + " " + real(ticks);
}

std::string pauseLine(double seconds) {
    return "pause " + real(seconds);
}

std::string stampLine(std::int64_t ticks) {
    return "@ " + std::to_string(ticks);
}

std::string reasonName(ProgramEnd::Reason reason) {
    switch (reason) {
        case ProgramEnd::Reason::Finished:
            return "finished";
        case ProgramEnd::Reason::Error:
            return "error";
        case ProgramEnd::Reason::DeviceGone:
            return "gone";
    }
    return "?";
}

// Gives "end gone at key" for a device lost in a key call, and "end finished" when at is empty.
std::string endLine(ProgramEnd::Reason reason, std::optional<Call> at) {
    std::string line = "end " + reasonName(reason);
    if (at) line += " at " + std::string(callName(*at));
    return line;
}

// Writes 64 bytes a line, so 100 bytes make one line of 128 digits and one of 72. Each line
// already ends in a newline, unlike those of the other writers, and empty input gives no line at
// all.
std::string savedGameLines(std::string_view bytes) {
    constexpr std::size_t kBytesALine = 64;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); i += kBytesALine) {
        lines += "saved-game ";
        for (const char c : bytes.substr(i, kBytesALine)) {
            // Where char is signed, a byte from 0x80 up would be negative and index outside
            // kDigits. As unsigned, 0xE9 gives 'e' and '9'.
            const auto byte = static_cast<unsigned char>(c);
            lines += kDigits[byte >> 4];
            lines += kDigits[byte & 15];
        }
        lines += '\n';
    }
    return lines;
}

namespace {

// Four lanes of multiply and xor-shift, eight bytes a step: fast over the 64 000 pixels.
std::uint64_t hashBytes(const std::uint8_t* data, std::size_t size, std::uint64_t seed) {
    std::uint64_t lane[4] = {seed, seed ^ 0x9E3779B97F4A7C15ull, seed ^ 0xC2B2AE3D27D4EB4Full,
                             seed ^ 0x165667B19E3779F9ull};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word = 0;
            // memcpy reads the eight bytes at any alignment, which a cast pointer would not allow.
            std::memcpy(&word, data + i + 8 * static_cast<std::size_t>(k), 8);
            lane[k] = (lane[k] ^ word) * 0x9E3779B97F4A7C15ull;
            lane[k] ^= lane[k] >> 29;
        }
    }
    // The different multipliers keep equal lanes from cancelling out and make the order of the
    // lanes count.
    std::uint64_t h = lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7);
    // The last bytes, fewer than 32, go in one at a time, and then the size itself.
    for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    h ^= size;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

std::uint64_t textHash(const Screen& text) {
    // The cells lie one after the other, a code and an attribute byte each.
    static_assert(sizeof(Cell) == 2);
    const auto* cells = reinterpret_cast<const std::uint8_t*>(&text.cell(1, 1));
    std::uint64_t h = hashBytes(cells, sizeof(Cell) * kRows * kColumns, 0x7465787473637265ull);
    // The border and the cursor are not in the cells, so they are mixed in after them, in a fixed
    // order.
    for (const int value :
         {text.border(), text.cursorRow(), text.cursorColumn(), text.cursorVisible() ? 1 : 0})
        h = (h ^ static_cast<std::uint64_t>(value)) * 0x100000001b3ull;
    return h;
}

std::uint64_t pixelHash(const FrameBuffer& pixels) {
    std::uint64_t h =
        hashBytes(pixels.data(), static_cast<std::size_t>(kPixelWidth) * kPixelHeight, 0x706978656c73ull);
    for (const int value : {pixels.background, pixels.palette})
        h = (h ^ static_cast<std::uint64_t>(value)) * 0x100000001b3ull;
    return h;
}

// In text mode the text hash stands alone. The added 1 makes even a pixel hash of zero change the
// result.
std::uint64_t combine(std::uint64_t text, std::optional<std::uint64_t> pixels) {
    return pixels ? text ^ (*pixels * 0x9E3779B97F4A7C15ull + 1) : text;
}

}  // namespace

// The pixels count only in graphics mode, so what is left in the buffer behind a text screen makes
// no difference.
std::uint64_t displayHash(const Display& display) {
    return combine(textHash(display.text), display.graphicsMode
                                               ? std::optional<std::uint64_t>(pixelHash(display.pixels))
                                               : std::nullopt);
}

std::uint64_t DisplayHasher::operator()(const Display& display) {
    const Screen& t = display.text;
    // The version stands for the cells, so this relies on it changing whenever they do. The
    // address tells apart two screens that happen to have the same version.
    const TextSeen text{&t, t.version(), t.border(), t.cursorRow(), t.cursorColumn(), t.cursorVisible()};
    if (text_ != text) {
        text_ = text;
        textHash_ = textHash(t);
    }
    // Leaves the pixel hash as it was, so going back to an unchanged graphics screen costs no new
    // hashing.
    if (!display.graphicsMode) return combine(textHash_, std::nullopt);
    const FrameBuffer& p = display.pixels;
    const PixelsSeen pixels{&p, p.version(), p.background, p.palette};
    if (pixels_ != pixels) {
        pixels_ = pixels;
        pixelHash_ = pixelHash(p);
    }
    return combine(textHash_, pixelHash_);
}

}  // namespace tovalind::recording
