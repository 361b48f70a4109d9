/*
 * Answers time queries from the system clocks or from a virtual clock, as the mode says. Virtual
 * time is a base taken on entering stepped mode plus a count of refreshes and a sum of extra
 * nanoseconds, which stepRefreshes() and advance() raise. The mutex is not recursive, so
 * wallTime() goes through now() without locking first.
 */
#include "hostkit/app/Clock.h"

#include <cmath>
#include <ctime>

namespace hostkit {
namespace {

Timeval systemTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return {static_cast<std::int64_t>(ts.tv_sec), static_cast<std::int64_t>(ts.tv_nsec / 1000)};
}

double systemUptime() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// 1e9 / 60 ns per refresh is 50,000,000 / 3: kept as a fraction so no
// rounding builds up over many refreshes.
constexpr std::int64_t kNanosPerThreeRefreshes = 50000000;

}  // namespace

Clock& Clock::shared() {
  static Clock clock;
  return clock;
}

Clock::Mode Clock::mode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mode_;
}

void Clock::setMode(Mode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Setting the mode already in force changes nothing, so a running stepped period keeps its
  // counts and base.
  if (mode == mode_) return;
  mode_ = mode;
  // Counts run from the start of a stepped period; real time has none.
  refreshes_ = 0;
  extraNanos_ = 0;
  if (mode == Mode::Stepped) {
    baseSeconds_ = systemTime().seconds;
    baseUptime_ = std::floor(systemUptime());
  }
}

// The caller must hold the mutex. Adding 1 before dividing by 3 rounds to the nearest nanosecond:
// one refresh gives 50,000,001 / 3 = 16,666,667, and three give exactly 50,000,000.
std::int64_t Clock::elapsedNanosLocked() const {
  return (refreshes_ * kNanosPerThreeRefreshes + 1) / 3 + extraNanos_;
}

Timeval Clock::now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (mode_ == Mode::RealTime) return systemTime();
  // Rounds to the nearest microsecond: one refresh, 16,666,667 ns, becomes 16,667.
  const std::int64_t micros = (elapsedNanosLocked() + 500) / 1000;
  return {baseSeconds_ + micros / 1000000, micros % 1000000};
}

double Clock::wallTime() const {
  const Timeval t = now();
  return static_cast<double>(t.seconds) + static_cast<double>(t.microseconds) * 1e-6;
}

double Clock::uptime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (mode_ == Mode::RealTime) return systemUptime();
  // Divides the refresh count directly instead of using the rounded nanoseconds, so 60 refreshes
  // add exactly one second.
  return baseUptime_ + static_cast<double>(refreshes_) / kRefreshesPerSecond +
         static_cast<double>(extraNanos_) * 1e-9;
}

void Clock::stepRefreshes(std::int64_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (mode_ == Mode::Stepped && count > 0) refreshes_ += count;
}

void Clock::advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (mode_ == Mode::Stepped && seconds > 0) extraNanos_ += std::llround(seconds * 1e9);
}

std::int64_t Clock::refreshCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return refreshes_;
}

double Clock::steppedElapsed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<double>(refreshes_) / kRefreshesPerSecond + static_cast<double>(extraNanos_) * 1e-9;
}

}  // namespace hostkit
