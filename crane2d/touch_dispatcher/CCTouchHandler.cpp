/*
 * Turns a delegate, a priority and, for targeted handlers, a swallow flag into autoreleased
 * handler objects. The factories allocate, initialise and return a handler that the caller must
 * retain to keep. The retain taken on the delegate in the base init is balanced in the base
 * destructor, and a targeted handler also owns a set for claimed touches.
 */
#include "crane2d/touch_dispatcher/CCTouchHandler.h"

#include "crane2d/cocoa/CCSet.h"

namespace crane2d {

namespace {

// The delegate is kept alive through its CCObject side, when it has one.
CCObject* objectOf(CCTouchDelegate* delegate) { return dynamic_cast<CCObject*>(delegate); }

}  // namespace

CCTouchHandler::~CCTouchHandler() {
  if (CCObject* object = objectOf(m_pDelegate)) object->release();
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
  // The retain comes before the release below, so initialising again with the same delegate cannot
  // destroy it in between. A null delegate, or one without a CCObject side, casts to null and is
  // not counted.
  if (CCObject* object = objectOf(delegate)) object->retain();
  if (CCObject* old = objectOf(m_pDelegate)) old->release();
  m_pDelegate = delegate;
  m_nPriority = priority;
  return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate,
                                                                    int priority) {
  auto* handler = new CCStandardTouchHandler();
  handler->initWithDelegate(delegate, priority);
  handler->autorelease();
  return handler;
}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
  if (m_pClaimedTouches) m_pClaimedTouches->release();
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate,
                                                                    int priority,
                                                                    bool swallowsTouches) {
  auto* handler = new CCTargetedTouchHandler();
  handler->initWithDelegate(delegate, priority, swallowsTouches);
  handler->autorelease();
  return handler;
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority,
                                              bool swallowsTouches) {
  if (!CCTouchHandler::initWithDelegate(delegate, priority)) return false;
  if (m_pClaimedTouches) m_pClaimedTouches->release();
  // A repeated init starts with an empty claimed set, released in the destructor.
  m_pClaimedTouches = new CCSet();
  m_bSwallowsTouches = swallowsTouches;
  return true;
}

}  // namespace crane2d
