/*
 * Builds enabled, autoreleased items centred on their anchor and reports a tap first to a native
 * method, then to a script function. The listener is a plain pointer that is not retained, so it
 * must stay alive or be cleared with setTarget(). Script handler id 0 means none; the destructor
 * gives a registered one back to the script engine, if there is one.
 */
#include "crane2d/menu_nodes/CCMenuItem.h"

#include "crane2d/script_support/CCScriptSupport.h"

namespace crane2d {

CCMenuItem::~CCMenuItem() { unregisterScriptTapHandler(); }

CCMenuItem* CCMenuItem::itemWithTarget(CCObject* listener, SEL_MenuHandler selector) {
  CCMenuItem* item = new CCMenuItem();
  item->initWithTarget(listener, selector);
  item->autorelease();
  return item;
}

bool CCMenuItem::initWithTarget(CCObject* listener, SEL_MenuHandler selector) {
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setTarget(listener, selector);
  m_bIsEnabled = true;
  m_bIsSelected = false;
  return true;
}

void CCMenuItem::setTarget(CCObject* listener, SEL_MenuHandler selector) {
  m_pListener = listener;
  m_pfnSelector = selector;
}

// Position marks the anchor, so the origin is shifted back: position (100, 50), size 40 by 20 and
// anchor 0.5 give (80, 40).
CCRect CCMenuItem::rect() {
  const CCPoint& position = getPosition();
  const CCPoint& anchor = getAnchorPoint();
  const CCSize& size = getContentSize();
  return CCRect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                size.height);
}

void CCMenuItem::activate() {
  if (!m_bIsEnabled) return;
  if (m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
  if (m_nScriptTapHandler) {
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->executeFunctionWithIntegerData(m_nScriptTapHandler, getTag());
    }
  }
}

void CCMenuItem::registerScriptTapHandler(int handler) {
  // The old id must leave the engine before it is overwritten and lost.
  unregisterScriptTapHandler();
  m_nScriptTapHandler = handler;
}

void CCMenuItem::unregisterScriptTapHandler() {
  if (!m_nScriptTapHandler) return;
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->removeLuaHandler(m_nScriptTapHandler);
  }
  m_nScriptTapHandler = 0;
}

}  // namespace crane2d
