#ifndef TESTS_SUPPORT_KITFRAME_H
#define TESTS_SUPPORT_KITFRAME_H

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/gl/GLContext.h"
#include "tests/support/hostkit/ColourNear.h"

namespace hostkit {
class View;
}
#include "tests/support/hostkit/LayerTarget.h"

namespace testsupport {

using KitRgb = std::array<int, 3>;

// Frames as the screen shows them: a GL frame of the screen's size (one
// pixel a point) filled with one colour and presented as the GL view
// presents it, so the kit's windows and alerts are composited over it, then
// read back from the capture sink.
class KitFrame {
 public:
  // A frame of `width` x `height` points; false from ready() when no GL
  // context could be made.
  KitFrame(double width, double height);
  // The device's screen, turned to landscape when asked.
  static KitFrame ofScreen(bool landscape = false);
  KitFrame(KitFrame&&) noexcept;
  ~KitFrame();

  bool ready() const { return context_ != nullptr; }
  // Presents a frame of the backdrop colour with the kit over it.
  const hostkit::Frame& present(const KitRgb& backdrop = {0, 0, 255});
  // Presents once the slides and fades begun so far have ended: for tests
  // on real time, 1.5 s of the stepped clock (which starts at most a second
  // behind real time) run first.
  const hostkit::Frame& presentSettled(const KitRgb& backdrop = {0, 0, 255});
  // The colour at (x, y), in points from the top left, of the last frame.
  KitRgb at(double x, double y) const;
  // The first point on the line from `from` to `to` (one-point steps) whose
  // colour is within `tolerance` of `colour`, if any.
  std::optional<hostkit::Point> find(const KitRgb& colour, const hostkit::Point& from, const hostkit::Point& to,
                                     int tolerance = 8) const;

 private:
  double width_;
  double height_;
  std::unique_ptr<hostkit::GLContext> context_;
  std::unique_ptr<LayerTarget> target_;
  hostkit::Frame frame_;
};

// One finger taps the kit at `point`, in points from the top left.
void tapKit(const hostkit::Point& point);
// One finger taps the middle of `view` as it is drawn.
void tapKit(const hostkit::View& view);
// One finger drags the kit from `from` to `to` in `steps` even moves, then is
// lifted; the stepped clock moves `seconds / steps` before each move (not at
// all for 0).
void dragKit(const hostkit::Point& from, const hostkit::Point& to, double seconds = 0, int steps = 4);

}  // namespace testsupport

#endif
