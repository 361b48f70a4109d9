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
  UpdateEntry* prev = nullptr;
  UpdateEntry* next = nullptr;
  UpdateList* list = nullptr;
  CCObject* target = nullptr;
  int priority = 0;
  bool paused = false;
  bool markedForDeletion = false;
};

struct CCScheduler::SelectorEntry {
  SelectorEntry* prev = nullptr;
  SelectorEntry* next = nullptr;
  CCArray* timers = nullptr;
  CCObject* target = nullptr;
  int timerIndex = 0;  // -1 when the timer at 0 was removed during its tick
  CCTimer* currentTimer = nullptr;
  bool currentTimerSalvaged = false;
  bool paused = false;
};

// ---- singleton ----

namespace {
CCScheduler* pSharedScheduler = nullptr;
}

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
    target->retain();
    entry->prev = m_selectorsTail;
    if (m_selectorsTail) {
      m_selectorsTail->next = entry;
    } else {
      m_selectorsHead = entry;
    }
    m_selectorsTail = entry;
    m_selectorIndex[target] = entry;
  }
  if (!entry->timers) {
    entry->timers = new CCArray();
    entry->timers->initWithCapacity(10);
  } else {
    for (unsigned int i = 0; i < entry->timers->count(); ++i) {
      auto* timer = static_cast<CCTimer*>(entry->timers->data->arr[i]);
      if (timer->getSelector() == selector) {
        timer->setInterval(interval);
        return;
      }
    }
  }
  auto* timer = new CCTimer();
  timer->initWithTarget(target, selector, interval);
  entry->timers->addObject(timer);
  timer->release();
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
  if (!target || !selector) return;
  SelectorEntry* entry = selectorEntryFor(target);
  if (!entry) return;
  for (unsigned int i = 0; i < entry->timers->count(); ++i) {
    auto* timer = static_cast<CCTimer*>(entry->timers->data->arr[i]);
    if (timer->getSelector() != selector) continue;
    if (timer == entry->currentTimer && !entry->currentTimerSalvaged) {
      timer->retain();
      entry->currentTimerSalvaged = true;
    }
    entry->timers->removeObjectAtIndex(i);
    if (static_cast<int>(i) <= entry->timerIndex) --entry->timerIndex;
    if (entry->timers->count() == 0) {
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
  if (entry->prev) {
    entry->prev->next = entry->next;
  } else {
    m_selectorsHead = entry->next;
  }
  if (entry->next) {
    entry->next->prev = entry->prev;
  } else {
    m_selectorsTail = entry->prev;
  }
  m_selectorIndex.erase(entry->target);
  if (entry->timers) entry->timers->release();
  entry->target->release();
  delete entry;
}

// ---- per-frame updates ----

void CCScheduler::linkUpdateEntry(UpdateList& list, UpdateEntry* before, UpdateEntry* entry) {
  entry->list = &list;
  entry->next = before;
  entry->prev = before ? before->prev : list.tail;
  if (entry->prev) {
    entry->prev->next = entry;
  } else {
    list.head = entry;
  }
  if (before) {
    before->prev = entry;
  } else {
    list.tail = entry;
  }
  m_updateIndex[entry->target] = entry;
  entry->target->retain();
}

void CCScheduler::appendIn(UpdateList& list, CCObject* target, bool paused) {
  auto* entry = new UpdateEntry();
  entry->target = target;
  entry->paused = paused;
  linkUpdateEntry(list, nullptr, entry);
}

void CCScheduler::priorityIn(UpdateList& list, CCObject* target, int priority, bool paused) {
  auto* entry = new UpdateEntry();
  entry->target = target;
  entry->priority = priority;
  entry->paused = paused;
  UpdateEntry* before = list.head;
  while (before && before->priority <= priority) before = before->next;
  linkUpdateEntry(list, before, entry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
  if (!target) return;
  if (UpdateEntry* existing = updateEntryFor(target)) {
    existing->markedForDeletion = false;
    return;
  }
  if (priority == 0) {
    appendIn(m_updates0List, target, paused);
  } else if (priority < 0) {
    priorityIn(m_updatesNegList, target, priority, paused);
  } else {
    priorityIn(m_updatesPosList, target, priority, paused);
  }
}

void CCScheduler::removeUpdateEntry(UpdateEntry* entry) {
  UpdateList& list = *entry->list;
  if (entry->prev) {
    entry->prev->next = entry->next;
  } else {
    list.head = entry->next;
  }
  if (entry->next) {
    entry->next->prev = entry->prev;
  } else {
    list.tail = entry->prev;
  }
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
    entry->timers->removeAllObjects();
    if (m_pCurrentTarget == entry) {
      m_bCurrentTargetSalvaged = true;
    } else {
      removeSelectorEntry(entry);
    }
  }
  unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAllSelectors() {
  for (SelectorEntry* entry = m_selectorsHead; entry;) {
    SelectorEntry* next = entry->next;
    unscheduleAllSelectorsForTarget(entry->target);
    entry = next;
  }
  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    for (UpdateEntry* entry = list->head; entry;) {
      UpdateEntry* next = entry->next;
      unscheduleUpdateForTarget(entry->target);
      entry = next;
    }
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

  for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
    for (UpdateEntry* entry = list->head; entry;) {
      UpdateEntry* next = entry->next;
      if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
      entry = next;
    }
  }

  for (SelectorEntry* entry = m_selectorsHead; entry;) {
    m_pCurrentTarget = entry;
    m_bCurrentTargetSalvaged = false;
    if (!entry->paused) {
      for (entry->timerIndex = 0;
           entry->timerIndex < static_cast<int>(entry->timers->count()); ++entry->timerIndex) {
        entry->currentTimer = static_cast<CCTimer*>(entry->timers->data->arr[entry->timerIndex]);
        entry->currentTimerSalvaged = false;
        entry->currentTimer->update(dt);
        if (entry->currentTimerSalvaged) entry->currentTimer->release();
        entry->currentTimer = nullptr;
      }
    }
    SelectorEntry* next = entry->next;
    if (m_bCurrentTargetSalvaged && entry->timers->count() == 0) removeSelectorEntry(entry);
    entry = next;
  }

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
    for (UpdateEntry* entry = list->head; entry;) {
      UpdateEntry* next = entry->next;
      if (entry->markedForDeletion) removeUpdateEntry(entry);
      entry = next;
    }
  }

  m_bUpdateHashLocked = false;
  m_pCurrentTarget = nullptr;
}

}  // namespace crane2d
