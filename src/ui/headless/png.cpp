/*
 * Builds a complete PNG in memory: the signature, then the header, palette, pixel and end chunks,
 * in the order the format demands. The pixel rows are gathered and compressed first, since a chunk
 * states its length before its data.
 */
#include "ui/headless/png.h"

#include <zlib.h>

#include <stdexcept>

#include "ui/colours.h"

namespace tovalind {
namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type too: the empty IEND has
// length 0 and a checksum over its four letters. The type must have at least four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0L, bytes, static_cast<uInt>(body.size()))));
}

}  // namespace

std::string encodePng(const FrameBuffer& fb) {
    std::string header;
    putBigEndian(header, kPixelWidth);
    putBigEndian(header, kPixelHeight);
    header += std::string{8, 3, 0, 0, 0};  // 8 bits, indexed colour, deflate, no filter, no interlace

    std::string palette;
    for (const std::uint32_t rgb : pixelColours(fb)) {
        for (int shift = 16; shift >= 0; shift -= 8)
            palette.push_back(static_cast<char>((rgb >> shift) & 0xFF));
    }

    std::string raw;
    raw.reserve(static_cast<std::size_t>((kPixelWidth + 1) * kPixelHeight));
    for (int y = 0; y < kPixelHeight; ++y) {
        raw.push_back(0);  // each row unfiltered
        for (int x = 0; x < kPixelWidth; ++x) raw.push_back(static_cast<char>(fb.pixel(x, y)));
    }
    // compressBound gives room for the worst case; compress2 then sets size to the bytes used, and
    // the resize below drops the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK) {
        throw std::runtime_error("PNG compression failed");
    }
    packed.resize(size);

    // The signature holds no zero byte, so building it from a literal loses nothing.
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", palette);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace tovalind
