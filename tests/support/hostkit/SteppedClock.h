#ifndef TESTS_SUPPORT_HOSTKIT_STEPPEDCLOCK_H
#define TESTS_SUPPORT_HOSTKIT_STEPPEDCLOCK_H

#include "hostkit/app/Clock.h"

namespace testsupport {

// Puts the process clock in stepped mode for one scope.
class SteppedClock {
 public:
  SteppedClock() {
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::RealTime);
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
  }
  ~SteppedClock() { hostkit::Clock::shared().setMode(hostkit::Clock::Mode::RealTime); }
};

}  // namespace testsupport

#endif
