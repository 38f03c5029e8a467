// Golden pictures of the pixel screen: PNG files compared pixel for pixel.
//
// To write them anew after a meant change: tools/update-pixel-goldens
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/colours.h"
#include "ui/frame_buffer.h"
#include "ui/headless/png.h"

namespace tovalind::testing {

// A picture as readPng leaves it: pixel (x, y) is pixels[y * width + x], and its value n names the
// three palette bytes from 3 * n on.
struct PngImage {
    int width = 0;
    int height = 0;
    std::string palette;               // RGB triples
    std::vector<std::uint8_t> pixels;  // palette indices, row by row
};

// PNG numbers have the highest byte first, so 00 00 01 40 gives 320. The cast to unsigned char
// keeps a byte above 0x7F from being sign-extended over the bytes already gathered. The caller
// makes sure that four bytes are there.
inline std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Reads the 8-bit indexed PNGs the headless front end writes; none for anything else.
inline std::optional<PngImage> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string data = buffer.str();
    if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    PngImage image;
    std::string packed;
    // A chunk is a four-byte length, a four-byte type, the body and a four-byte CRC, hence 12
    // bytes besides the body. The CRC is stepped over, and a length that runs past the end of the
    // file gives none.
    for (std::size_t at = 8; at + 12 <= data.size();) {
        const std::uint32_t length = bigEndian(data, at);
        if (at + 12 + length > data.size()) return std::nullopt;
        const std::string type = data.substr(at + 4, 4);
        const std::string body = data.substr(at + 8, length);
        if (type == "IHDR") {
            image.width = static_cast<int>(bigEndian(body, 0));
            image.height = static_cast<int>(bigEndian(body, 4));
            // Bit depth 8 and colour type 3 mean one palette index a byte; the row sizes below
            // count on it.
            if (body[8] != 8 || body[9] != 3) return std::nullopt;
        } else if (type == "PLTE") {
            image.palette = body;
        } else if (type == "IDAT") {
            // One compressed stream may be split over several IDAT chunks, so they are joined
            // before unpacking.
            packed += body;
        }
        at += 12 + length;
    }
    // Each row has a filter byte in front: 320 by 200 pixels unpack to 321 * 200 = 64200 bytes.
    std::vector<unsigned char> raw(static_cast<std::size_t>((image.width + 1) * image.height));
    uLongf size = static_cast<uLongf>(raw.size());
    // uncompress fails if the data outgrows the buffer and otherwise sets size to what it wrote,
    // so the comparison catches data that is too short.
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        size != raw.size()) {
        return std::nullopt;
    }
    for (int y = 0; y < image.height; ++y) {
        const auto row = static_cast<std::size_t>(y * (image.width + 1));
        if (raw[row] != 0) return std::nullopt;  // only unfiltered rows are written
        image.pixels.insert(image.pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                            raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + image.width));
    }
    return image;
}

// Compares the pixel screen with tests/games/golden/NAME.png; with TOVALIND_UPDATE_GOLDEN set
// it writes the file instead. A mismatch leaves NAME.actual.png beside the test program.
inline void expectMatchesGolden(const FrameBuffer& fb, const std::string& name) {
    const std::string path = std::string(TOVALIND_SOURCE_DIR) + "/tests/games/golden/" + name + ".png";
    // Being set is enough: an empty value also writes the file.
    if (std::getenv("TOVALIND_UPDATE_GOLDEN") != nullptr) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << encodePng(fb);
        ASSERT_TRUE(file.good()) << "cannot write " << path;
        return;
    }
    const auto golden = readPng(path);
    // A failed ASSERT leaves only this function, not the calling test. Here it keeps an empty
    // result from being used, and the two size checks keep the pixel index below in range.
    ASSERT_TRUE(golden.has_value()) << "cannot read " << path;
    ASSERT_EQ(golden->width, kPixelWidth);
    ASSERT_EQ(golden->height, kPixelHeight);
    std::string palette;
    // Each 0xRRGGBB value becomes three bytes, red first, to match the PLTE body: 0x0000AA gives
    // 00 00 AA.
    for (const std::uint32_t rgb : pixelColours(fb)) {
        for (int shift = 16; shift >= 0; shift -= 8)
            palette.push_back(static_cast<char>((rgb >> shift) & 0xFF));
    }
    EXPECT_EQ(golden->palette, palette) << "the colours differ";
    int differ = 0;
    std::string first;
    for (int y = 0; y < kPixelHeight; ++y) {
        for (int x = 0; x < kPixelWidth; ++x) {
            const int want = golden->pixels[static_cast<std::size_t>(y * kPixelWidth + x)];
            if (fb.pixel(x, y) == want) continue;
            if (differ++ == 0) {
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                        std::to_string(fb.pixel(x, y)) + ", not " + std::to_string(want);
            }
        }
    }
    // The temporary stream closes at the end of this statement, so the picture is complete before
    // the failure message names it.
    if (differ > 0) std::ofstream(name + ".actual.png", std::ios::binary | std::ios::trunc) << encodePng(fb);
    EXPECT_EQ(differ, 0) << "pixels differ from " << path << "; first " << first << "; see " << name
                         << ".actual.png";
}

}  // namespace tovalind::testing
