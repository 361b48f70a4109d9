#include "Classes/crane2d_support/LuaObjectPush.h"

#include "Classes/crane2d_support/tolua_fix.h"

void luaPushCCObject(lua_State* L, crane2d::CCObject* object, const char* className) {
  if (object == nullptr) {
    lua_pushnil(L);
    return;
  }
  toluafix_pushusertype_ccobject(L, object->m_uID, &object->m_nLuaID, object, className);
}

// SEAM: VLEvent, CCNode, VLMovieClip and VLScrollerWithDelayInit are not
// built yet, so their objects cannot be reached as CCObject here; they reach
// the scripts as nil until their headers exist.
void luaPushVLEvent(lua_State* L, VLEvent*, const char*) { lua_pushnil(L); }
void luaPushCCNode(lua_State* L, crane2d::CCNode*) { lua_pushnil(L); }
void luaPushVLMovieClip(lua_State* L, vortlane::VLMovieClip*) { lua_pushnil(L); }
void luaPushVLScroller(lua_State* L, vortlane::VLScrollerWithDelayInit*) { lua_pushnil(L); }

void luaPushVLAcceleration(lua_State* L, vortlane::VLAcceleration* sample) {
  luaL_getmetatable(L, "VLAcceleration");
  const bool known = lua_istable(L, -1);
  lua_pop(L, 1);
  if (sample == nullptr || !known) {
    lua_pushnil(L);
    return;
  }
  tolua_pushusertype(L, sample, "VLAcceleration");
}
