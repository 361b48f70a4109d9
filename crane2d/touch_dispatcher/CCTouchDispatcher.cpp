/*
 * Delivers touch sets to registered delegates, targeted ones first, touch by touch, then standard
 * ones with the whole set. A targeted delegate that claims a touch at its start receives the later
 * phases of that touch, and a swallowing handler hides it from the handlers after it. Both lists
 * are kept in ascending priority order. While a dispatch runs the dispatcher is locked: additions
 * and removals go into queues, which are applied once delivery has finished.
 */
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"

#include <cstdlib>
#include <cstring>

#include "crane2d/cocoa/CCSet.h"
#include "crane2d/touch_dispatcher/CCTouch.h"

namespace crane2d {

namespace {

// Set on first use and cleared by the destructor, so a later sharedDispatcher call builds a new
// instance instead of returning a dead pointer.
CCTouchDispatcher* s_pSharedDispatcher = nullptr;

}  // namespace

CCTouchDispatcher* CCTouchDispatcher::sharedDispatcher() {
  if (!s_pSharedDispatcher) s_pSharedDispatcher = new CCTouchDispatcher();
  return s_pSharedDispatcher;
}

CCTouchDispatcher::CCTouchDispatcher()
    : m_pTargetedHandlers(new CCMutableArray<CCTouchHandler*>(8)),
      m_pStandardHandlers(new CCMutableArray<CCTouchHandler*>(4)),
      m_pHandlersToAdd(new CCMutableArray<CCTouchHandler*>(8)) {
  m_pHandlersToRemove.max = 8;
  m_pHandlersToRemove.arr =
      static_cast<CCTouchDelegate**>(std::calloc(m_pHandlersToRemove.max, sizeof(CCTouchDelegate*)));
  // Each entry's type equals its own index, so the phase index passed through a dispatch selects
  // the matching case in the switches.
  for (int phase = 0; phase < ccTouchMax; ++phase) m_sHandlerHelperData[phase].type = phase;
}

CCTouchDispatcher::~CCTouchDispatcher() {
  m_pTargetedHandlers->release();
  m_pStandardHandlers->release();
  m_pHandlersToAdd->release();
  std::free(m_pHandlersToRemove.arr);
  if (s_pSharedDispatcher == this) s_pSharedDispatcher = nullptr;
}

// Stores the bare pointer without retaining the delegate. A full list doubles, for example from 8
// slots to 16, and a failed allocation aborts the program.
void CCTouchDispatcher::appendDelegate(DelegateList& list, CCTouchDelegate* delegate) {
  if (list.num == list.max) {
    unsigned int max = list.max ? list.max * 2 : 8;
    void* grown = std::realloc(list.arr, max * sizeof(CCTouchDelegate*));
    if (!grown) std::abort();
    list.arr = static_cast<CCTouchDelegate**>(grown);
    list.max = max;
  }
  list.arr[list.num++] = delegate;
}

// Removes the first match only and reports whether there was one. The tail shifts down by one, so
// the order is kept: taking entry 1 of 4 moves two pointers. The ranges overlap, which is why
// memmove is used.
bool CCTouchDispatcher::takeDelegate(DelegateList& list, CCTouchDelegate* delegate) {
  for (unsigned int i = 0; i < list.num; ++i) {
    if (list.arr[i] != delegate) continue;
    std::memmove(&list.arr[i], &list.arr[i + 1], (list.num - i - 1) * sizeof(CCTouchDelegate*));
    --list.num;
    return true;
  }
  return false;
}

// Inserts by priority, lower numbers first. The index counts the strictly lower priorities, so a
// newcomer goes ahead of its equals: adding 5 to 0, 5, 5 inserts at index 1. A delegate already in
// this list keeps its existing handler, and the new priority is ignored.
void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler,
                                        CCMutableArray<CCTouchHandler*>* array) {
  if (!handler || !array) return;
  unsigned int index = 0;
  for (CCTouchHandler* existing : *array) {
    if (existing->getDelegate() == handler->getDelegate()) return;
    if (existing->getPriority() < handler->getPriority()) ++index;
  }
  array->insertObjectAtIndex(handler, index);
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler) {
  if (!m_bLocked) {
    // The handler's dynamic type picks the list. The static casts in dispatchTargeted depend on
    // the targeted list holding nothing but targeted handlers.
    bool targeted = dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr;
    forceAddHandler(handler, targeted ? m_pTargetedHandlers : m_pStandardHandlers);
    return;
  }
  // A removal queued in this dispatch is cancelled instead; the delegate
  // keeps its earlier registration.
  if (takeDelegate(m_pHandlersToRemove, handler->getDelegate())) return;
  m_pHandlersToAdd->addObject(handler);
  m_bToAdd = true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
  if (!delegate) return;
  addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority));
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority,
                                            bool swallowsTouches) {
  if (!delegate) return;
  addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches));
}

