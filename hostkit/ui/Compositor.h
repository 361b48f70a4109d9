#ifndef HOSTKIT_UI_COMPOSITOR_H
#define HOSTKIT_UI_COMPOSITOR_H

#include <cstdint>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/gl/FrameOverlay.h"

typedef struct _cairo_surface cairo_surface_t;

namespace hostkit {

class Canvas;

// Draws the shown windows, back to front, into one picture laid over every
// presented GL frame that is read. The picture has the frame's pixel size and
// stands for the whole screen, so the kit lands where the phone shows it above
// the GL view. It is drawn again only after a change (or while something
// animates); when nothing of the kit shows, or no one reads the frame, the
// frame pays nothing for it. Main thread only.
class Compositor {
 public:
  static Compositor& shared();

  void setNeedsDisplay() { dirty_ = true; }
  bool needsDisplay() const { return dirty_; }

  // The picture for a frame of `width` x `height` pixels, drawn now if the
  // kit changed; null when nothing of the kit shows.
  const OverlayImage* overlay(int width, int height);

  // Draws the shown windows on `canvas`, in screen points.
  static void drawWindows(Canvas& canvas);
  // The screen in points, turned to the frame's orientation.
  static Size screenSize(int width, int height);

  // How many times the kit has been drawn (for tests of redrawing).
  std::uint64_t drawCount() const { return drawCount_; }

 private:
  Compositor();
  void draw(int width, int height);
  // Finds the box of pixels drawn on; false when there are none.
  bool findUsedPart();

  bool dirty_ = true;
  bool empty_ = true;
  cairo_surface_t* surface_ = nullptr;
  OverlayImage image_;
  std::uint64_t drawCount_ = 0;
};

}  // namespace hostkit

#endif
