/*
 * Fills a timeval from the host clock; a null tv is skipped and the result is still 0.
 */
#include "crane2d/platform/CCTime.h"

#include "hostkit/app/Clock.h"

namespace crane2d {

int CCTime::gettimeofdayCrane2d(cc_timeval* tv, void* /*tz*/) {
  if (tv) {
    const hostkit::Timeval now = hostkit::Clock::shared().now();
    tv->tv_sec = now.seconds;
    tv->tv_usec = now.microseconds;
  }
  return 0;
}

}  // namespace crane2d
