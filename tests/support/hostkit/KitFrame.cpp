/*
 * Clears a renderbuffer to one colour, presents it through the GL context and keeps the frame the
 * capture sink hands back. A present has to come before at() and find(), as both sample that kept
 * frame. The constructor leaves context_ and target_ either both set or both null, so a null
 * context_ alone marks a frame that could not be made. The tap and drag helpers stand apart from
 * the class: they send touches to the shared router.
 */
#include "tests/support/hostkit/KitFrame.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/views/View.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace testsupport {

KitFrame::KitFrame(double width, double height) : width_(width), height_(height) {
  context_ = hostkit::GLContext::create();
  if (!context_ || !hostkit::GLContext::setCurrent(context_.get())) {
    context_.reset();
    return;
  }
  hostkit::GLDrawable layer;
  layer.setBounds(width, height);
  layer.setColorFormat(hostkit::kColorFormatRGBA8);
  target_ = std::make_unique<LayerTarget>(*context_, layer);
  // The target is let go of before the context because its destructor still makes GL calls.
  if (!target_->isStored()) {
    target_.reset();
    context_.reset();
  }
}

KitFrame KitFrame::ofScreen(bool landscape) {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  return landscape ? KitFrame(facts.screenHeight, facts.screenWidth) : KitFrame(facts.screenWidth, facts.screenHeight);
}

// The moved-from frame is left with a null context_, so its destructor returns at once and the GL
// names are deleted only by the new owner.
KitFrame::KitFrame(KitFrame&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      context_(std::move(other.context_)),
      target_(std::move(other.target_)),
      frame_(std::move(other.frame_)) {}

KitFrame::~KitFrame() {
  if (!context_) return;
  // Another context may have become current since the last present, and GL deletes names in
  // whichever one is current.
  hostkit::GLContext::setCurrent(context_.get());
  target_.reset();
  context_.reset();
}

const hostkit::Frame& KitFrame::present(const KitRgb& backdrop) {
  if (!context_) return frame_;
  hostkit::GLContext::setCurrent(context_.get());
  const hostkit::OesFramebuffer& f = hostkit::oes();
  // Presenting names only the binding point, not a renderbuffer, so this frame's own has to be
  // bound again in case other code bound another.
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, target_->framebuffer());
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, target_->renderbuffer());
  glViewport(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_));
  glClearColor(backdrop[0] / 255.0f, backdrop[1] / 255.0f, backdrop[2] / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  hostkit::CaptureSink::shared().setKeepLastFrame(true);
  EXPECT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER_OES));
  frame_ = hostkit::CaptureSink::shared().lastFrame();
  return frame_;
}

const hostkit::Frame& KitFrame::presentSettled(const KitRgb& backdrop) {
  SteppedClock clock;
  // 90 refreshes make up the 1.5 s, at 60 a second. The stepped clock lasts until the return, so
  // the present runs under it too.
  hostkit::RunLoop::main().stepRefreshes(90);
  return present(backdrop);
}

KitRgb KitFrame::at(double x, double y) const {
  const auto pixel = frame_.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  return {pixel[0], pixel[1], pixel[2]};
}

std::optional<hostkit::Point> KitFrame::find(const KitRgb& colour, const hostkit::Point& from, const hostkit::Point& to,
                                             int tolerance) const {
  // The longer axis sets the step count: from (0, 0) to (10, 4) there are 10 steps, and step 5
  // samples (5, 2). Equal ends give 0 steps and one sample. With a length of 2.5 the samples are
  // at 0, 1 and 2, so the end itself is not tested.
  const double steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  for (double i = 0; i <= steps; ++i) {
    const double share = steps > 0 ? i / steps : 0;
    const hostkit::Point point{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
    if (colourNear(at(point.x, point.y), colour, tolerance)) return point;
  }
  return std::nullopt;
}

void tapKit(const hostkit::Point& point) {
  hostkit::TouchDriver finger(hostkit::TouchRouter::shared());
  finger.began({{1, point.x, point.y}});
  finger.ended({{1, point.x, point.y}});
}

void tapKit(const hostkit::View& view) {
  const hostkit::Rect box = view.frameInWindow();
  tapKit(hostkit::Point{box.x + box.width / 2, box.y + box.height / 2});
}

void dragKit(const hostkit::Point& from, const hostkit::Point& to, double seconds, int steps) {
  hostkit::TouchDriver finger(hostkit::TouchRouter::shared());
  finger.began({{1, from.x, from.y}});
  // Counting from 1 puts the last move on the end point: 4 steps give shares of 0.25, 0.5, 0.75
  // and 1. With 0 steps the loop is skipped, and so are its divisions.
  for (int i = 1; i <= steps; ++i) {
    hostkit::Clock::shared().advance(seconds / steps);
    const double t = static_cast<double>(i) / steps;
    finger.moved({{1, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
  }
  finger.ended({{1, to.x, to.y}});
}

}  // namespace testsupport
