#ifndef HOSTKIT_GL_FRAMEOVERLAY_H
#define HOSTKIT_GL_FRAMEOVERLAY_H

#include <cstdint>
#include <functional>

#include "hostkit/gl/Frame.h"

namespace hostkit {

// A picture laid over presented frames (the drawn view kit): premultiplied
// 32-bit pixels as Cairo keeps them (ARGB in native byte order), rows top
// down, `width` x `height` pixels, `width` * 4 bytes a row.
struct OverlayImage {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  // Changes whenever the pixels do.
  std::uint64_t version = 0;
  // The part that holds anything (pixels, right and bottom excluded); only
  // it is laid over a frame, so a small toast costs a frame little.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Asked for each presented frame of the given pixel size that is read (kept,
// written or shown): the picture to lay over it, or null for none. A frame
// no one reads never asks, so an overlay costs it nothing. Main thread only.
using FrameOverlaySource = std::function<const OverlayImage*(int width, int height)>;
void setFrameOverlaySource(FrameOverlaySource source);
const FrameOverlaySource& frameOverlaySource();

// Blends the used part of `image` over `frame` (source over, as the screen
// shows a layer above the GL view). False, and the frame unchanged, when the
// two differ in size.
bool layOverlay(const OverlayImage& image, Frame& frame);

}  // namespace hostkit

#endif
