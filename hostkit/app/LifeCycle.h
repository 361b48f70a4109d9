#ifndef HOSTKIT_APP_LIFECYCLE_H
#define HOSTKIT_APP_LIFECYCLE_H

#include <functional>

namespace hostkit {

// The application's life-cycle steps as the platform delivers them: each
// calls the delegate's handlers, then posts the platform notifications that
// views observe. Process signals drive it (LifeCycleSignals.h); a window's
// focus events or tests may too. Main thread only.
class LifeCycle {
 public:
  struct Delegate {
    std::function<void()> willResignActive;
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
    std::function<void()> didBecomeActive;
    std::function<void()> willTerminate;
    std::function<void()> didReceiveMemoryWarning;
  };

  static LifeCycle& shared();
  void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

  // Resign active, then enter the background; nothing when already there.
  void enterBackground();
  // Enter the foreground, then become active; nothing unless in the background.
  void enterForeground();
  // Will terminate (once), then the main run loop stops.
  void terminate();
  void memoryWarning();

  bool isInBackground() const { return background_; }
  bool isTerminating() const { return terminating_; }
  // No delegate, in the foreground, not terminating (tests).
  void resetForTests() { *this = LifeCycle(); }

 private:
  LifeCycle() = default;
  Delegate delegate_;
  bool background_ = false;
  bool terminating_ = false;
};

}  // namespace hostkit

#endif
