/*
 * Keeps the shared list of keypad registrations. The dispatcher is created on first use; adding
 * wraps the delegate in a new handler, and removing finds the handler again by its delegate
 * pointer.
 */
#include "crane2d/keypad_dispatcher/CCKeypadDispatcher.h"

namespace crane2d {

namespace {

CCKeypadDispatcher* s_pSharedDispatcher = nullptr;

}  // namespace

CCKeypadDispatcher* CCKeypadDispatcher::sharedDispatcher() {
  if (!s_pSharedDispatcher) s_pSharedDispatcher = new CCKeypadDispatcher();
  return s_pSharedDispatcher;
}

void CCKeypadDispatcher::purgeSharedDispatcher() {
  CCKeypadDispatcher* dispatcher = s_pSharedDispatcher;
  // Forgotten first: a released object lives on until the pool drains.
  s_pSharedDispatcher = nullptr;
  if (dispatcher) dispatcher->release();
}

CCKeypadDispatcher::CCKeypadDispatcher() : m_pDelegates(new CCMutableArray<CCKeypadHandler*>()) {}

CCKeypadDispatcher::~CCKeypadDispatcher() {
  m_pDelegates->release();
  // After a purge a new dispatcher may already be registered, so the pointer is cleared only if it
  // still names this one.
  if (s_pSharedDispatcher == this) s_pSharedDispatcher = nullptr;
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
  if (delegate) forceAddDelegate(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
  if (delegate) forceRemoveDelegate(delegate);
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
  if (CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(delegate)) {
    m_pDelegates->addObject(handler);
  }
}

// Removes the first match only, so a delegate added twice needs two removals. It returns straight
// after removeObject(), because the loop's iterators may no longer be valid.
void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
  for (CCKeypadHandler* handler : *m_pDelegates) {
    if (handler->getDelegate() == delegate) {
      m_pDelegates->removeObject(handler);
      return;
    }
  }
}

}  // namespace crane2d
