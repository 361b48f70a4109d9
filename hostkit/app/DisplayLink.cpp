/*
 * Counts display refreshes for one target and calls it each time the count reaches the frame
 * interval, from joining a run loop until invalidate().
 */
#include "hostkit/app/DisplayLink.h"

#include "hostkit/app/RunLoop.h"

namespace hostkit {

std::shared_ptr<DisplayLink> DisplayLink::create(std::function<void()> target) {
  return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(target)));
}

void DisplayLink::setFrameInterval(int refreshes) { frameInterval_ = refreshes < 1 ? 1 : refreshes; }

void DisplayLink::addToRunLoop(RunLoop& loop) {
  if (loop_) return;
  loop_ = &loop;
  refreshesSinceFire_ = 0;
  loop.addDisplayLink(shared_from_this());
}

void DisplayLink::invalidate() {
  RunLoop* loop = loop_;
  loop_ = nullptr;
  if (loop) loop->removeDisplayLink(this);
}

void DisplayLink::refresh() {
  if (!loop_) return;
  if (++refreshesSinceFire_ < frameInterval_) return;
  refreshesSinceFire_ = 0;
  // The target may invalidate the link and drop the last other reference; this one keeps the
  // object alive until the call returns.
  std::shared_ptr<DisplayLink> keepAlive = shared_from_this();
  if (target_) target_();
}

}  // namespace hostkit
