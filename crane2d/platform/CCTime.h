#ifndef CRANE2D_PLATFORM_CCTIME_H
#define CRANE2D_PLATFORM_CCTIME_H

#include <cstdint>

namespace crane2d {

struct cc_timeval {
  std::int64_t tv_sec;
  std::int64_t tv_usec;
};

class CCTime {
 public:
  // Fills tv with the wall-clock time (the platform's clock, which is the
  // virtual clock when time is stepped); always returns 0.
  static int gettimeofdayCrane2d(cc_timeval* tv, void* tz);
};

}  // namespace crane2d

#endif
