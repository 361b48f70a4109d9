/*
 * Decides which way the game may turn and where its GL view sits on the screen. On tablets,
 * appearing and rotating both lead to layoutGLViewWithOrientation(), which computes a scale and a
 * frame; setGlViewTransform() stores them and passes them to the host view. On phones the layout
 * does nothing.
 */
#include "ios/RootViewController.h"

#include <algorithm>

#include "hostkit/device/Device.h"
#include "hostkit/foundation/SystemLog.h"

namespace {

bool isPad() { return hostkit::Device::shared().isPad(); }

}  // namespace

// The values are stored before the host view is looked at, so a transform set while there is no
// host is kept for setGlHostView() to apply.
void RootViewController::setGlViewTransform(float scale, const crane2d::CCRect& displayFrame) {
  m_glViewScale = scale;
  m_glViewDisplayFrame = displayFrame;
  if (!m_glHostView) return;
  m_glHostView->setFrame(hostkit::Rect{displayFrame.origin.x, displayFrame.origin.y, displayFrame.size.width,
                                       displayFrame.size.height});
  m_glHostView->setContentScale(scale);
}

void RootViewController::setGlHostView(std::shared_ptr<hostkit::HostingView> view) {
  m_glHostView = std::move(view);
  // Brings the new host up to the transform already stored; with a null view this changes nothing.
  setGlViewTransform(m_glViewScale, m_glViewDisplayFrame);
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(
    hostkit::InterfaceOrientation orientation) const {
  return isPad() || orientation == hostkit::InterfaceOrientation::Portrait;
}

// A mask of orientations: 30 sets four bits (2 + 4 + 8 + 16), 2 a single one, in line with the
// portrait-only answer phones give above.
int RootViewController::supportedInterfaceOrientations() const { return isPad() ? 30 : 2; }

bool RootViewController::shouldAutorotate() const { return isPad(); }

// Lays out for the orientation that is coming, whereas viewWillAppear() uses the one the status
// bar has now.
void RootViewController::willRotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) {
  if (isPad()) layoutGLViewWithOrientation(orientation);
}

void RootViewController::didRotateFromInterfaceOrientation(hostkit::InterfaceOrientation /*fromOrientation*/) {
  // No orientation sensor here: the device is as the interface shows it.
  const int orientation = static_cast<int>(hostkit::Application::shared().statusBarOrientation());
  hostkit::systemLog("didRotateFromInterfaceOrientation, orientation = %d, %d", orientation, orientation);
  const hostkit::Rect frame = m_glHostView ? m_glHostView->frame() : hostkit::Rect{};
  hostkit::systemLog("test frame {{%g, %g}, {%g, %g}}", frame.x, frame.y, frame.width, frame.height);
}

void RootViewController::viewWillAppear() {
  if (isPad()) layoutGLViewWithOrientation(hostkit::Application::shared().statusBarOrientation());
}

void RootViewController::layoutGLViewWithOrientation(hostkit::InterfaceOrientation orientation) {
  if (!isPad()) return;
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  // The sides are sorted by length, so the result does not depend on which way round the device
  // facts give the screen.
  const float longSide = static_cast<float>(std::max(facts.screenWidth, facts.screenHeight));
  const float shortSide = static_cast<float>(std::min(facts.screenWidth, facts.screenHeight));
  const bool landscape = orientation == hostkit::InterfaceOrientation::LandscapeRight ||
                         orientation == hostkit::InterfaceOrientation::LandscapeLeft;
  if (landscape) {
    // Keeps the upright screen's proportions at the reduced height and centres the picture. On a
    // 1024 x 768 screen the width is 768 * 768 / 1024 = 576, the left edge (1024 - 576) / 2 = 224
    // and the scale 768 / 480 = 1.6.
    const float width = shortSide * shortSide / longSide;
    setGlViewTransform(shortSide / 480.0f,
                       crane2d::CCRect((longSide - width) / 2, 0, width, shortSide));
  } else {
    // Upright, the frame fills the screen: 768 x 1024 at a scale of 1024 / 480, about 2.13.
    setGlViewTransform(longSide / 480.0f, crane2d::CCRect(0, 0, shortSide, longSide));
  }
}
