#ifndef HOSTKIT_APP_RUNLOOP_H
#define HOSTKIT_APP_RUNLOOP_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace hostkit {

class DisplayLink;

// The main thread's run loop: tasks posted from any thread, one-shot and
// repeating timers, and the display refreshes that drive display links.
// Time comes from Clock::shared(): in stepped mode nothing is due until the
// clock is stepped (stepRefreshes). Everything but `post` is for the
// loop's own thread.
class RunLoop {
 public:
  using Task = std::function<void()>;
  using TimerId = std::uint64_t;

  static RunLoop& main();
  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Any thread: runs `task` on the loop's next turn, in posting order.
  void post(Task task);

  // Runs `task` once after `delay` seconds.
  TimerId schedule(double delay, Task task);
  // Runs `task` every `interval` seconds; missed firings are skipped.
  TimerId scheduleRepeating(double interval, Task task);
  void cancel(TimerId id);
  bool isScheduled(TimerId id) const;

  void addDisplayLink(std::shared_ptr<DisplayLink> link);
  void removeDisplayLink(DisplayLink* link);
  std::size_t displayLinkCount() const { return links_.size(); }

  // One turn: posted tasks, due timers and, in real time, a due refresh.
  // When nothing was due, waits up to `maxWait` real seconds for work.
  // Returns whether anything ran.
  bool runOnce(double maxWait = 0);
  // Turns until `done` holds or `timeout` seconds pass: real seconds in
  // real time; in stepped mode virtual seconds, stepping one refresh per
  // turn. Returns done().
  bool runUntil(const std::function<bool()>& done, double timeout);
  // Runs until stop() (from a task, timer or link).
  void run();
  void stop();

  // Stepped mode: `count` refreshes, each advancing the clock by 1/60 s and
  // then serving display links, due timers and posted tasks.
  void stepRefreshes(int count = 1);

 private:
  // Fires at origin + period x count; computed, not summed, so stepped
  // time hits each firing exactly.
  struct Timer {
    double origin;
    double period;
    bool repeats;
    std::int64_t count;
    Task task;
    double fireTime() const { return origin + period * static_cast<double>(count); }
  };

  bool runPosted();
  bool runDueTimers();
  void refreshDisplayLinks();
  double nextDeadline() const;

  std::mutex postMutex_;
  std::condition_variable postCondition_;
  std::deque<Task> posted_;

  std::map<TimerId, Timer> timers_;
  TimerId nextTimerId_ = 1;
  std::vector<std::shared_ptr<DisplayLink>> links_;
  double nextRefresh_ = 0;
  bool stopped_ = false;
};

}  // namespace hostkit

#endif
