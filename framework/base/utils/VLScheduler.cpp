/*
 * Runs script handlers from a half-second engine timer that starts with the first scheduled entry.
 * Each update reads the clock once, in whole seconds, and passes it to tick, which decides how
 * many calls an entry is due. Unscheduling one handler only marks its entry as done, and update
 * drops marked entries from the array later, so handlers can change the schedule while it is being
 * walked.
 */
#include "framework/base/utils/VLScheduler.h"

#include "crane2d/CCScheduler.h"
#include "framework/base/luasupport/VLScriptEngine.h"
#include "framework/base/utils/VLMSUtils.h"

using crane2d::CCArray;

namespace vortlane {

namespace {
constexpr double kTickSeconds = 0.5;
constexpr unsigned int kFirstCapacity = 20;

VLScheduleScriptEntry* entryAt(CCArray* entries, unsigned int index) {
  return static_cast<VLScheduleScriptEntry*>(entries->objectAtIndex(index));
}
}  // namespace

VLScheduler* VLScheduler::sharedVLScheduler() {
  static VLScheduler* shared = new VLScheduler();
  return shared;
}

VLScheduler::~VLScheduler() {
  if (m_pEntries) {
    crane2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(VLScheduler::update), this);
    m_pEntries->release();
  }
}

unsigned int VLScheduler::scheduleScriptFunc(unsigned int handler, int interval, bool repeat) {
  if (!m_pEntries) {
    m_pEntries = CCArray::arrayWithCapacity(kFirstCapacity);
    m_pEntries->retain();
    crane2d::CCScheduler::sharedScheduler()->scheduleSelector(
        schedule_selector(VLScheduler::update), this, kTickSeconds, false);
  }
  auto* entry = new VLScheduleScriptEntry(interval, repeat, handler);
  m_pEntries->addObject(entry);
  entry->release();
  return handler;
}

// Searches from the newest entry back and marks just one.
void VLScheduler::unscheduleScriptEntry(unsigned int handler) {
  if (!m_pEntries) return;
  for (unsigned int i = m_pEntries->count(); i-- > 0;) {
    VLScheduleScriptEntry* entry = entryAt(m_pEntries, i);
    if (entry->handler == handler) {
      entry->done = true;
      return;
    }
  }
}

void VLScheduler::unscheduleAll() {
  if (!m_pEntries) return;
  // Marked too, so a tick walking its own copy skips them.
  for (unsigned int i = 0; i < m_pEntries->count(); ++i) entryAt(m_pEntries, i)->done = true;
  m_pEntries->removeAllObjects();
}

void VLScheduler::update(double) {
  if (!m_pEntries) return;
  // Handlers may schedule or unschedule: walk a copy; new entries wait a tick.
  CCArray* walk = CCArray::arrayWithArray(m_pEntries);
  // Keeps the copy, and through it the entries, alive even if a handler empties m_pEntries.
  walk->retain();
  const int64_t now = VLMSUtils::getMillisecond() / 1000;
  for (unsigned int i = walk->count(); i-- > 0;) {
    VLScheduleScriptEntry* entry = entryAt(walk, i);
    if (entry->done) {
      m_pEntries->removeObject(entry);
    } else {
      tick(entry, now);
    }
  }
  walk->release();
}

void VLScheduler::tick(VLScheduleScriptEntry* entry, int64_t now) {
  // The first tick only sets the starting second, so the interval counts from then and not from
  // scheduling.
  if (entry->lastSecond == -1) {
    entry->lastSecond = now;
    entry->count = 0;
    return;
  }
  // A one-shot entry that has had its call is marked on the next tick and removed on the one
  // after.
  if (!entry->repeat && entry->count > 0) {
    entry->done = true;
    return;
  }
  // An interval under one second would never catch up: once per tick then.
  const int64_t step = entry->interval > 0 ? entry->interval : 0;
  // With interval 5 and lastSecond 100, a tick at 112 calls twice, for 105 and 110, and the next
  // call falls due at 115. done is checked again each round because a handler may unschedule
  // itself.
  while (!entry->done && now >= entry->lastSecond + step) {
    if (entry->handler != 0) {
      if (crane2d::CCScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeSchedule(static_cast<int>(entry->handler), entry->interval);
      }
    }
    entry->lastSecond = step > 0 ? entry->lastSecond + step : now;
    entry->count += 1;
    if (!entry->repeat || step == 0) break;
  }
}

}  // namespace vortlane
