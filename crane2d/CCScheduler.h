#ifndef CRANE2D_CCSCHEDULER_H
#define CRANE2D_CCSCHEDULER_H

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCArray;

// A method of the target taking the elapsed time in seconds.
typedef void (CCObject::*SEL_SCHEDULE)(double);
#define schedule_selector(method) static_cast<::crane2d::SEL_SCHEDULE>(&method)

// Interval timer for a selector or a script handler; fires at most once a frame.
class CCTimer final : public CCObject {
 public:
  CCTimer() = default;
  ~CCTimer() override;

  // The timer made here owns the handler and releases it when it goes.
  static CCTimer* timerWithScriptHandler(int handler, double interval);
  bool initWithTarget(CCObject* target, SEL_SCHEDULE selector, double interval = 0);
  bool initWithScriptHandler(int handler, double interval);

  void update(double dt) override;

  double getInterval() const { return m_fInterval; }
  void setInterval(double interval) { m_fInterval = interval; }
  SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
  int getScriptHandler() const { return m_nScriptHandler; }

 private:
  SEL_SCHEDULE m_pfnSelector = nullptr;
  double m_fInterval = 0;
  CCObject* m_pTarget = nullptr;
  double m_fElapsed = -1;
  int m_nScriptHandler = 0;
  bool m_bOwnsScriptHandler = false;
};

// Advances per-frame updates (by priority), selector timers and script
// functions once per frame; safe against changes made during a tick.
class CCScheduler : public CCObject {
 public:
  static CCScheduler* sharedScheduler();
  static void purgeSharedScheduler();

  ~CCScheduler() override;

  double getTimeScale() const { return m_fTimeScale; }
  void setTimeScale(double scale) { m_fTimeScale = scale; }

  void tick(double dt);

  void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, double interval, bool paused);
  void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
  void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
  void unscheduleUpdateForTarget(const CCObject* target);
  void unscheduleAllSelectorsForTarget(CCObject* target);
  void unscheduleAllSelectors();

  unsigned int scheduleScriptFunc(unsigned int handler, double interval, bool paused);
  void unscheduleScriptEntry(unsigned int scheduleScriptEntryID);

  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  bool isTargetPaused(CCObject* target);

 private:
  // Entries live by value in contiguous arrays, so a tick walks memory in
  // order. An entry removed outside a tick (or a selector entry removed
  // during one) leaves a hole, a null target, until the array is compacted.
  struct UpdateEntry {
    CCObject* target;
    int priority;
    bool paused;
    bool markedForDeletion;
  };
  struct UpdateList {
    std::vector<UpdateEntry> entries;  // in calling order
    std::ptrdiff_t cursor = -1;        // the entry being ticked, or -1
    std::size_t holes = 0;
  };
  struct UpdateSlot {
    UpdateList* list;
    std::size_t index;
  };
  struct SelectorEntry {
    CCObject* target;
    std::vector<CCTimer*> timers;  // each retained once
    int timerIndex;                // -1 when the timer at 0 was removed during its tick
    CCTimer* currentTimer;
    bool currentTimerSalvaged;
    bool paused;
  };

  CCScheduler();

  void abandonTick();

  UpdateEntry* updateEntryFor(const CCObject* target);
  SelectorEntry* selectorEntryFor(const CCObject* target);
  void insertUpdateEntry(UpdateList& list, CCObject* target, int priority, bool paused);
  void removeUpdateEntry(const CCObject* target);
  void removeSelectorEntry(std::size_t index);
  void compactUpdateList(UpdateList& list);
  void compactSelectors();

  double m_fTimeScale = 1.0;
  UpdateList m_updatesNegList;
  UpdateList m_updates0List;
  UpdateList m_updatesPosList;
  std::unordered_map<const CCObject*, UpdateSlot> m_updateIndex;
  std::unordered_map<const CCObject*, std::size_t> m_selectorIndex;
  std::vector<SelectorEntry> m_selectors;  // in insertion order
  std::size_t m_selectorHoles = 0;
  std::ptrdiff_t m_currentTarget = -1;     // the selector entry being ticked, or -1
  bool m_bCurrentTargetSalvaged = false;
  bool m_bUpdateHashLocked = false;
  CCArray* m_pScriptHandlerEntries = nullptr;
};

}  // namespace crane2d

#endif
