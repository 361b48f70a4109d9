#ifndef FRAMEWORK_BASE_UTILS_VLMSUTILS_H
#define FRAMEWORK_BASE_UTILS_VLMSUTILS_H

#include <cstdint>

namespace vortlane {

class VLMSUtils {
 public:
  // Wall-clock milliseconds through the engine's time-of-day function.
  static int64_t getMillisecond();
};

}  // namespace vortlane

#endif
