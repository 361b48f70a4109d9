/*
 * Drives per-frame updates, interval timers and script functions from one tick, which scales the
 * elapsed time and then runs the update lists by priority, the selector timers target by target,
 * and the script entries. Hash maps lead from a target to its slot in a contiguous array, so code
 * that moves a slot must rewrite the stored index. Callbacks may schedule and unschedule during
 * the walk, so m_bUpdateHashLocked holds back compaction and turns removal of an update into a
 * mark swept at the end. Entries retain their targets; timers do not.
 */
#include "crane2d/CCScheduler.h"

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/script_support/CCScriptSupport.h"

namespace crane2d {

// ---- CCTimer ----

CCTimer* CCTimer::timerWithScriptHandler(int handler, double interval) {
  auto* timer = new CCTimer();
  timer->initWithScriptHandler(handler, interval);
  timer->m_bOwnsScriptHandler = true;
  timer->autorelease();
  return timer;
}

CCTimer::~CCTimer() {
  if (!m_bOwnsScriptHandler || !m_nScriptHandler) return;
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->removeLuaHandler(m_nScriptHandler);
  }
}

bool CCTimer::initWithTarget(CCObject* target, SEL_SCHEDULE selector, double interval) {
  m_pTarget = target;
  m_pfnSelector = selector;
  m_fInterval = interval;
  // -1 marks a timer that has not been updated yet; update turns it into 0 without counting that
  // first dt.
  m_fElapsed = -1;
  return true;
}

bool CCTimer::initWithScriptHandler(int handler, double interval) {
  m_nScriptHandler = handler;
  m_fInterval = interval;
  m_fElapsed = -1;
  return true;
}

// The first call starts the clock at 0, later calls add dt. With interval 0.5 and dt 0.2 the calls
// see 0, 0.2, 0.4 and 0.6, so the fourth fires and passes 0.6; the excess 0.1 is dropped, not
// carried over. Interval 0 fires on the first call too, with 0.
void CCTimer::update(double dt) {
  if (m_fElapsed == -1) {
    m_fElapsed = 0;
  } else {
    m_fElapsed += dt;
  }
  if (m_fElapsed < m_fInterval) return;
  if (m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
  if (m_nScriptHandler) {
    // (no engine: the script's function cannot run, and nothing else does)
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->executeSchedule(m_nScriptHandler, m_fElapsed);
    }
  }
  // Written after the callback, so a selector timer has to outlive its own removal from inside it;
  // the unschedule methods and the tick arrange that through currentTimerSalvaged.
  m_fElapsed = 0;
}

// ---- singleton ----

namespace {

constexpr std::size_t kInitialTimerCapacity = 10;
CCScheduler* pSharedScheduler = nullptr;

void releaseTimers(std::vector<CCTimer*>& timers) {
  std::vector<CCTimer*> held;
  held.swap(timers);
  for (CCTimer* timer : held) timer->release();
}

// Holes are swept once they make up half of an array, so unscheduling many
// targets between ticks stays cheap.
bool worthCompacting(std::size_t holes, std::size_t size) { return holes > 0 && holes * 2 >= size; }

}  // namespace

CCScheduler* CCScheduler::sharedScheduler() {
  if (!pSharedScheduler) pSharedScheduler = new CCScheduler();
  return pSharedScheduler;
}

void CCScheduler::purgeSharedScheduler() {
  if (!pSharedScheduler) return;
  CCScheduler* scheduler = pSharedScheduler;
  // Cleared before the release: a target let go by the destructor that asks for the shared
  // scheduler gets a new one, not the one being destroyed.
  pSharedScheduler = nullptr;
  scheduler->release();
}

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() {
  // Has to come first: with the lock cleared and no current target, unscheduleAllSelectors removes
  // entries at once rather than leaving them for a tick that will not return.
  abandonTick();
  unscheduleAllSelectors();
  if (pSharedScheduler == this) pSharedScheduler = nullptr;
  if (m_pScriptHandlerEntries) m_pScriptHandlerEntries->release();
}

// Destroyed inside its own tick (the game ended from an update, a timer or a
// script function), the scheduler never gets back to that tick: whatever
// waits for its sweep or for a call to return is let go now.
void CCScheduler::abandonTick() {
  m_bUpdateHashLocked = false;
  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) list->cursor = -1;
  if (m_currentTarget >= 0) {
    SelectorEntry& entry = m_selectors[static_cast<std::size_t>(m_currentTarget)];
    if (entry.currentTimer && entry.currentTimerSalvaged) entry.currentTimer->release();
    entry.currentTimer = nullptr;
    entry.currentTimerSalvaged = false;
  }
  m_currentTarget = -1;
  m_bCurrentTargetSalvaged = false;
}

