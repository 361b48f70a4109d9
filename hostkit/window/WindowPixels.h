#ifndef HOSTKIT_WINDOW_WINDOWPIXELS_H
#define HOSTKIT_WINDOW_WINDOWPIXELS_H

#include <cstdint>

#include "hostkit/gl/Frame.h"

namespace hostkit {

// How many frame pixels, across and down, make one window pixel when the
// window shows the frame shrunk by a whole number; 0 when it does not.
int wholeShrink(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// Writes `frame` shrunk by `factor` (see wholeShrink) as the window keeps
// pixels: 32-bit 0x00RRGGBB words, `pitch` bytes a row. Each word is the mean
// of its `factor` x `factor` block, as an even stretch shows it.
void shrinkToWindowWords(const Frame& frame, int factor, std::uint32_t* words, int pitch);

}  // namespace hostkit

#endif