// A delegate may be registered in both lists, so both are searched. Each list holds it at most
// once, and the break is needed because removing an element invalidates the iteration.
void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate) {
  for (CCMutableArray<CCTouchHandler*>* array : {m_pStandardHandlers, m_pTargetedHandlers}) {
    for (CCTouchHandler* handler : *array) {
      if (handler->getDelegate() == delegate) {
        array->removeObject(handler);
        break;
      }
    }
  }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
  if (!delegate) return;
  if (!m_bLocked) {
    forceRemoveDelegate(delegate);
    return;
  }
  // An addition queued in this dispatch is simply dropped.
  for (CCTouchHandler* handler : *m_pHandlersToAdd) {
    if (handler->getDelegate() == delegate) {
      m_pHandlersToAdd->removeObject(handler);
      return;
    }
  }
  // The delegate stays registered until the dispatch ends, so it can still receive calls from the
  // one in progress.
  appendDelegate(m_pHandlersToRemove, delegate);
  m_bToRemove = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates() {
  m_pStandardHandlers->removeAllObjects();
  m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates() {
  if (m_bLocked) {
    m_bToQuit = true;
  } else {
    forceRemoveAllDelegates();
  }
}

// Drops the queued changes along with the registrations, so nothing is left for
// applyPendingChanges to bring back.
void CCTouchDispatcher::releaseAtExit() {
  m_bLocked = false;
  m_bToAdd = m_bToRemove = m_bToQuit = false;
  m_pHandlersToAdd->removeAllObjects();
  m_pHandlersToRemove.num = 0;
  forceRemoveAllDelegates();
}

// Walks the original set and removes swallowed touches from the copy, so the set being iterated is
// not altered here. When both arguments are the same set, there are no standard handlers to hide a
// touch from and swallowing only stops the inner loop.
void CCTouchDispatcher::dispatchTargeted(CCSet* touches, CCSet* mutableTouches, CCEvent* event,
                                         unsigned int index) {
  for (CCObject* object : *touches) {
    auto* touch = static_cast<CCTouch*>(object);
    // Indexes, not iterators: the list does not change while locked, but a
    // callback must never be able to invalidate the walk.
    for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i) {
      auto* handler = static_cast<CCTargetedTouchHandler*>(m_pTargetedHandlers->getObjectAtIndex(i));
      CCTouchDelegate* delegate = handler->getDelegate();
      bool claimed = false;
      if (index == CCTOUCHBEGAN) {
        claimed = delegate->ccTouchBegan(touch, event);
        // This record is what routes the later phases: a handler that declined the touch is passed
        // over when it moves, ends or is cancelled.
        if (claimed) handler->getClaimedTouches()->addObject(touch);
      } else if (handler->getClaimedTouches()->containsObject(touch)) {
        claimed = true;
        switch (m_sHandlerHelperData[index].type) {
          case CCTOUCHMOVED:
            delegate->ccTouchMoved(touch, event);
            break;
          case CCTOUCHENDED:
            delegate->ccTouchEnded(touch, event);
            // An end or a cancel closes the claim; a new one needs another ccTouchBegan that
            // returns true.
            handler->getClaimedTouches()->removeObject(touch);
            break;
          case CCTOUCHCANCELLED:
            delegate->ccTouchCancelled(touch, event);
            handler->getClaimedTouches()->removeObject(touch);
            break;
        }
      }
      // A claim without swallowing lets the touch go on to the next handlers, so several delegates
      // can claim the same one.
      if (claimed && handler->isSwallowsTouches()) {
        if (mutableTouches != touches) mutableTouches->removeObject(touch);
        break;
      }
    }
  }
}

// Each delegate gets the same set object, not a copy of its own.
void CCTouchDispatcher::dispatchStandard(CCSet* touches, CCEvent* event, unsigned int index) {
  for (unsigned int i = 0; i < m_pStandardHandlers->count(); ++i) {
    CCTouchDelegate* delegate = m_pStandardHandlers->getObjectAtIndex(i)->getDelegate();
    switch (m_sHandlerHelperData[index].type) {
      case CCTOUCHBEGAN:
        delegate->ccTouchesBegan(touches, event);
        break;
      case CCTOUCHMOVED:
        delegate->ccTouchesMoved(touches, event);
        break;
      case CCTOUCHENDED:
        delegate->ccTouchesEnded(touches, event);
        break;
      case CCTOUCHCANCELLED:
        delegate->ccTouchesCancelled(touches, event);
        break;
    }
  }
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int index) {
  // Checked before locking, so a rejected call leaves the lock alone. The index must stay below
  // ccTouchMax because it subscripts the helper table.
  if (!touches || index >= ccTouchMax) return;
  m_bLocked = true;

  bool targeted = m_pTargetedHandlers->count() > 0;
  bool standard = m_pStandardHandlers->count() > 0;
  // Only with both kinds can swallowing change what standard handlers see.
  CCSet* mutableTouches = (targeted && standard) ? touches->mutableCopy() : touches;

  if (targeted) dispatchTargeted(touches, mutableTouches, event, index);
  // Relies on the targeted pass having run first. If one of three touches was swallowed, standard
  // handlers see two; if all were, they are not called.
  if (standard && mutableTouches->count() > 0) dispatchStandard(mutableTouches, event, index);

  if (mutableTouches != touches) mutableTouches->release();
  // Must be unlocked before the queues are applied, so that later additions and removals take
  // effect at once again.
  m_bLocked = false;
  applyPendingChanges();
}

// Removals run first, then additions, which go through forceAddHandler and so get the same
// ordering and duplicate check as direct ones. Each flag is cleared before its work starts.
void CCTouchDispatcher::applyPendingChanges() {
  if (m_bToRemove) {
    m_bToRemove = false;
    for (unsigned int i = 0; i < m_pHandlersToRemove.num; ++i) {
      forceRemoveDelegate(m_pHandlersToRemove.arr[i]);
    }
    m_pHandlersToRemove.num = 0;
  }
  if (m_bToAdd) {
    m_bToAdd = false;
    for (CCTouchHandler* handler : *m_pHandlersToAdd) {
      bool targeted = dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr;
      forceAddHandler(handler, targeted ? m_pTargetedHandlers : m_pStandardHandlers);
    }
    m_pHandlersToAdd->removeAllObjects();
  }
  // Comes last, so delegates added from the queue just above are cleared as well.
  if (m_bToQuit) {
    m_bToQuit = false;
    forceRemoveAllDelegates();
  }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
  // With dispatching switched off the set is dropped, not kept for later. The parameter hides the
  // method of the same name, hence the explicit this.
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
  if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHCANCELLED);
}

}  // namespace crane2d
