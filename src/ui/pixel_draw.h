// Drawing on the pixel screen: text cells, lines, circles, flood fill and pictures.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/frame_buffer.h"

namespace tovalind {

// Writes a glyph into the 8 x 8 cell at (row, column), 1-based: lit pixels in colour 3, the rest
// in 0, so a blank erases whatever was drawn there.
void drawGlyph(FrameBuffer& fb, int row, int column, std::uint8_t code);
// The glyphs of n codes in the cells from (row, column) on to the right, as drawGlyph draws each.
void drawGlyphs(FrameBuffer& fb, int row, int column, const std::uint8_t* codes, int n);
// A straight line, both ends included.
void drawLine(FrameBuffer& fb, int x1, int y1, int x2, int y2, int colour);
// A circle outline around (cx, cy); radius counts horizontal pixels.
void drawCircle(FrameBuffer& fb, int cx, int cy, int radius, int colour);
// Fills the area around (x, y) with `fill`, up to pixels of colour `border` (left, right, up and
// down; a closed outline never lets it out). Nothing happens on a border pixel or off the screen.
void floodFill(FrameBuffer& fb, int x, int y, int fill, int border);
// A circle outline filled from its centre with its own colour: drawCircle, then floodFill.
void drawDisc(FrameBuffer& fb, int cx, int cy, int radius, int colour);
// The disc drawDisc draws where its fill would reach every pixel inside that has not the
// outline's colour, as it does over blank and over a disc of its colour with other colours in one
// patch around the centre: the outline and its inside in the colour, with no fill to find them.
void drawWholeDisc(FrameBuffer& fb, int cx, int cy, int radius, int colour);

// A captured rectangle of pixels, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The rectangle between two corners, both included.
Picture capturePicture(const FrameBuffer& fb, int x1, int y1, int x2, int y2);
// Puts the picture with its top left at (x, y), replacing the pixels under it.
void putPicture(FrameBuffer& fb, int x, int y, const Picture& picture);

// A picture held ready to be put fast wherever it lies wholly on the screen: its pixels' low two
// bits kept once, so each row is one copy, and one 8 to 16 pixels wide also as two words a row,
// its first eight pixels and its last, which overlap. The race puts a horse at every step.
class ReadyPicture {
public:
    // The race's horses: 15 pixels wide and 13 tall.
    static constexpr int kMovedWidth = 15;
    static constexpr int kMovedHeight = 13;

    ReadyPicture() = default;
    explicit ReadyPicture(Picture picture);

private:
    friend void putPicture(FrameBuffer& fb, int x, int y, const ReadyPicture& picture);
    friend void movePictureRight(FrameBuffer& fb, int x, int y, const ReadyPicture& picture);
    friend class RightMoves;
    friend void putMovedRows(FrameBuffer& fb, int x, int y, std::uint32_t bands, const ReadyPicture& picture);
    Picture picture_;
    std::vector<std::array<std::uint64_t, 2>> narrowRows_;
    // For one of the horses' size: each row as the 16 pixels from one left of it, that one being the
    // row's first pixel again, as a move one pixel to the right leaves it. Kept in the picture
    // itself, so a move reads them with no pointer to follow, and on sixteen-byte lines, so no row
    // is read across two cache lines.
    bool moves_ = false;
    alignas(16) std::array<std::array<std::uint8_t, 16>, kMovedHeight> movedRows_{};
};

// Puts it as putPicture puts the picture it was made from.
void putPicture(FrameBuffer& fb, int x, int y, const ReadyPicture& picture);

// The picture's moved rows from (x - 1, y), where they fit wholly. The pixel left of the picture
// keeps what the put one to the left wrote there, so each row is one copy of sixteen, half the
// stores of two overlapping words.
// `bands` are FrameBuffer::bandsOf(y, kMovedHeight).
inline void putMovedRows(FrameBuffer& fb, int x, int y, std::uint32_t bands, const ReadyPicture& picture) {
    // All rows are read before any is written: read and written in turn, as the compiler must
    // for all it knows of where they lie, each read waited behind the write before it.
    const auto rows = picture.movedRows_;
    std::uint8_t* target = fb.rowForWriting(y, bands) + x - 1;
    for (const auto& row : rows) {
        std::memcpy(target, row.data(), row.size());
        target += kPixelWidth;
    }
}

// Puts it at (x, y) as putPicture does, where it was put at (x - 1, y) and nothing has been drawn
// over it since: the race moves its horses so, one pixel at a time. Inline, as the race does it
// at every step.
inline void movePictureRight(FrameBuffer& fb, int x, int y, const ReadyPicture& picture) {
    constexpr int width = ReadyPicture::kMovedWidth;
    constexpr int height = ReadyPicture::kMovedHeight;
    const bool fits = x >= 1 && x + width <= kPixelWidth && y >= 0 && y + height <= kPixelHeight;
    if (!picture.moves_ || !fits) [[unlikely]] {
        putPicture(fb, x, y, picture);
        return;
    }
    putMovedRows(fb, x, y, FrameBuffer::bandsOf(y, height), picture);
}

// A ready picture moved right along row y of a screen as movePictureRight moves it, with the
// screen, the picture and the stretch of x where it fits looked up once for the whole way: the
// race moves one of its horses at every step, and a move is then one test and the copies.
class RightMoves {
public:
    RightMoves() = default;
    RightMoves(FrameBuffer& fb, const ReadyPicture& picture, int y)
        : fb_(&fb),
          picture_(&picture),
          y_(y),
          fastXs_(picture.moves_ && y >= 0 && y + ReadyPicture::kMovedHeight <= kPixelHeight
                      ? kPixelWidth - ReadyPicture::kMovedWidth
                      : 0),
          bands_(fastXs_ != 0 ? FrameBuffer::bandsOf(y, ReadyPicture::kMovedHeight) : 0) {}

    // movePictureRight(fb, x, y, picture).
    void put(int x) const {
        // x from 1 on, with the picture wholly on the screen, as one unsigned test.
        if (static_cast<unsigned>(x - 1) >= fastXs_) [[unlikely]] {
            putPicture(*fb_, x, y_, *picture_);
            return;
        }
        putMovedRows(*fb_, x, y_, bands_, *picture_);
    }

private:
    FrameBuffer* fb_ = nullptr;
    const ReadyPicture* picture_ = nullptr;
    int y_ = 0;
    unsigned fastXs_ = 0;      // how many x from 1 on it fits at; none when it has no moved rows
    std::uint32_t bands_ = 0;  // the lane's, worked out once
};

}  // namespace tovalind
