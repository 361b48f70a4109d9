/*
 * Holds the process-wide application state and works out screen geometry from it. Device facts
 * give the screen upright, so both the bar's frame and the screen size depend on the orientation
 * stored here.
 */
#include "hostkit/app/Application.h"

#include "hostkit/device/Device.h"

namespace hostkit {
namespace {

constexpr double kStatusBarHeight = 20;

}  // namespace

Application& Application::shared() {
  static Application application;
  return application;
}

Rect Application::statusBarFrame() const {
  if (statusBarHidden_) return {};
  const DeviceFacts& device = Device::shared().facts();
  const double w = device.screenWidth, h = device.screenHeight;
  switch (orientation_) {
    case InterfaceOrientation::PortraitUpsideDown:
      return {0, h - kStatusBarHeight, w, kStatusBarHeight};
    case InterfaceOrientation::LandscapeLeft:
      // The frame stays in upright coordinates, so a sideways bar is a column: on a 320 by 480
      // screen this gives {300, 0, 20, 480}, while screenSize() gives 480 by 320.
      return {w - kStatusBarHeight, 0, kStatusBarHeight, h};
    case InterfaceOrientation::LandscapeRight:
      return {0, 0, kStatusBarHeight, h};
    case InterfaceOrientation::Portrait:
      break;
  }
  return {0, 0, w, kStatusBarHeight};
}

Size Application::screenSize() const {
  const DeviceFacts& device = Device::shared().facts();
  const bool landscape =
      orientation_ == InterfaceOrientation::LandscapeLeft || orientation_ == InterfaceOrientation::LandscapeRight;
  return landscape ? Size{device.screenHeight, device.screenWidth} : Size{device.screenWidth, device.screenHeight};
}

// Assigns over the one instance, so references from shared() stay valid.
void Application::resetForTests() { *this = Application(); }

}  // namespace hostkit
