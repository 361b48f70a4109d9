/*
 * Turns life-cycle events into a delegate call followed by a notification, with two flags that
 * make repeated or out-of-order changes do nothing. Once termination has begun, background and
 * foreground changes are ignored, while memory warnings still go through.
 */
#include "hostkit/app/LifeCycle.h"

#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/NotificationCenter.h"

namespace hostkit {
namespace {

void step(const std::function<void()>& handler, const char* notification) {
  if (handler) handler();
  NotificationCenter::defaultCenter().post(notification);
}

}  // namespace

LifeCycle& LifeCycle::shared() {
  static LifeCycle instance;
  return instance;
}

void LifeCycle::enterBackground() {
  if (background_ || terminating_) return;
  // Set before the steps run, so a handler that asks for the background again returns at once and
  // isInBackground() already answers true.
  background_ = true;
  step(delegate_.willResignActive, "UIApplicationWillResignActiveNotification");
  step(delegate_.didEnterBackground, "UIApplicationDidEnterBackgroundNotification");
}

void LifeCycle::enterForeground() {
  if (!background_ || terminating_) return;
  background_ = false;
  step(delegate_.willEnterForeground, "UIApplicationWillEnterForegroundNotification");
  step(delegate_.didBecomeActive, "UIApplicationDidBecomeActiveNotification");
}

void LifeCycle::terminate() {
  if (terminating_) return;
  terminating_ = true;
  step(delegate_.willTerminate, "UIApplicationWillTerminateNotification");
  RunLoop::main().stop();
}

void LifeCycle::memoryWarning() {
  step(delegate_.didReceiveMemoryWarning, "UIApplicationDidReceiveMemoryWarningNotification");
}

}  // namespace hostkit
