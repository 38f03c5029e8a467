// The pixel screen as a PNG file, for people and tests to look at.
#pragma once

#include <string>

#include "ui/frame_buffer.h"

namespace tovalind {

// An indexed-colour PNG: pixel value i is palette entry i, with the colours the screen shows.
std::string encodePng(const FrameBuffer& fb);

}  // namespace tovalind
