/*
 * Connects a full-window node to touch, accelerometer and keypad input, and can pass touches on to
 * a script handler. The enable flags hold what is wanted: setters register or unregister at once
 * while the layer is running, and otherwise leave it to onEnter. onExit undoes the registrations
 * but leaves the flags set. Touch callbacks reach the script engine through the retained handler
 * entry, which also decides how the layer registers for touches.
 */
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"

#include "crane2d/CCDirector.h"
#include "crane2d/keypad_dispatcher/CCKeypadDispatcher.h"
#include "crane2d/platform/CCAccelerometer.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"

namespace crane2d {

CCLayer::CCLayer() {
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setIsRelativeAnchorPoint(false);
}

// Releases the entry if the layer still holds one, for instance when it never entered a scene.
CCLayer::~CCLayer() { unregisterScriptTouchHandler(); }

CCLayer* CCLayer::node() {
  auto* layer = new CCLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CCLayer::init() {
  CCDirector* director = CCDirector::sharedDirector();
  // Without a director there is no window size to take, so initialisation fails and node returns
  // null.
  if (!director) return false;
  setContentSize(director->getWinSize());
  m_bIsTouchEnabled = false;
  m_bIsAccelerometerEnabled = false;
  return true;
}

// ---- registrations ----

void CCLayer::registerWithTouchDispatcher() {
  CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
  // A single-touch script entry registers as a targeted delegate with its own priority and
  // swallowing. A multi-touch entry, or none at all, registers as a standard delegate with
  // priority 0.
  if (m_pScriptHandlerEntry && !m_pScriptHandlerEntry->getIsMultiTouches()) {
    dispatcher->addTargetedDelegate(this, m_pScriptHandlerEntry->getPriority(),
                                    m_pScriptHandlerEntry->getSwallowsTouches());
  } else {
    dispatcher->addStandardDelegate(this, 0);
  }
}

void CCLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority,
                                         bool swallowsTouches) {
  // Releases a former entry first, so the layer holds at most one. This does not register with the
  // dispatcher: the entry's mode is read when touch is enabled on a running layer or in onEnter,
  // so it should be set before then.
  unregisterScriptTouchHandler();
  m_pScriptHandlerEntry = CCTouchScriptHandlerEntry::entryWithHandler(handler, isMultiTouches,
                                                                      priority, swallowsTouches);
  // The layer keeps its own reference, which unregisterScriptTouchHandler gives back.
  m_pScriptHandlerEntry->retain();
}

void CCLayer::unregisterScriptTouchHandler() {
  // The check and the reset to null allow repeated calls, as when onExit is followed by the
  // destructor.
  if (!m_pScriptHandlerEntry) return;
  m_pScriptHandlerEntry->release();
  m_pScriptHandlerEntry = nullptr;
}

bool CCLayer::getIsTouchEnabled() { return m_bIsTouchEnabled; }

void CCLayer::setIsTouchEnabled(bool enabled) {
  // Setting the same value again returns early, which avoids a second registration.
  if (m_bIsTouchEnabled == enabled) return;
  m_bIsTouchEnabled = enabled;
  // A layer that is not running just records the wish; onEnter acts on it.
  if (!m_bIsRunning) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
  }
}

bool CCLayer::getIsAccelerometerEnabled() { return m_bIsAccelerometerEnabled; }

void CCLayer::setIsAccelerometerEnabled(bool enabled) {
  if (m_bIsAccelerometerEnabled == enabled) return;
  m_bIsAccelerometerEnabled = enabled;
  if (!m_bIsRunning) return;
  // The accelerometer is handed a single delegate, so enabling it here puts this layer in that
  // place and disabling it passes null.
  CCAccelerometer::sharedAccelerometer()->setDelegate(enabled ? this : nullptr);
}

bool CCLayer::getIsKeypadEnabled() { return m_bIsKeypadEnabled; }

