#ifndef HOSTKIT_UI_COMPOSITOR_H
#define HOSTKIT_UI_COMPOSITOR_H

#include <cstdint>
#include <memory>
#include <optional>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/gl/FrameOverlay.h"

typedef struct _cairo_surface cairo_surface_t;

namespace hostkit {

class Canvas;
class View;

// Draws the shown windows, back to front, into one picture laid over every
// presented GL frame that is read. The picture stands for the whole screen,
// so the kit lands where the phone shows it above the GL view. Where the GL
// view fills the screen with a drawable of the screen's shape (the phone),
// the picture has the frame's pixel size and the frame is not copied; where
// it is shown in another frame (the tablet), the frame is placed on a
// picture of the screen's pixel size, scaled evenly into the host's frame, and
// the kit is drawn evenly over it all. The picture is drawn again only after
// a change (or while something animates); when nothing of the kit shows, or
// no one reads the frame, the frame pays nothing for it. Main thread only.
class Compositor {
 public:
  static Compositor& shared();

  void setNeedsDisplay() { dirty_ = true; }
  bool needsDisplay() const { return dirty_; }

  // The view that shows the GL frames on the screen (the GL view's host in
  // the root window); none: every frame is taken for the whole screen.
  void setFrameHost(std::weak_ptr<View> host) { frameHost_ = std::move(host); }
  // How a frame of `width` x `height` pixels is shown on the screen.
  FrameShowing showing(int width, int height);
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
  // Where the frame host puts a frame of this size, unless the frame is the
  // screen's picture itself.
  std::optional<ScreenPlacement> placement(int width, int height) const;
  void draw(int width, int height);
  // Finds the box of pixels drawn on; false when there are none.
  bool findUsedPart();

  bool dirty_ = true;
  bool empty_ = true;
  cairo_surface_t* surface_ = nullptr;
  OverlayImage image_;
  std::uint64_t drawCount_ = 0;
  std::weak_ptr<View> frameHost_;
};

}  // namespace hostkit

#endif
