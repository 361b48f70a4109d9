#ifndef HOSTKIT_GL_FRAMEOVERLAY_H
#define HOSTKIT_GL_FRAMEOVERLAY_H

#include <cstdint>
#include <functional>
#include <optional>

#include "hostkit/foundation/Geometry.h"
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

// Where a frame stands on the screen when the GL view is shown in a frame of
// another shape than its drawable (the tablet): the screen's picture in
// pixels and the rectangle of it the frame is scaled into.
struct ScreenPlacement {
  int screenWidth = 0;
  int screenHeight = 0;
  Rect frame;
};

// How a presented frame is shown: the picture to lay over it (null: none)
// and, only where the frame is not the screen's picture itself, its place on
// the screen (the picture then has the screen's size).
struct FrameShowing {
  const OverlayImage* overlay = nullptr;
  std::optional<ScreenPlacement> placement;
};

// Asked for each presented frame of the given pixel size that is read (kept,
// written or shown). A frame no one reads never asks, so an overlay costs it
// nothing. Main thread only.
using FrameOverlaySource = std::function<FrameShowing(int width, int height)>;
void setFrameOverlaySource(FrameOverlaySource source);
const FrameOverlaySource& frameOverlaySource();

// Makes `screen` the screen's picture, black, with `frame` scaled into its
// place as the hosting view shows the GL layer. The bytes of `screen` are
// reused: a picture of the size it had allocates nothing.
void placeOnScreen(const Frame& frame, const ScreenPlacement& placement, Frame& screen);

// Blends the used part of `image` over `frame` (source over, as the screen
// shows a layer above the GL view). False, and the frame unchanged, when the
// two differ in size.
bool layOverlay(const OverlayImage& image, Frame& frame);

}  // namespace hostkit

#endif