// ---- lookups and compaction ----

CCScheduler::UpdateEntry* CCScheduler::updateEntryFor(const CCObject* target) {
  auto found = m_updateIndex.find(target);
  if (found == m_updateIndex.end()) return nullptr;
  return &found->second.list->entries[found->second.index];
}

CCScheduler::SelectorEntry* CCScheduler::selectorEntryFor(const CCObject* target) {
  auto found = m_selectorIndex.find(target);
  return found == m_selectorIndex.end() ? nullptr : &m_selectors[found->second];
}

// Closes the holes while keeping the calling order. From [A, hole, B], B moves from 2 to 1 and its
// stored index follows; A stays and needs no change. Callers run it while the list's cursor is -1.
void CCScheduler::compactUpdateList(UpdateList& list) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (!list.entries[i].target) continue;
    if (kept != i) {
      list.entries[kept] = list.entries[i];
      m_updateIndex[list.entries[kept].target].index = kept;
    }
    ++kept;
  }
  list.entries.resize(kept);
  list.holes = 0;
}

void CCScheduler::compactSelectors() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_selectors.size(); ++i) {
    if (!m_selectors[i].target) continue;
    if (kept != i) {
      m_selectors[kept] = std::move(m_selectors[i]);
      m_selectorIndex[m_selectors[kept].target] = kept;
    }
    ++kept;
  }
  m_selectors.resize(kept);
  m_selectorHoles = 0;
}

// ---- selectors ----

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, double interval,
                                   bool paused) {
  if (!selector || !target) return;
  SelectorEntry* entry = selectorEntryFor(target);
  if (!entry) {
    target->retain();
    m_selectorIndex[target] = m_selectors.size();
    m_selectors.push_back(SelectorEntry{target, {}, 0, nullptr, false, paused});
    entry = &m_selectors.back();
    entry->timers.reserve(kInitialTimerCapacity);
  } else {
    for (CCTimer* timer : entry->timers) {
      if (timer->getSelector() == selector) {
        // Elapsed time is kept: going from 2 to 0.5 with 1 second on the clock fires at the
        // timer's next update. The paused argument has no effect for a target that already has an
        // entry.
        timer->setInterval(interval);
        return;
      }
    }
  }
  auto* timer = new CCTimer();
  timer->initWithTarget(target, selector, interval);
  entry->timers.push_back(timer);
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
  if (!target || !selector) return;
  auto found = m_selectorIndex.find(target);
  if (found == m_selectorIndex.end()) return;
  std::size_t index = found->second;
  SelectorEntry& entry = m_selectors[index];
  for (std::size_t i = 0; i < entry.timers.size(); ++i) {
    CCTimer* timer = entry.timers[i];
    if (timer->getSelector() != selector) continue;
    if (timer == entry.currentTimer && !entry.currentTimerSalvaged) {
      // This timer is in the middle of its callback. The extra reference outlasts the release
      // below, and the tick drops it once update returns.
      timer->retain();
      entry.currentTimerSalvaged = true;
    }
    entry.timers.erase(entry.timers.begin() + static_cast<std::ptrdiff_t>(i));
    timer->release();
    // Keeps the tick's loop from skipping a timer: with [A, B, C] and B running at 1, removing B
    // puts C at 1, so the index goes to 0 and the loop's increment lands on C.
    if (static_cast<int>(i) <= entry.timerIndex) --entry.timerIndex;
    if (entry.timers.empty()) {
      if (m_currentTarget == static_cast<std::ptrdiff_t>(index)) {
        // The tick is still inside this entry, so it removes the entry itself after the timers,
        // and leaves it if timers were added meanwhile.
        m_bCurrentTargetSalvaged = true;
      } else {
        removeSelectorEntry(index);
      }
    }
    return;
  }
}

// The target's reference goes last, since that release may destroy the target and run code that
// calls the scheduler again. During a tick the slot stays as a hole so that the tick's indices
// remain valid; outside one, a single hole among two slots is enough to compact, one among three
// is not.
void CCScheduler::removeSelectorEntry(std::size_t index) {
  SelectorEntry& entry = m_selectors[index];
  CCObject* target = entry.target;
  m_selectorIndex.erase(target);
  releaseTimers(entry.timers);
  entry.target = nullptr;
  ++m_selectorHoles;
  target->release();
  if (!m_bUpdateHashLocked && worthCompacting(m_selectorHoles, m_selectors.size())) compactSelectors();
}

