// Touch events for a layer's script touch handler.
#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCSet.h"
#include "crane2d/touch_dispatcher/CCTouch.h"

namespace crane2d {

namespace {

// Both touch entry points convert through here, so the scripts receive the director's GL
// coordinates and not the view's own.
CCPoint glLocation(CCTouch* touch) {
  return CCDirector::sharedDirector()->convertToGL(touch->locationInView());
}

}  // namespace

int CCLuaEngine::executeTouchEvent(int handler, int eventType, CCTouch* touch) {
  // Leaves before anything is pushed, so the Lua stack stays as it was and the handler is not
  // called.
  if (touch == nullptr) return 0;
  const CCPoint point = glLocation(touch);
  lua_pushinteger(m_state, eventType);
  lua_pushnumber(m_state, point.x);
  lua_pushnumber(m_state, point.y);
  return executeFunctionByHandler(handler, 3);
}

int CCLuaEngine::executeTouchesEvent(int handler, int eventType, CCSet* touches) {
  lua_pushinteger(m_state, eventType);
  // The points go into one flat array: touches at (10, 20) and (30, 40) give {10, 20, 30, 40}. A
  // null set gives an empty table and the handler still runs.
  lua_newtable(m_state);
  if (touches != nullptr) {
    int index = 1;
    for (CCObject* object : *touches) {
      // The cast is unchecked, so the set must hold nothing but CCTouch objects.
      const CCPoint point = glLocation(static_cast<CCTouch*>(object));
      lua_pushnumber(m_state, point.x);
      lua_rawseti(m_state, -2, index++);
      lua_pushnumber(m_state, point.y);
      lua_rawseti(m_state, -2, index++);
    }
  }
  return executeFunctionByHandler(handler, 2);
}

}  // namespace crane2d
