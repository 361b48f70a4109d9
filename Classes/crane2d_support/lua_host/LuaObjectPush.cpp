/*
 * Hands C++ objects to Lua as typed user data. The typed functions only supply a class name and
 * pass on to luaPushCCObject, which handles null and registration; the class headers are needed
 * for the conversion to CCObject.
 */
#include "Classes/crane2d_support/lua_host/LuaObjectPush.h"

#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "crane2d/base_nodes/CCNode.h"
#include "framework/display/ui/VLScrollerWithDelayInit.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/movieclip/VLMovieClip.h"
#include "framework/movieclip/delegate/VLAcceleration.h"

void luaPushCCObject(lua_State* L, crane2d::CCObject* object, const char* className) {
  if (object == nullptr) {
    lua_pushnil(L);
    return;
  }
  // Passes the address of m_nLuaID so that the object's registration can be recorded in the object
  // itself on its first push.
  toluafix_pushusertype_ccobject(L, object->m_uID, &object->m_nLuaID, object, className);
}

void luaPushVLEvent(lua_State* L, VLEvent* event, const char* className) {
  luaPushCCObject(L, event, className);
}

// The name is fixed, so an object of a class derived from CCNode is pushed under "CCNode" too.
void luaPushCCNode(lua_State* L, crane2d::CCNode* node) { luaPushCCObject(L, node, "CCNode"); }

void luaPushVLMovieClip(lua_State* L, vortlane::VLMovieClip* clip) { luaPushCCObject(L, clip, "VLMovieClip"); }

void luaPushVLScroller(lua_State* L, vortlane::VLScrollerWithDelayInit* scroller) {
  luaPushCCObject(L, scroller, "VLScrollerWithDelayInit");
}

void luaPushVLAcceleration(lua_State* L, vortlane::VLAcceleration* sample) {
  luaPushCCObject(L, sample, "VLAcceleration");
}