// ---- per-frame updates ----

// Equal priorities run in scheduling order; lower numbers first.
void CCScheduler::insertUpdateEntry(UpdateList& list, CCObject* target, int priority, bool paused) {
  // Priority 0 has a list of its own, so appending is already the right order. Elsewhere the scan
  // passes equal priorities: into -3, -1, -1 a new -1 goes to position 3 and a -2 to position 1.
  // Holes keep their priority and so do not disturb the scan.
  std::size_t position = list.entries.size();
  if (priority != 0) {
    position = 0;
    while (position < list.entries.size() && list.entries[position].priority <= priority) ++position;
  }
  list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(position),
                      UpdateEntry{target, priority, paused, false});
  for (std::size_t i = position + 1; i < list.entries.size(); ++i) {
    if (list.entries[i].target) m_updateIndex[list.entries[i].target].index = i;
  }
  m_updateIndex[target] = UpdateSlot{&list, position};
  // An entry slipped in at or right after the running one waits for the next tick.
  if (list.cursor >= 0 && static_cast<std::ptrdiff_t>(position) <= list.cursor + 1) ++list.cursor;
  target->retain();
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
  if (!target) return;
  if (UpdateEntry* existing = updateEntryFor(target)) {
    // Scheduling again within the tick that unscheduled the target cancels the pending removal.
    // The entry keeps its old priority and pause state.
    existing->markedForDeletion = false;
    return;
  }
  UpdateList& list = priority == 0 ? m_updates0List : (priority < 0 ? m_updatesNegList : m_updatesPosList);
  insertUpdateEntry(list, target, priority, paused);
}

void CCScheduler::removeUpdateEntry(const CCObject* target) {
  auto found = m_updateIndex.find(target);
  UpdateList& list = *found->second.list;
  UpdateEntry& entry = list.entries[found->second.index];
  CCObject* held = entry.target;
  m_updateIndex.erase(found);
  entry.target = nullptr;
  ++list.holes;
  held->release();
  if (!m_bUpdateHashLocked && worthCompacting(list.holes, list.entries.size())) compactUpdateList(list);
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
  if (!target) return;
  UpdateEntry* entry = updateEntryFor(target);
  if (!entry) return;
  if (m_bUpdateHashLocked) {
    // The tick still walks this list, and the target may be the one running, so its reference is
    // held until the sweep.
    entry->markedForDeletion = true;
  } else {
    removeUpdateEntry(target);
  }
}

void CCScheduler::unscheduleAllSelectorsForTarget(CCObject* target) {
  if (!target) return;
  auto found = m_selectorIndex.find(target);
  if (found != m_selectorIndex.end()) {
    std::size_t index = found->second;
    SelectorEntry& entry = m_selectors[index];
    if (entry.currentTimer && !entry.currentTimerSalvaged) {
      entry.currentTimer->retain();
      entry.currentTimerSalvaged = true;
    }
    releaseTimers(entry.timers);
    if (m_currentTarget == static_cast<std::ptrdiff_t>(index)) {
      m_bCurrentTargetSalvaged = true;
    } else {
      removeSelectorEntry(index);
    }
  }
  // The pointer is just a lookup key here: removing the selector entry may have dropped the last
  // reference to the target.
  unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAllSelectors() {
  // Targets are copied out first, as a removal may compact the array being read. The second pass
  // collects afresh because the first also takes the per-frame updates of its targets with it.
  std::vector<CCObject*> targets;
  for (const SelectorEntry& entry : m_selectors) {
    if (entry.target) targets.push_back(entry.target);
  }
  for (CCObject* target : targets) unscheduleAllSelectorsForTarget(target);
  targets.clear();
  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    for (const UpdateEntry& entry : list->entries) {
      if (entry.target) targets.push_back(entry.target);
    }
  }
  for (CCObject* target : targets) unscheduleUpdateForTarget(target);
  if (!m_pScriptHandlerEntries) return;
  if (!m_bUpdateHashLocked) {
    m_pScriptHandlerEntries->removeAllObjects();
    return;
  }
  // Within a tick the entries are only marked and swept by the tick, so the
  // array keeps its length and entries added now first run on the next tick.
  for (unsigned int i = 0; i < m_pScriptHandlerEntries->count(); ++i) {
    static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->data->arr[i])->markedForDeletion();
  }
}

// ---- script functions ----

