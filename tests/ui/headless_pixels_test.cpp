/*
 * Presents a text screen and then a pixel screen on the headless platform, and reads the PNG back
 * to check that the picture is written once, with the frame buffer's colour indexes and the chosen
 * palette.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/pixel_golden.h"
#include "ui/headless/headless_platform.h"
#include "ui/machine.h"
#include "ui/pixel_draw.h"

namespace tovalind {
namespace {

TEST(HeadlessPixels, WritesTheTextGridAndEachPresentedPixelScreenAsAPng) {
    const auto dir = std::filesystem::temp_directory_path() / "tovalind-pngs-test";
    // Clears what a run that stopped at a failed ASSERT may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    HeadlessPlatform platform(Script::parse(""));
    platform.writePngs(dir.string());
    Machine m(platform);
    m.screen().print("text mode");
    m.present();
    EXPECT_EQ(platform.pngsWritten(), 0) << "the text screen is no picture";

    m.setGraphicsMode(true);
    m.setGraphicsColours(1, 0);
    drawLine(m.pixels(), 0, 199, 319, 0, 2);
    m.screen().locate(25, 35);
    m.screen().print("Slut ◄");
    m.present();
    m.present();  // nothing changed: no second picture
    ASSERT_EQ(platform.pngsWritten(), 1);

    const auto png = testing::readPng((dir / "frame-00001.png").string());
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->pixels.size(), std::size_t{kPixelWidth * kPixelHeight});
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) {
            // The PNG holds palette indexes row by row, so (x, y) lies at y * kPixelWidth + x.
            ASSERT_EQ(png->pixels[static_cast<std::size_t>(y * kPixelWidth + x)], m.pixels().pixel(x, y));
        }
    }
    // The length is given because the bytes include zeros, at which a plain C string would end.
    // Each palette entry takes three bytes, so entry 1 starts at 3.
    EXPECT_EQ(png->palette.substr(0, 3), std::string("\x00\x00\xAA", 3)) << "the blue background";
    EXPECT_EQ(png->palette.substr(3, 3), std::string("\x00\xAA\x00", 3)) << "palette 0 begins with green";

    const std::string text = HeadlessPlatform::screenText(platform.lastScreen());
    // 24 line ends pass the empty rows 1 to 24, and 34 spaces put the text at column 35 of row 25,
    // where locate() set it. The dashes close the screen.
    EXPECT_EQ(text, std::string(24, '\n') + std::string(34, ' ') + "Slut ◄\n----\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tovalind
