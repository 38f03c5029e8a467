/*
 * Checks the windowed front end without a display or a sound card. The picture tests draw through
 * a Machine or straight into a Picture, then compare pixels with the screen memory or frame buffer
 * they came from. The key test pushes SDL events and reads them back through the platform. The
 * sound tests send SDL's audio to a file and measure the tones in it. SDL's drivers are chosen by
 * environment variables, which the fixtures set before a platform is built.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "games/mini_roulette.h"
#include "shell/end_of_game.h"
#include "shell/turn_cycle.h"
#include "state/game.h"
#include "ui/audio/tone_player.h"
#include "ui/colours.h"
#include "ui/cp865.h"
#include "ui/program_end.h"
#include "ui/sound.h"
#include "ui/window/window_platform.h"

namespace tovalind {
namespace {

// The static is loaded on the first call and shared by later ones. The result is dereferenced
// unchecked, so the default font must be loadable.
const window::PsfFont& font() {
    static const auto loaded = window::PsfFont::load(window::kDefaultFontPath);
    return *loaded;
}

TEST(WindowFont, HasEveryCharacterTheGameShows) {
    // Loaded separately from font(), so that a font that can't be read ends this test before
    // font() dereferences an empty result.
    ASSERT_TRUE(window::PsfFont::load(window::kDefaultFontPath).has_value());
    std::u32string used = U"æøåÆØÅ═║╔╗╚╝╠╣╦╩";
    for (char32_t ch = 32; ch < 127; ++ch) used.push_back(ch);
    for (char32_t ch : used) EXPECT_TRUE(font().has(ch)) << encodeUtf8(ch);
    std::string why;
    EXPECT_FALSE(window::PsfFont::load("/nonexistent/font.psf.gz", &why).has_value());
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(window::PsfFont::parse({0x36, 0x04, 0x00, 0x10}).has_value());  // glyphs cut off
    EXPECT_FALSE(window::PsfFont::parse({1, 2, 3}).has_value());
}

// A cell of the picture shows the glyph of the screen memory's character in its colours.
void expectCell(const window::Picture& picture, const Screen& screen, int row, int column) {
    // Rows and columns count from 1 and a cell is 8 by 16 pixels, so row 2, column 3 has its top
    // left corner at x = 16, y = 16.
    const Cell& cell = screen.cell(row, column);
    const window::Glyph& glyph = font().glyph(cp865ToUnicode(cell.code));
    const std::uint32_t fg = kCardColours[static_cast<std::size_t>(foregroundOf(cell.attribute))];
    const std::uint32_t bg = kCardColours[static_cast<std::size_t>(backgroundOf(cell.attribute))];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The top bit of a glyph byte is the leftmost pixel: x = 0 tests 0x80, x = 7 tests
            // 0x01.
            const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            // A failed ASSERT returns from this helper only, so a wrong cell is reported once and
            // the caller goes on to its next cell.
            ASSERT_EQ(picture.at((column - 1) * 8 + x, (row - 1) * 16 + y), on ? fg : bg)
                << "cell " << row << "," << column << " pixel " << x << "," << y;
        }
    }
}

class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver's name when its video starts, so this has to come before the
        // platform is built.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform = std::make_unique<WindowPlatform>(font());
    }
    std::unique_ptr<WindowPlatform> platform;
};

TEST_F(OffscreenWindow, ShowsTheMainMenuCellForCell) {
    Machine machine(*platform);
    Game g(machine);
    g.s.playerCount = 1;
    g.s.currentPlayer = 1;
    g.s.playerName[1] = "Søren";
    g.s.month = 1;
    g.s.day = 25;
    g.s.job[1] = 21;
    machine.screen().setColour(15, 1);
    machine.screen().setBorder(1);
    menuRedraw(g);
    // The menu is drawn into screen memory; the platform's picture is compared only after
    // present() has passed it on.
    machine.present();
    const Screen& screen = machine.screen();
    for (auto [row, column] :
         {std::pair{1, 1}, {1, 40}, {2, 3}, {2, 16}, {2, 17}, {3, 49}, {5, 7}, {10, 56}, {22, 80}}) {
        expectCell(platform->picture(), screen, row, column);
    }
}

TEST(WindowRender, ACharacterTheFontLacksComesFromTheSmallGlyphs) {
    // Guards the test's premise: if the font gained this character, the fallback would no longer
    // be what is tested.
    ASSERT_FALSE(font().has(U'◄'));
    Screen screen;
    screen.setColour(15, 1);
    screen.clear();
    screen.locate(1, 1);
    screen.putCode(17);
    window::Picture picture;
    window::renderText(screen, font(), true, picture);
    int lit = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) lit += picture.at(x, y) == kCardColours[15];
    }
    // The cell has 128 pixels; asking for more than 8 lit ones rejects an empty or nearly empty
    // glyph without fixing its exact shape.
    EXPECT_GT(lit, 8);
}

TEST_F(OffscreenWindow, BlinkingTextBlinksAndPixelsAreDoubled) {
    Machine machine(*platform);
    // 30 is 14 + 16, where the 16 asks for blinking. Both phases are rendered from the same screen
    // memory, so only the blink flag can make them differ.
    machine.screen().setColour(30, 1);
    machine.screen().locate(21, 3);
    machine.screen().print("X");
    window::Picture on;
    window::Picture off;
    window::renderText(machine.screen(), font(), true, on);
    window::renderText(machine.screen(), font(), false, off);
    EXPECT_NE(on.pixels, off.pixels);
    // Row 21, column 3 starts at (16, 320), so this pixel, (19, 325), lies inside the X's cell and
    // must be plain background in the off phase.
    EXPECT_EQ(off.at(2 * 8 + 3, 20 * 16 + 5), kCardColours[1]);

    machine.pixels().background = 0;
    machine.pixels().setPixel(10, 20, 2);
    window::Picture pixels;
    window::renderPixels(machine.pixels(), pixels);
    for (int dy = 0; dy < 2; ++dy) {
        // Pixel (10, 20) covers x 20 to 21 and y 40 to 41 of the picture, and its value 2 is shown
        // as card colour 4.
        for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(pixels.at(20 + dx, 40 + dy), kCardColours[4]);
    }
    // x = 22 belongs to the next pixel, (11, 20), which was never set, so the doubling must not
    // spill into it.
    EXPECT_EQ(pixels.at(22, 40), kCardColours[0]);
}

TEST_F(OffscreenWindow, KeysArriveAsTheGameExpectsThem) {
    auto pushText = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        // SDL copies the event into its queue, so the local may go out of scope at once.
        SDL_PushEvent(&e);
    };
    auto pushKey = [](SDL_Keycode sym, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    pushText("æ");
    pushText(" ");
    pushKey(SDLK_RETURN);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_RETURN, KMOD_LALT);  // fullscreen, not a key for the game
    pushKey(SDLK_LEFT);
    std::vector<Key> got;
    while (auto key = platform->pollKey()) got.push_back(*key);
    // Seven events give five keys, in the order pushed: Alt+Return and the left arrow leave
    // nothing for the game.
    EXPECT_EQ(got, (std::vector<Key>{U'æ', kSpace, kEnter, kBackspace, kEscape}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        platform->pollKey();
        ADD_FAILURE() << "closing the window must end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, ProgramEnd::Reason::Finished);
    }
}

TEST_F(OffscreenWindow, ShowsTheRouletteTableAsItsFrameBuffer) {
    Machine machine(*platform);
    Game g(machine);
    g.s.playerCount = 1;
    g.s.currentPlayer = 1;
    g.s.cash[1] = 500;
    // The window is closed as soon as the table waits for the stake.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    float cash = g.s.cash[1];
    // The exception unwinds out of the game, but machine and platform live on here, so the table
    // drawn up to that moment can still be examined.
    EXPECT_THROW(miniRoulette(g, cash), ProgramEnd);
    ASSERT_TRUE(machine.graphicsMode());
    const auto colours = pixelColours(machine.pixels());
    const window::Picture& picture = platform->picture();
    int drawn = 0;
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) {
            const std::uint32_t want = colours[machine.pixels().pixel(x, y)];
            drawn += machine.pixels().pixel(x, y) != 0;
            ASSERT_EQ(picture.at(2 * x, 2 * y), want) << x << "," << y;
            // With the line above this tests two opposite corners of each doubled 2 by 2 block.
            ASSERT_EQ(picture.at(2 * x + 1, 2 * y + 1), want) << x << "," << y;
        }
    }
    // Without this count an empty frame buffer would match an empty picture and the test would
    // pass.
    EXPECT_GT(drawn, 1000);
}

struct Expected {
    double hertz;
    // Length in timer ticks of 1/18.2 s: 1.25 ticks are 1.25 / 18.2 * 44100, rounded to 3029
    // samples.
    double ticks;
};

// Plays the game's sound through the sound card's disk driver and measures what it wrote: the
// silence between tones is dropped, the rest cut at the tones' lengths, and each piece's frequency
// taken from the mean of its whole half-periods.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running side by side from writing to the same
        // file.
        file =
            std::filesystem::temp_directory_path() / ("tovalind-tones-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // Removes the disk driver's pause between buffers, so the test need not last as long as
        // the sound.
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override { std::filesystem::remove(file); }

    std::vector<std::int16_t> sounded() {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::int16_t> samples;
        std::int16_t s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) {
            // Dropping zeros leaves the tones joined end to end. It relies on a sounding tone
            // never holding a zero sample, since that would shorten it.
            if (s != 0) samples.push_back(s);
        }
        return samples;
    }

    void expectTones(const std::vector<Expected>& expected) {
        const std::vector<std::int16_t> samples = sounded();
        std::size_t total = 0;
        for (const Expected& e : expected)
            total += static_cast<std::size_t>(std::llround(e.ticks / 18.2 * 44100));
        // Must come first: once the sizes agree, the loop below can't index past the end of
        // samples.
        ASSERT_EQ(samples.size(), total) << "the tones' count or lengths differ";
        std::size_t at = 0;
        for (const Expected& e : expected) {
            const auto length = static_cast<std::size_t>(std::llround(e.ticks / 18.2 * 44100));
            std::vector<std::size_t> flips;
            // Starts at the tone's second sample, so that a change of sign against the previous
            // tone isn't counted.
            for (std::size_t i = at + 1; i < at + length; ++i) {
                if ((samples[i] > 0) != (samples[i - 1] > 0)) flips.push_back(i);
            }
            ASSERT_GE(flips.size(), 3u);
            // n flips enclose n - 1 whole half-periods, and the cut ones at either end are left
            // out. At 100 Hz a half-period is 220.5 samples, and 44100 / (2 * 220.5) gives 100
            // back.
            const double halfPeriod =
                static_cast<double>(flips.back() - flips.front()) / static_cast<double>(flips.size() - 1);
            EXPECT_NEAR(44100 / (2 * halfPeriod), e.hertz, 0.5) << "tone at sample " << at;
            at += length;
        }
    }

    std::filesystem::path file;
};

TEST_F(DiskAudio, SirenAndFanfareSoundTheirTones) {
    auto platform = std::make_unique<WindowPlatform>(font());
    Machine machine(*platform);
    Game g(machine);
    g.s.clickTicks = 1.0f;
    sirenSweep(machine, 50.0f);
    playFanfare(g, false);
    // The platform is destroyed before expectTones reads the file, so its output has ended by
    // then.
    platform.reset();

    std::vector<Expected> expected;
    // The siren is 21 tones, 100 to 200 Hz in steps of 5. The fanfare's three runs rise 1 Hz at a
    // time and add 26, 28 and 28 tones.
    for (int hz = 100; hz <= 200; hz += 5) expected.push_back({static_cast<double>(hz), 1.25});
    for (auto [from, to, ticks] : {std::tuple{150, 175, 2.0}, {125, 152, 1.5}, {100, 127, 1.25}}) {
        for (int hz = from; hz <= to; ++hz) expected.push_back({static_cast<double>(hz), ticks});
    }
    expectTones(expected);
}

TEST_F(DiskAudio, NoToneOpensNoDevice) {
    { audio::TonePlayer player; }
    // Opening the disk driver would create its file, so a missing file shows that no device was
    // opened.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tovalind
