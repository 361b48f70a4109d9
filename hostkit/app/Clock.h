#ifndef HOSTKIT_APP_CLOCK_H
#define HOSTKIT_APP_CLOCK_H

#include <cstdint>
#include <mutex>

namespace hostkit {

struct Timeval {
  std::int64_t seconds = 0;
  std::int64_t microseconds = 0;
};

// The one time source of the process. Real-time mode reads the system
// clock. Stepped mode is a virtual clock that moves only when told: each
// display refresh is exactly 1/60 s, so tests step time and never sleep.
// Thread-safe.
class Clock {
 public:
  enum class Mode { RealTime, Stepped };
  static constexpr int kRefreshesPerSecond = 60;
  static constexpr double kRefreshInterval = 1.0 / kRefreshesPerSecond;
  // Times are sums of doubles: a moment this close to a deadline has reached
  // it, so whatever is due at exactly a stepped time happens on that step.
  static constexpr double kTimeSlack = 1e-9;

  static Clock& shared();

  Mode mode() const;
  // Entering stepped mode starts the virtual clock at the current whole
  // second of wall time (and the current uptime); it then stands still.
  void setMode(Mode mode);

  // Wall-clock time (what gettimeofday gives).
  Timeval now() const;
  // The same wall time as seconds since 1970 with fractions (what a date's
  // time interval gives), for counting across the background.
  double wallTime() const;
  // Seconds on a steady scale for timers and frame pacing.
  double uptime() const;

  // Stepped mode only (ignored in real time): move on `count` refreshes or
  // a number of seconds (negative values are ignored).
  void stepRefreshes(std::int64_t count = 1);
  void advance(double seconds);

  // Refreshes stepped since stepped mode began (0 in real time).
  std::int64_t refreshCount() const;
  // Virtual seconds since stepped mode began (exactly refreshes / 60 when
  // only refreshes were stepped).
  double steppedElapsed() const;

 private:
  Clock() = default;
  std::int64_t elapsedNanosLocked() const;

  mutable std::mutex mutex_;
  Mode mode_ = Mode::RealTime;
  std::int64_t baseSeconds_ = 0;
  double baseUptime_ = 0;
  std::int64_t refreshes_ = 0;
  std::int64_t extraNanos_ = 0;
};

}  // namespace hostkit

#endif