void CCLayer::setIsKeypadEnabled(bool enabled) {
  if (m_bIsKeypadEnabled == enabled) return;
  m_bIsKeypadEnabled = enabled;
  if (!m_bIsRunning) return;
  if (enabled) {
    CCKeypadDispatcher::sharedDispatcher()->addDelegate(this);
  } else {
    CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
  }
}

// ---- life cycle ----

void CCLayer::onEnter() {
  // Carries out what the setters recorded before the layer was running. A script handler has to be
  // in place by now to influence how touches are registered.
  if (m_bIsTouchEnabled) registerWithTouchDispatcher();
  CCNode::onEnter();
  if (m_bIsAccelerometerEnabled) CCAccelerometer::sharedAccelerometer()->setDelegate(this);
  if (m_bIsKeypadEnabled) CCKeypadDispatcher::sharedDispatcher()->addDelegate(this);
}

void CCLayer::onEnterTransitionDidFinish() {
  // A transition may have taken the accelerometer meanwhile.
  if (m_bIsAccelerometerEnabled) CCAccelerometer::sharedAccelerometer()->setDelegate(this);
  CCNode::onEnterTransitionDidFinish();
}

void CCLayer::onExit() {
  if (m_bIsTouchEnabled) {
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    // The entry goes while the touch flag stays set, so a later onEnter registers a standard
    // delegate unless a handler has been registered again.
    unregisterScriptTouchHandler();
  }
  if (m_bIsAccelerometerEnabled) CCAccelerometer::sharedAccelerometer()->setDelegate(nullptr);
  if (m_bIsKeypadEnabled) CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
  CCNode::onExit();
}

// ---- touches ----

int CCLayer::executeScriptTouchHandler(int eventType, CCTouch* touch) {
  CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
  // With no script engine the result is 0, which ccTouchBegan turns into false.
  if (!engine) return 0;
  // Reads the entry unchecked, so callers must test m_pScriptHandlerEntry first, as the touch
  // callbacks below do.
  return engine->executeTouchEvent(m_pScriptHandlerEntry->getHandler(), eventType, touch);
}

int CCLayer::executeScriptTouchesHandler(int eventType, CCSet* touches) {
  CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
  if (!engine) return 0;
  return engine->executeTouchesEvent(m_pScriptHandlerEntry->getHandler(), eventType, touches);
}

bool CCLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
  // Without a script handler the touch is accepted. With one, the script decides: any nonzero
  // result accepts it.
  if (!m_pScriptHandlerEntry) return true;
  return executeScriptTouchHandler(CCTOUCHBEGAN, touch) != 0;
}

void CCLayer::ccTouchMoved(CCTouch* touch, CCEvent*) {
  // Unlike at the beginning of a touch, the script's result is ignored here and in the callbacks
  // that follow.
  if (m_pScriptHandlerEntry) executeScriptTouchHandler(CCTOUCHMOVED, touch);
}

void CCLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
  if (m_pScriptHandlerEntry) executeScriptTouchHandler(CCTOUCHENDED, touch);
}

void CCLayer::ccTouchCancelled(CCTouch* touch, CCEvent*) {
  if (m_pScriptHandlerEntry) executeScriptTouchHandler(CCTOUCHCANCELLED, touch);
}

void CCLayer::ccTouchesBegan(CCSet* touches, CCEvent*) {
  // The set is passed to the script in one call, not touch by touch.
  if (m_pScriptHandlerEntry) executeScriptTouchesHandler(CCTOUCHBEGAN, touches);
}

void CCLayer::ccTouchesMoved(CCSet* touches, CCEvent*) {
  if (m_pScriptHandlerEntry) executeScriptTouchesHandler(CCTOUCHMOVED, touches);
}

void CCLayer::ccTouchesEnded(CCSet* touches, CCEvent*) {
  if (m_pScriptHandlerEntry) executeScriptTouchesHandler(CCTOUCHENDED, touches);
}

void CCLayer::ccTouchesCancelled(CCSet* touches, CCEvent*) {
  if (m_pScriptHandlerEntry) executeScriptTouchesHandler(CCTOUCHCANCELLED, touches);
}

}  // namespace crane2d
