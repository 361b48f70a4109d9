#ifndef TESTS_HOSTKIT_STEPPEDCLOCK_H
#define TESTS_HOSTKIT_STEPPEDCLOCK_H

#include "hostkit/app/Clock.h"

namespace hostkit {

// Puts the process clock in stepped mode for one scope.
class SteppedClock {
 public:
  SteppedClock() {
    Clock::shared().setMode(Clock::Mode::RealTime);
    Clock::shared().setMode(Clock::Mode::Stepped);
  }
  ~SteppedClock() { Clock::shared().setMode(Clock::Mode::RealTime); }
};

}  // namespace hostkit

#endif
