// The turtle-style drawing language of the pixel screen.
#pragma once

#include <string_view>

#include "ui/frame_buffer.h"

namespace tovalind {

// Where the drawing language's pen stands; it starts in the middle of the screen.
struct Pen {
    int x = kPixelWidth / 2;
    int y = kPixelHeight / 2;
};

// Carries out a command string, letters in either case and blanks ignored:
// "M x,y" moves to (x, y); "U n", "D n", "L n", "R n" draw n pixels up, down, left or right in
// `colour`; "B" before a move moves without drawing; "P f,b" flood-fills with f up to colour b.
// A command it does not know is skipped.
void drawCommands(FrameBuffer& fb, Pen& pen, std::string_view commands, int colour);

}  // namespace tovalind