unsigned int CCScheduler::scheduleScriptFunc(unsigned int handler, double interval, bool paused) {
  auto* entry = CCSchedulerScriptHandlerEntry::entryWithHandler(handler, interval, paused);
  if (!m_pScriptHandlerEntries) {
    m_pScriptHandlerEntries = new CCArray();
    m_pScriptHandlerEntries->initWithCapacity(20);
  }
  m_pScriptHandlerEntries->addObject(entry);
  return entry->getEntryID();
}

void CCScheduler::unscheduleScriptEntry(unsigned int scheduleScriptEntryID) {
  if (!m_pScriptHandlerEntries) return;
  for (unsigned int i = m_pScriptHandlerEntries->count(); i-- > 0;) {
    auto* entry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->data->arr[i]);
    if (static_cast<unsigned int>(entry->getEntryID()) == scheduleScriptEntryID) {
      // Marking works in and out of a tick; the entry and its timer stay in the array until the
      // script stage next reaches them.
      entry->markedForDeletion();
      return;
    }
  }
}

// ---- pausing ----

void CCScheduler::pauseTarget(CCObject* target) {
  if (SelectorEntry* entry = selectorEntryFor(target)) entry->paused = true;
  if (UpdateEntry* entry = updateEntryFor(target)) entry->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
  if (SelectorEntry* entry = selectorEntryFor(target)) entry->paused = false;
  if (UpdateEntry* entry = updateEntryFor(target)) entry->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) {
  SelectorEntry* entry = selectorEntryFor(target);
  return entry && entry->paused;
}

// ---- the tick ----

void CCScheduler::tick(double dt) {
  m_bUpdateHashLocked = true;
  if (m_fTimeScale != 1.0) dt *= m_fTimeScale;

  // Update entries are only marked for deletion during the tick, so the
  // cursor moves only for insertions (see insertUpdateEntry).
  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    if (list->holes > 0) compactUpdateList(*list);
    for (list->cursor = 0; list->cursor < static_cast<std::ptrdiff_t>(list->entries.size()); ++list->cursor) {
      const UpdateEntry& entry = list->entries[static_cast<std::size_t>(list->cursor)];
      if (!entry.paused && !entry.markedForDeletion) entry.target->update(dt);
    }
    list->cursor = -1;
  }

  // The array may grow while a timer runs: entries are looked up again by
  // index after every call, never held across one.
  if (m_selectorHoles > 0) compactSelectors();
  // A target first scheduled from a callback is appended and still reached in this pass. Removal
  // leaves a hole and the lock prevents compaction, so i stays on the same target throughout.
  for (std::size_t i = 0; i < m_selectors.size(); ++i) {
    if (!m_selectors[i].target) continue;
    m_currentTarget = static_cast<std::ptrdiff_t>(i);
    m_bCurrentTargetSalvaged = false;
    if (!m_selectors[i].paused) {
      for (m_selectors[i].timerIndex = 0;
           m_selectors[i].timerIndex < static_cast<int>(m_selectors[i].timers.size());
           ++m_selectors[i].timerIndex) {
        CCTimer* timer = m_selectors[i].timers[static_cast<std::size_t>(m_selectors[i].timerIndex)];
        m_selectors[i].currentTimer = timer;
        m_selectors[i].currentTimerSalvaged = false;
        timer->update(dt);
        if (m_selectors[i].currentTimerSalvaged) timer->release();
        m_selectors[i].currentTimer = nullptr;
      }
    }
    m_currentTarget = -1;
    if (m_bCurrentTargetSalvaged && m_selectors[i].timers.empty()) removeSelectorEntry(i);
  }

  if (m_pScriptHandlerEntries) {
    // Entries added by a script function land past the start index and wait
    // for the next tick; removals happen only here.
    for (unsigned int i = m_pScriptHandlerEntries->count(); i-- > 0;) {
      auto* entry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->data->arr[i]);
      if (entry->isMarkedForDeletion()) {
        // Walking from the back, a removal shifts just the entries already visited.
        m_pScriptHandlerEntries->removeObjectAtIndex(i);
      } else if (!entry->isPaused()) {
        entry->getTimer()->update(dt);
      }
    }
  }

  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    // Collected first, since releasing a target may run code that alters the list. The lock is
    // still on, so the resulting holes wait for a later compaction.
    std::vector<CCObject*> marked;
    for (const UpdateEntry& entry : list->entries) {
      if (entry.target && entry.markedForDeletion) marked.push_back(entry.target);
    }
    for (CCObject* target : marked) removeUpdateEntry(target);
  }

  m_bUpdateHashLocked = false;
}

}  // namespace crane2d
