#ifndef HOSTKIT_APP_DISPLAYLINK_H
#define HOSTKIT_APP_DISPLAYLINK_H

#include <functional>
#include <memory>

namespace hostkit {

class RunLoop;

// The frame clock in place of the display's refresh link: once added to a
// run loop it calls its target every `frameInterval` display refreshes
// (refreshes come 60 times a second) until invalidated.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  static std::shared_ptr<DisplayLink> create(std::function<void()> target);

  // Values below 1 count as 1.
  void setFrameInterval(int refreshes);
  int frameInterval() const { return frameInterval_; }

  void addToRunLoop(RunLoop& loop);
  // Leaves its run loop for good; safe to call from inside the target.
  void invalidate();
  bool isValid() const { return loop_ != nullptr; }

  // Called by the run loop once per display refresh.
  void refresh();

 private:
  explicit DisplayLink(std::function<void()> target) : target_(std::move(target)) {}

  std::function<void()> target_;
  int frameInterval_ = 1;
  int refreshesSinceFire_ = 0;
  RunLoop* loop_ = nullptr;
};

}  // namespace hostkit

#endif
