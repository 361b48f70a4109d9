#include "crane2d/CCScheduler.h"

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/script_support/CCScriptSupport.h"

namespace crane2d {

// ---- CCTimer ----

CCTimer* CCTimer::timerWithScriptHandler(int handler, double interval) {
  auto* timer = new CCTimer();
  timer->initWithScriptHandler(handler, interval);
  timer->autorelease();
  return timer;
}

bool CCTimer::initWithTarget(CCObject* target, SEL_SCHEDULE selector, double interval) {
  m_pTarget = target;
  m_pfnSelector = selector;
  m_fInterval = interval;
  m_fElapsed = -1;
  return true;
}

bool CCTimer::initWithScriptHandler(int handler, double interval) {
  m_nScriptHandler = handler;
  m_fInterval = interval;
  m_fElapsed = -1;
  return true;
}

void CCTimer::update(double dt) {
  if (m_fElapsed == -1) {
    m_fElapsed = 0;
  } else {
    m_fElapsed += dt;
  }
  if (m_fElapsed < m_fInterval) return;
  if (m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
  if (m_nScriptHandler) {
    CCScriptEngineManager::sharedManager()->getScriptEngine()->executeSchedule(m_nScriptHandler,
                                                                               m_fElapsed);
  }
  m_fElapsed = 0;
}

// ---- entries ----

struct CCScheduler::UpdateEntry {
  UpdateList* list = nullptr;
  CCObject* target = nullptr;
  int priority = 0;
  bool paused = false;
  bool markedForDeletion = false;
};

struct CCScheduler::SelectorEntry {
  std::vector<CCTimer*> timers;  // each retained once
  CCObject* target = nullptr;
  int timerIndex = 0;  // -1 when the timer at 0 was removed during its tick
  CCTimer* currentTimer = nullptr;
  bool currentTimerSalvaged = false;
  bool paused = false;
};

namespace {

constexpr std::size_t kInitialTimerCapacity = 10;
CCScheduler* pSharedScheduler = nullptr;

template <class Entry>
std::ptrdiff_t indexOf(const std::vector<Entry*>& entries, const Entry* entry) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == entry) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void releaseTimers(std::vector<CCTimer*>& timers) {
  std::vector<CCTimer*> held;
  held.swap(timers);
  for (CCTimer* timer : held) timer->release();
}

}  // namespace

// ---- singleton ----

CCScheduler* CCScheduler::sharedScheduler() {
  if (!pSharedScheduler) pSharedScheduler = new CCScheduler();
  return pSharedScheduler;
}

void CCScheduler::purgeSharedScheduler() {
  if (!pSharedScheduler) return;
  CCScheduler* scheduler = pSharedScheduler;
  pSharedScheduler = nullptr;
  scheduler->release();
}

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() {
  unscheduleAllSelectors();
  if (pSharedScheduler == this) pSharedScheduler = nullptr;
  if (m_pScriptHandlerEntries) m_pScriptHandlerEntries->release();
}

// ---- lookups ----

CCScheduler::SelectorEntry* CCScheduler::selectorEntryFor(const CCObject* target) const {
  auto found = m_selectorIndex.find(target);
  return found == m_selectorIndex.end() ? nullptr : found->second;
}

CCScheduler::UpdateEntry* CCScheduler::updateEntryFor(const CCObject* target) const {
  auto found = m_updateIndex.find(target);
  return found == m_updateIndex.end() ? nullptr : found->second;
}

// ---- selectors ----

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, double interval,
                                   bool paused) {
  if (!selector || !target) return;
  SelectorEntry* entry = selectorEntryFor(target);
  if (!entry) {
    entry = new SelectorEntry();
    entry->target = target;
    entry->paused = paused;
    entry->timers.reserve(kInitialTimerCapacity);
    target->retain();
    m_selectors.push_back(entry);
    m_selectorIndex[target] = entry;
  } else {
    for (CCTimer* timer : entry->timers) {
      if (timer->getSelector() == selector) {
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
  SelectorEntry* entry = selectorEntryFor(target);
  if (!entry) return;
  for (std::size_t i = 0; i < entry->timers.size(); ++i) {
    CCTimer* timer = entry->timers[i];
    if (timer->getSelector() != selector) continue;
    if (timer == entry->currentTimer && !entry->currentTimerSalvaged) {
      timer->retain();
      entry->currentTimerSalvaged = true;
    }
    entry->timers.erase(entry->timers.begin() + static_cast<std::ptrdiff_t>(i));
    timer->release();
    if (static_cast<int>(i) <= entry->timerIndex) --entry->timerIndex;
    if (entry->timers.empty()) {
      if (m_pCurrentTarget == entry) {
        m_bCurrentTargetSalvaged = true;
      } else {
        removeSelectorEntry(entry);
      }
    }
    return;
  }
}

void CCScheduler::removeSelectorEntry(SelectorEntry* entry) {
  std::ptrdiff_t index = indexOf(m_selectors, entry);
  m_selectors.erase(m_selectors.begin() + index);
  if (index <= m_selectorCursor) --m_selectorCursor;
  m_selectorIndex.erase(entry->target);
  releaseTimers(entry->timers);
  entry->target->release();
  delete entry;
}

// ---- per-frame updates ----

// Equal priorities run in scheduling order; lower numbers first.
void CCScheduler::insertUpdateEntry(UpdateList& list, CCObject* target, int priority, bool paused) {
  auto* entry = new UpdateEntry{&list, target, priority, paused, false};
  auto position = list.entries.end();
  if (priority != 0) {
    position = list.entries.begin();
    while (position != list.entries.end() && (*position)->priority <= priority) ++position;
  }
  std::ptrdiff_t index = position - list.entries.begin();
  list.entries.insert(position, entry);
  // An entry slipped in at or right after the running one waits for the next tick.
  if (list.cursor >= 0 && index <= list.cursor + 1) ++list.cursor;
  m_updateIndex[target] = entry;
  target->retain();
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
  if (!target) return;
  if (UpdateEntry* existing = updateEntryFor(target)) {
    existing->markedForDeletion = false;
    return;
  }
  UpdateList& list = priority == 0 ? m_updates0List : (priority < 0 ? m_updatesNegList : m_updatesPosList);
  insertUpdateEntry(list, target, priority, paused);
}

void CCScheduler::removeUpdateEntry(UpdateEntry* entry) {
  UpdateList& list = *entry->list;
  std::ptrdiff_t index = indexOf(list.entries, entry);
  list.entries.erase(list.entries.begin() + index);
  if (index <= list.cursor) --list.cursor;
  m_updateIndex.erase(entry->target);
  entry->target->release();
  delete entry;
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
  if (!target) return;
  UpdateEntry* entry = updateEntryFor(target);
  if (!entry) return;
  if (m_bUpdateHashLocked) {
    entry->markedForDeletion = true;
  } else {
    removeUpdateEntry(entry);
  }
}

void CCScheduler::unscheduleAllSelectorsForTarget(CCObject* target) {
  if (!target) return;
  if (SelectorEntry* entry = selectorEntryFor(target)) {
    if (entry->currentTimer && !entry->currentTimerSalvaged) {
      entry->currentTimer->retain();
      entry->currentTimerSalvaged = true;
    }
    releaseTimers(entry->timers);
    if (m_pCurrentTarget == entry) {
      m_bCurrentTargetSalvaged = true;
    } else {
      removeSelectorEntry(entry);
    }
  }
  unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAllSelectors() {
  std::vector<SelectorEntry*> selectors = m_selectors;
  for (SelectorEntry* entry : selectors) unscheduleAllSelectorsForTarget(entry->target);
  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    std::vector<UpdateEntry*> entries = list->entries;
    for (UpdateEntry* entry : entries) unscheduleUpdateForTarget(entry->target);
  }
  if (m_pScriptHandlerEntries) m_pScriptHandlerEntries->removeAllObjects();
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

  // Entries are only marked for deletion while the tick runs, never unlinked,
  // so the cursor moves only for insertions (see insertUpdateEntry).
  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    for (list->cursor = 0; list->cursor < static_cast<std::ptrdiff_t>(list->entries.size()); ++list->cursor) {
      UpdateEntry* entry = list->entries[static_cast<std::size_t>(list->cursor)];
      if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
    }
    list->cursor = -1;
  }

  for (m_selectorCursor = 0; m_selectorCursor < static_cast<std::ptrdiff_t>(m_selectors.size());
       ++m_selectorCursor) {
    SelectorEntry* entry = m_selectors[static_cast<std::size_t>(m_selectorCursor)];
    m_pCurrentTarget = entry;
    m_bCurrentTargetSalvaged = false;
    if (!entry->paused) {
      for (entry->timerIndex = 0; entry->timerIndex < static_cast<int>(entry->timers.size());
           ++entry->timerIndex) {
        entry->currentTimer = entry->timers[static_cast<std::size_t>(entry->timerIndex)];
        entry->currentTimerSalvaged = false;
        entry->currentTimer->update(dt);
        if (entry->currentTimerSalvaged) entry->currentTimer->release();
        entry->currentTimer = nullptr;
      }
    }
    m_pCurrentTarget = nullptr;
    if (m_bCurrentTargetSalvaged && entry->timers.empty()) removeSelectorEntry(entry);
  }
  m_selectorCursor = -1;

  if (m_pScriptHandlerEntries) {
    for (unsigned int i = m_pScriptHandlerEntries->count(); i-- > 0;) {
      auto* entry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->data->arr[i]);
      if (entry->isMarkedForDeletion()) {
        m_pScriptHandlerEntries->removeObjectAtIndex(i);
      } else if (!entry->isPaused()) {
        entry->getTimer()->update(dt);
      }
    }
  }

  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    std::vector<UpdateEntry*> marked;
    for (UpdateEntry* entry : list->entries) {
      if (entry->markedForDeletion) marked.push_back(entry);
    }
    for (UpdateEntry* entry : marked) removeUpdateEntry(entry);
  }

  m_bUpdateHashLocked = false;
}

}  // namespace crane2d
