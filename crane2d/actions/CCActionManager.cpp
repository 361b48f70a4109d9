/*
 * Runs the actions of all targets, with one record per target that is found through a map and
 * walked through a linked list in the order of adding. The scheduler calls update, which steps
 * each action of each unpaused target and removes those that are done. Steps may add or remove
 * actions, even their own, so removal never frees what the running pass still uses: it keeps the
 * current action alive with an extra retain and only flags the current target's record. The update
 * pass then settles both. Records hold a retain on their target and on each listed action.
 */
#include "crane2d/actions/CCActionManager.h"

#include <cstdlib>
#include <cstring>

#include "crane2d/CCScheduler.h"
#include "crane2d/actions/CCAction.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCArray.h"

namespace crane2d {

// One target's running actions and the state of its pass in `update`.
struct _hashElement {
  // Allocated by hand and grown by actionAllocWithHashElement; each entry carries one retain.
  ccArray* actions;
  CCObject* target;
  // Position of the update loop in the array; removals shift it so that no action is skipped or
  // stepped twice.
  unsigned int actionIndex;
  CCAction* currentAction;
  // True when a removal took an extra retain on currentAction, which update or abandonUpdate must
  // release.
  bool currentActionSalvaged;
  bool paused;
  _hashElement* prev;
  _hashElement* next;
};

namespace {

CCActionManager* s_pSharedManager = nullptr;

// Running out of memory ends the program, so callers need not check for null.
void* checkedAlloc(void* memory) {
  if (!memory) std::abort();
  return memory;
}

// Lowers the count before each release, so code run by a destructor no longer finds the action in
// the array.
void releaseAllActions(ccArray* actions) {
  while (actions->num > 0) actions->arr[--actions->num]->release();
}

}  // namespace

CCActionManager* CCActionManager::sharedManager() {
  if (!s_pSharedManager) {
    s_pSharedManager = new CCActionManager();
    CCScheduler::sharedScheduler()->scheduleUpdateForTarget(s_pSharedManager, 0, false);
  }
  return s_pSharedManager;
}

void CCActionManager::purgeSharedManager() {
  CCActionManager* manager = s_pSharedManager;
  if (!manager) return;
  // Forgotten at once: a released object lives on until the pool drains.
  s_pSharedManager = nullptr;
  CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(manager);
  manager->release();
}

CCActionManager::CCActionManager() = default;

CCActionManager::~CCActionManager() {
  abandonUpdate();
  removeAllActions();
  // Covers destruction by a plain release without purgeSharedManager; the comparison spares a
  // newer shared manager.
  if (s_pSharedManager == this) s_pSharedManager = nullptr;
}

// Destroyed inside its own update (the game ended from an action), the
// manager never gets back to that pass: the action being stepped and its
// target's record are let go with the rest.
void CCActionManager::abandonUpdate() {
  // Clearing m_pCurrentTarget matters for the destructor's next step: removeAllActions would
  // otherwise only flag this record and leave it allocated. An action that was not salvaged is
  // still in the array and is released from there.
  _hashElement* element = m_pCurrentTarget;
  if (!element) return;
  if (element->currentAction && element->currentActionSalvaged) element->currentAction->release();
  element->currentAction = nullptr;
  element->currentActionSalvaged = false;
  m_pCurrentTarget = nullptr;
  m_bCurrentTargetSalvaged = false;
}

_hashElement* CCActionManager::find(CCObject* target) const {
  auto found = m_pTargets.find(target);
  return found == m_pTargets.end() ? nullptr : found->second;
}

// Call before each append: it makes sure that the slot at index num exists. Capacity starts at 4
// and doubles when full, so the fifth action grows it to 8.
void CCActionManager::actionAllocWithHashElement(_hashElement* element) {
  if (!element->actions) {
    auto* actions = static_cast<ccArray*>(checkedAlloc(std::calloc(1, sizeof(ccArray))));
    actions->max = 4;
    actions->arr = static_cast<CCObject**>(checkedAlloc(std::calloc(4, sizeof(CCObject*))));
    element->actions = actions;
  } else if (element->actions->num == element->actions->max) {
    ccArray* actions = element->actions;
    actions->max *= 2;
    actions->arr = static_cast<CCObject**>(
        checkedAlloc(std::realloc(actions->arr, actions->max * sizeof(CCObject*))));
  }
}

void CCActionManager::deleteHashElement(_hashElement* element) {
  if (element->actions) {
    releaseAllActions(element->actions);
    std::free(element->actions->arr);
    std::free(element->actions);
  }
  // The map entry and the list links go before the target is released, as that release may destroy
  // the target and run its code.
  m_pTargets.erase(element->target);
  (element->prev ? element->prev->next : m_pFirst) = element->next;
  (element->next ? element->next->prev : m_pLast) = element->prev;
  element->target->release();
  std::free(element);
}

void CCActionManager::removeActionAtIndex(unsigned int index, _hashElement* element) {
  ccArray* actions = element->actions;
  CCObject* action = actions->arr[index];
  // The action being stepped stays alive until its step returns.
  if (action == element->currentAction && !element->currentActionSalvaged) {
    element->currentAction->retain();
    element->currentActionSalvaged = true;
  }
  action->release();
  std::memmove(&actions->arr[index], &actions->arr[index + 1],
               (actions->num - index - 1) * sizeof(CCObject*));
  --actions->num;
  // Keep the update loop on the action that followed the removed one; an
  // index of 0 wraps and the loop's increment brings it back.
  if (element->actionIndex >= index) --element->actionIndex;
  // An empty record is deleted at once unless update is working on it; then update deletes it
  // after its loop.
  if (actions->num == 0) {
    if (m_pCurrentTarget == element) {
      m_bCurrentTargetSalvaged = true;
    } else {
      deleteHashElement(element);
    }
  }
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (!action || !target) return;
  _hashElement* element = find(target);
  if (!element) {
    element = static_cast<_hashElement*>(checkedAlloc(std::calloc(1, sizeof(_hashElement))));
    // Applies only to a new record. For a target that already has one, the paused argument is
    // ignored and the record keeps its state.
    element->paused = paused;
    element->target = target;
    target->retain();
    m_pTargets.emplace(target, element);
    // Appended at the tail, so a target first added during an update is still reached in that same
    // pass.
    element->prev = m_pLast;
    (m_pLast ? m_pLast->next : m_pFirst) = element;
    m_pLast = element;
  }
  actionAllocWithHashElement(element);
  element->actions->arr[element->actions->num++] = action;
  // Stored and retained before the start, because instant actions do their work inside
  // startWithTarget and may call back into the manager.
  action->retain();
  action->startWithTarget(target);
}

void CCActionManager::removeAllActions() {
  for (_hashElement* element = m_pFirst; element;) {
    // Read first, because removing the actions may free the record.
    _hashElement* next = element->next;
    removeAllActionsFromTarget(element->target);
    element = next;
  }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
  if (!target) return;
  _hashElement* element = find(target);
  if (!element) return;
  ccArray* actions = element->actions;
  if (element->currentAction && !element->currentActionSalvaged) {
    // The extra retain is taken only if the current action is still listed, and once only, since
    // update releases it once.
    for (unsigned int i = 0; i < actions->num; ++i) {
      if (actions->arr[i] != element->currentAction) continue;
      element->currentAction->retain();
      element->currentActionSalvaged = true;
      break;
    }
  }
  releaseAllActions(actions);
  if (m_pCurrentTarget == element) {
    m_bCurrentTargetSalvaged = true;
  } else {
    deleteHashElement(element);
  }
}

void CCActionManager::removeAction(CCAction* action) {
  if (!action) return;
  // Found through the original target, so an action that has none on record here is left alone.
  _hashElement* element = find(action->getOriginalTarget());
  if (!element) return;
  ccArray* actions = element->actions;
  for (unsigned int i = 0; i < actions->num; ++i) {
    if (actions->arr[i] == action) {
      removeActionAtIndex(i, element);
      return;
    }
  }
}

void CCActionManager::removeActionByTag(int tag, CCObject* target) {
  _hashElement* element = find(target);
  if (!element) return;
  ccArray* actions = element->actions;
  for (unsigned int i = 0; i < actions->num; ++i) {
    auto* action = static_cast<CCAction*>(actions->arr[i]);
    // Removes the first match only; others with the same tag keep running.
    if (action->getTag() == tag && action->getOriginalTarget() == target) {
      removeActionAtIndex(i, element);
      return;
    }
  }
}

CCAction* CCActionManager::getActionByTag(int tag, CCObject* target) {
  _hashElement* element = find(target);
  if (!element) return nullptr;
  ccArray* actions = element->actions;
  for (unsigned int i = 0; i < actions->num; ++i) {
    auto* action = static_cast<CCAction*>(actions->arr[i]);
    // Returned without a retain, so a caller that keeps the pointer must retain it.
    if (action->getTag() == tag) return action;
  }
  return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) {
  _hashElement* element = find(target);
  return element ? element->actions->num : 0;
}

void CCActionManager::pauseTarget(CCObject* target) {
  // Has no effect on a target without a record. Update checks the flag once per target, so a pause
  // from within a step lets that target's remaining actions finish the pass.
  if (_hashElement* element = find(target)) element->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
  if (_hashElement* element = find(target)) element->paused = false;
}

void CCActionManager::update(ccTime dt) {
  for (_hashElement* element = m_pFirst; element;) {
    m_pCurrentTarget = element;
    m_bCurrentTargetSalvaged = false;
    if (!element->paused) {
      // The count is read again each time: steps may add or remove actions.
      for (element->actionIndex = 0; element->actionIndex < element->actions->num;
           ++element->actionIndex) {
        element->currentAction = static_cast<CCAction*>(element->actions->arr[element->actionIndex]);
        if (!element->currentAction) continue;
        element->currentActionSalvaged = false;
        element->currentAction->step(dt);
        // The salvaged flag is tested again after stop, since stop may itself remove the action.
        if (!element->currentActionSalvaged && element->currentAction->isDone()) {
          element->currentAction->stop();
          if (!element->currentActionSalvaged) {
            CCAction* finished = element->currentAction;
            // Cleared so that removeActionAtIndex does not take the finished action for one still
            // being stepped and salvage it. Removal also steps actionIndex back: finishing index 1
            // of 3 leaves it at 0, and the increment goes on to the old index 2, now at 1.
            element->currentAction = nullptr;
            removeAction(finished);
          }
        }
        // Removed during its step (or its stop): drop the extra retain.
        if (element->currentAction && element->currentActionSalvaged) {
          element->currentAction->release();
        }
        element->currentAction = nullptr;
      }
    }
    // Read only after the steps, which may have deleted the following record or appended a new
    // one.
    _hashElement* next = element->next;
    // The count is checked as well because a step may empty the target and then add a new action;
    // the record must then stay.
    if (m_bCurrentTargetSalvaged && element->actions->num == 0) deleteHashElement(element);
    element = next;
  }
  m_pCurrentTarget = nullptr;
}

}  // namespace crane2d
