#ifndef FRAMEWORK_BASE_UTILS_VLSCHEDULER_H
#define FRAMEWORK_BASE_UTILS_VLSCHEDULER_H

#include <cstdint>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCObject.h"

namespace vortlane {

// One script handler called every `interval` whole seconds of wall time.
class VLScheduleScriptEntry : public crane2d::CCObject {
 public:
  VLScheduleScriptEntry(int interval, bool repeat, unsigned int handler)
      : interval(interval), repeat(repeat), handler(handler) {}

  int interval;
  bool repeat;
  unsigned int handler;
  int64_t lastSecond = -1;
  int count = 0;
  bool done = false;
};

// Calls script handlers on a whole-second wall-clock timer, catching up on
// the intervals that passed while the game was paused. Never frees a handler.
class VLScheduler : public crane2d::CCObject {
 public:
  static VLScheduler* sharedVLScheduler();
  ~VLScheduler() override;

  unsigned int scheduleScriptFunc(unsigned int handler, int interval, bool repeat);
  void unscheduleScriptEntry(unsigned int handler);
  void unscheduleAll();
  void update(double dt) override;

 private:
  void tick(VLScheduleScriptEntry* entry, int64_t now);

  crane2d::CCArray* m_pEntries = nullptr;
};

}  // namespace vortlane

#endif
