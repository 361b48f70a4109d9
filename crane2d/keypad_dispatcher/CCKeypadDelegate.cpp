/*
 * Wraps a keypad delegate in a reference-counted handler. CCKeypadDelegate is no CCObject itself,
 * so a cross-cast looks for that side of the object; a delegate without one is stored but not
 * retained, and its owner must keep it alive.
 */
#include "crane2d/keypad_dispatcher/CCKeypadDelegate.h"

namespace crane2d {

namespace {

CCObject* objectOf(CCKeypadDelegate* delegate) { return dynamic_cast<CCObject*>(delegate); }

}  // namespace

CCKeypadHandler::~CCKeypadHandler() {
  if (CCObject* object = objectOf(m_pDelegate)) object->release();
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
  auto* handler = new CCKeypadHandler();
  if (!handler->initWithDelegate(delegate)) {
    handler->release();
    return nullptr;
  }
  handler->autorelease();
  return handler;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
  // Retaining first keeps a delegate that is set again from being destroyed by the release.
  if (CCObject* object = objectOf(delegate)) object->retain();
  if (CCObject* old = objectOf(m_pDelegate)) old->release();
  m_pDelegate = delegate;
  return true;
}

}  // namespace crane2d
