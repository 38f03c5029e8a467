// The real binary in a real X window under Xvfb, typed at with xdotool and photographed with xwd.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/colours.h"
#include "ui/cp865.h"
#include "ui/window/psf_font.h"

namespace tovalind {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The shell's "command -v" exits with 0 only if it finds the program.
bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Appends by byte count, so the zero bytes in a window dump survive. A failed popen gives an empty
// string, just like a command that printed nothing, and the exit status is dropped.
std::string output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Returns at once in the parent, which then has to kill or await the child. Failures inside the
// child show only as exit status 126 (directory) or 127 (program).
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        // The child inherits this process's environment, where a driver set for other tests would
        // keep the game off the X display.
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // execvp finds the end of the arguments by this null pointer. The other pointers borrow
        // from argv, which outlives the call.
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit rather than exit, so the child doesn't flush stdio buffers copied from the test or
        // run its exit handlers.
        _exit(127);
    }
    return pid;
}

// An X window dump (xwd) of 24-bit colour, read back as 0xRRGGBB pixels.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Pixels lie row by row from the top; x and y must be inside the picture, as nothing is
    // checked here.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::uint32_t be32(const std::string& b, std::size_t at) {
    // Most significant byte first. The step through unsigned char matters where char is signed:
    // 0xFF would otherwise widen to 0xFFFFFFFF and overwrite the other bytes with ones.
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::optional<Shot> readXwd(const std::string& b) {
    // The header fields are 4-byte words and the last one read ends at byte 80, so this covers
    // them all. It also turns the empty output of a failed xwd into nullopt.
    if (b.size() < 100) return std::nullopt;
    const std::uint32_t headerSize = be32(b, 0);
    const std::uint32_t bitsPerPixel = be32(b, 44);
    const std::uint32_t bytesPerLine = be32(b, 48);
    const std::uint32_t byteOrder = be32(b, 28);
    const std::uint32_t colours = be32(b, 76);
    Shot shot;
    shot.width = static_cast<int>(be32(b, 16));
    shot.height = static_cast<int>(be32(b, 20));
    // The pixels follow the header and a colour table of 12 bytes an entry; 256 entries would move
    // them 3072 bytes on.
    const std::size_t data = headerSize + colours * 12;
    if (bitsPerPixel != 32 || data + bytesPerLine * static_cast<std::size_t>(shot.height) > b.size()) {
        return std::nullopt;
    }
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // Rows are stepped by bytesPerLine, not width * 4, because a row may end in padding.
            const std::size_t at =
                data + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4;
            std::uint32_t v = be32(b, at);
            // Byte order 0 means least significant first, but be32 read the word the other way.
            // Bytes 33 22 11 00 come out as 0x33221100 and are swapped to 0x00112233.
            if (byteOrder == 0) v = __builtin_bswap32(v);
            shot.pixels.push_back(v & 0xFFFFFF);
        }
    }
    return shot;
}

class XvfbWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp here and the test body doesn't run. TearDown still does, and finds
        // both process numbers at -1 and dir empty.
        if (!have("Xvfb") || !have("xdotool") || !have("xwd")) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
        char pattern[] = "/tmp/tovalind-x-XXXXXX";
        dir = mkdtemp(pattern);
        // Xvfb picks a free display itself and tells its number through the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb = spawn(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            "", dir);
        // Xvfb holds its own copy of the write end. With this one closed, the read below gets end
        // of file if Xvfb dies, instead of waiting forever.
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
    }
    void TearDown() override {
        if (game > 0) {
            // The game goes before the display it draws on. Each child is awaited after its
            // signal, so the directory is removed only when neither is using it.
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string xdo(const std::string& args) {
        return output("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
    }
    std::string windowId() {
        // Tries 100 times, 50 ms apart, so for at least 5 seconds, then gives an empty string. If
        // several windows match, the first line's is taken.
        for (int i = 0; i < 100; ++i) {
            std::string id = xdo("search --name '^Tovalind$'");
            if (!id.empty()) return id.substr(0, id.find('\n'));
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }
    void type(const std::string& id, const std::string& text) {
        // The text is put between single quotes for the shell, so it must not contain one itself.
        xdo("type --delay 60 --window " + id + " '" + text + "'");
        // xdotool returns once the keys are sent; the pause gives the game time to act on them
        // before the next step.
        std::this_thread::sleep_for(300ms);
    }
    void key(const std::string& id, const std::string& name) {
        xdo("key --window " + id + " " + name);
        std::this_thread::sleep_for(300ms);
    }
    std::optional<Shot> shoot(const std::string& id) {
        return readXwd(output("DISPLAY=" + display + " xwd -silent -id " + id + " 2>/dev/null"));
    }

    std::string dir;
    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
};

TEST_F(XvfbWindow, PlayerSeesTheMainMenuAndTheProgramEndsCleanly) {
    game = spawn({TOVALIND_BINARY, "--window"}, display, dir);
    const std::string id = windowId();
    ASSERT_FALSE(id.empty()) << "no window appeared";
    xdo("windowfocus --sync " + id);
    std::this_thread::sleep_for(700ms);
    type(id, "nn");
    type(id, "Søren");
    key(id, "Return");
    key(id, "Return");
    std::this_thread::sleep_for(500ms);
    const auto shot = shoot(id);
    ASSERT_TRUE(shot.has_value());

    // The picture sits centred in the window, the border colour around it.
    const int x0 = (shot->width - 640) / 2;
    // A window 480 high would give y0 = 40, and one exactly 400 high gives 0.
    const int y0 = (shot->height - 400) / 2;
    EXPECT_EQ(shot->at(1, 1), kCardColours[1]);
    const auto font = window::PsfFont::load(window::kDefaultFontPath);
    ASSERT_TRUE(font.has_value());
    // Row 2 reads "║ Det er nu Søren's tur", bright white on blue.
    const std::u32string row2 = U"║ Det er nu Søren's tur";
    for (std::size_t i = 0; i < row2.size(); ++i) {
        const window::Glyph& glyph = font->glyph(row2[i]);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
                // Row 2 starts one cell height below the picture's top, hence the 16; character i
                // counts from 0, so it starts i * 8 pixels in.
                ASSERT_EQ(shot->at(x0 + static_cast<int>(i) * 8 + x, y0 + 16 + y),
                          on ? kCardColours[15] : kCardColours[1])
                    << "column " << i + 1;
            }
        }
    }

    type(id, "zjn");
    // If the game never ends, waitpid with WNOHANG leaves this untouched, and WIFEXITED is false
    // for -1, so the assertion below reports it.
    int status = -1;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(game, &status, WNOHANG) == game) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The process has been reaped and its number may be used again, so TearDown must not signal
    // it.
    game = -1;
    EXPECT_TRUE(xdo("search --name '^Tovalind$'").empty());
}

}  // namespace
}  // namespace tovalind
