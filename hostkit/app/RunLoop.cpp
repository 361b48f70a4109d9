/*
 * Runs work for one thread in turns. Other threads hand tasks over through a mutex-guarded queue,
 * while timers and display links are unguarded members. In real time runOnce serves posted tasks,
 * due timers and then a due refresh, and sleeps on the condition variable if nothing ran. In
 * stepped mode time moves through stepRefreshes, so runUntil and run call it to make progress.
 */
#include "hostkit/app/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "hostkit/app/Clock.h"
#include "hostkit/app/DisplayLink.h"

namespace hostkit {
namespace {

// Floor for repeating intervals, in seconds: it keeps the period above zero, since runDueTimers
// divides by it.
constexpr double kMinimumPeriod = 1e-4;

double now() { return Clock::shared().uptime(); }
bool stepped() { return Clock::shared().mode() == Clock::Mode::Stepped; }

}  // namespace

RunLoop& RunLoop::main() {
  static RunLoop* loop = new RunLoop;  // never destroyed: workers may post at exit
  return *loop;
}

RunLoop::RunLoop() = default;

RunLoop::~RunLoop() {
  for (const std::shared_ptr<DisplayLink>& link : std::vector<std::shared_ptr<DisplayLink>>(links_)) {
    link->invalidate();
  }
}

void RunLoop::post(Task task) {
  if (!task) return;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(task));
  }
  postCondition_.notify_one();
}

RunLoop::TimerId RunLoop::schedule(double delay, Task task) {
  const TimerId id = nextTimerId_++;
  // The count starts at 1, so a delay of 2 s set at 10 s fires at 10 + 2 x 1 = 12; a negative
  // delay counts as 0.
  timers_[id] = Timer{now(), std::max(delay, 0.0), false, 1, std::move(task)};
  return id;
}

RunLoop::TimerId RunLoop::scheduleRepeating(double interval, Task task) {
  const TimerId id = nextTimerId_++;
  timers_[id] = Timer{now(), std::max(interval, kMinimumPeriod), true, 1, std::move(task)};
  return id;
}

void RunLoop::cancel(TimerId id) { timers_.erase(id); }

bool RunLoop::isScheduled(TimerId id) const { return timers_.count(id) != 0; }

void RunLoop::addDisplayLink(std::shared_ptr<DisplayLink> link) {
  if (!link || std::find(links_.begin(), links_.end(), link) != links_.end()) return;
  // The refresh beat starts afresh with the first link; a nextRefresh_ left over from earlier
  // links would make a refresh due at once.
  if (links_.empty()) nextRefresh_ = now() + Clock::kRefreshInterval;
  links_.push_back(std::move(link));
}

void RunLoop::removeDisplayLink(DisplayLink* link) {
  links_.erase(std::remove_if(links_.begin(), links_.end(),
                              [link](const std::shared_ptr<DisplayLink>& l) { return l.get() == link; }),
               links_.end());
}

bool RunLoop::runPosted() {
  std::deque<Task> tasks;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // Taking the whole queue lets the tasks run without the lock, so they may post; what they post
    // waits for the next call.
    tasks.swap(posted_);
  }
  for (Task& task : tasks) task();
  return !tasks.empty();
}

bool RunLoop::runDueTimers() {
  const double t = now();
  std::vector<std::pair<double, TimerId>> due;
  for (const auto& [id, timer] : timers_) {
    if (timer.fireTime() <= t + Clock::kTimeSlack) due.emplace_back(timer.fireTime(), id);
  }
  // Timers with equal fire times run in id order, that is in the order they were scheduled.
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    auto it = timers_.find(entry.second);
    if (it == timers_.end()) continue;  // cancelled by an earlier timer
    Task task = it->second.task;        // the timer may cancel itself
    if (it->second.repeats) {
      Timer& timer = it->second;
      ++timer.count;
      if (timer.fireTime() <= t + Clock::kTimeSlack) {
        // Skips missed firings: with origin 0, period 1 and count 2 at t = 3.5, the count becomes
        // floor(3.5) + 1 = 4, so the next firing is at 4.
        timer.count = static_cast<std::int64_t>(std::floor((t + Clock::kTimeSlack - timer.origin) / timer.period)) + 1;
      }
    } else {
      timers_.erase(it);
    }
    task();
  }
  return !due.empty();
}

void RunLoop::refreshDisplayLinks() {
  for (const std::shared_ptr<DisplayLink>& link : std::vector<std::shared_ptr<DisplayLink>>(links_)) {
    if (link->isValid()) link->refresh();
  }
}

double RunLoop::nextDeadline() const {
  double deadline = std::numeric_limits<double>::infinity();
  for (const auto& entry : timers_) deadline = std::min(deadline, entry.second.fireTime());
  if (!links_.empty() && !stepped()) deadline = std::min(deadline, nextRefresh_);
  return deadline;
}

bool RunLoop::runOnce(double maxWait) {
  bool ran = runPosted();
  ran = runDueTimers() || ran;
  if (!stepped() && !links_.empty() && now() + Clock::kTimeSlack >= nextRefresh_) {
    // A late loop drops the refreshes it missed, as a display does.
    nextRefresh_ = std::max(nextRefresh_ + Clock::kRefreshInterval, now());
    refreshDisplayLinks();
    ran = true;
  }
  if (ran || maxWait <= 0) return ran;

  double wait = maxWait;
  // Sleeps no longer than until the next timer or refresh; one that comes due meanwhile is served
  // by the following turn.
  if (!stepped()) wait = std::min(wait, std::max(nextDeadline() - now(), 0.0));
  {
    std::unique_lock<std::mutex> lock(postMutex_);
    postCondition_.wait_for(lock, std::chrono::duration<double>(wait), [this] { return !posted_.empty(); });
  }
  return runPosted();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeout) {
  if (stepped()) {
    const double end = now() + timeout;
    while (true) {
      runOnce(0);
      if (done()) return true;
      if (now() + Clock::kTimeSlack >= end) return false;
      stepRefreshes(1);
    }
  }
  const double end = now() + timeout;
  while (!done()) {
    const double left = end - now();
    if (left <= 0) return false;
    runOnce(std::min(left, 0.05));
  }
  return true;
}

void RunLoop::run() {
  stopped_ = false;
  while (!stopped_) {
    if (stepped()) {
      stepRefreshes(1);
    } else {
      runOnce(0.05);
    }
  }
}

void RunLoop::stop() { stopped_ = true; }

void RunLoop::stepRefreshes(int count) {
  for (int i = 0; i < count; ++i) {
    Clock::shared().stepRefreshes(1);
    // The clock has moved already, so timers reached by this step fire in it, and tasks posted by
    // links or timers still run in it.
    refreshDisplayLinks();
    runDueTimers();
    runPosted();
  }
}

}  // namespace hostkit
