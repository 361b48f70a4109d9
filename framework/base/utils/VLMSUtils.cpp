/*
 * Turns the engine's seconds and microseconds into one millisecond count, dropping any smaller
 * remainder.
 */
#include "framework/base/utils/VLMSUtils.h"

#include "crane2d/platform/CCTime.h"

namespace vortlane {

int64_t VLMSUtils::getMillisecond() {
  crane2d::cc_timeval now{};
  crane2d::CCTime::gettimeofdayCrane2d(&now, nullptr);
  return now.tv_sec * 1000 + now.tv_usec / 1000;
}

}  // namespace vortlane
