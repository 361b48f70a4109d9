#ifndef HOSTKIT_APP_APPLICATION_H
#define HOSTKIT_APP_APPLICATION_H

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

// Interface orientations as the platform numbers them.
enum class InterfaceOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// The application's platform facts: status bar and icon badge. Main thread
// only; tests set and read them directly.
class Application {
 public:
  static Application& shared();

  InterfaceOrientation statusBarOrientation() const { return orientation_; }
  void setStatusBarOrientation(InterfaceOrientation orientation) {
    orientation_ = orientation;
    ++orientationChanges_;
  }
  // How many times the orientation was changed (tests check "left alone").
  int statusBarOrientationChanges() const { return orientationChanges_; }

  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  // Zero while hidden; otherwise a 20-point bar along the top of the screen
  // as the orientation puts it, in screen coordinates.
  Rect statusBarFrame() const;
  // The screen in points, turned with the status bar (device facts are portrait).
  Size screenSize() const;

  // While disabled the screen never dims for want of touches. Recorded here;
  // a desktop window inhibits its screen saver while it is set.
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

  int iconBadgeNumber() const { return badge_; }
  void setIconBadgeNumber(int number) { badge_ = number; }

  // Whether the application is in the background state: from entering the
  // background until it is active again (returning still counts).
  bool isInBackground() const { return background_; }
  void setInBackground(bool background) { background_ = background; }
  // Back to launch state (tests).
  void resetForTests();

 private:
  Application() = default;
  InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
  int orientationChanges_ = 0;
  bool statusBarHidden_ = false;
  bool idleTimerDisabled_ = false;
  int badge_ = 0;
  bool background_ = false;
};

}  // namespace hostkit

#endif
