#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAOBJECTPUSH_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAOBJECTPUSH_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/script_support/CCScriptSupport.h"

// Pushes the objects that script callbacks receive: exactly one value each,
// nil for a null object.
void luaPushCCObject(lua_State* L, crane2d::CCObject* object, const char* className);
void luaPushVLEvent(lua_State* L, VLEvent* event, const char* className);
void luaPushCCNode(lua_State* L, crane2d::CCNode* node);
void luaPushVLMovieClip(lua_State* L, vortlane::VLMovieClip* clip);
void luaPushVLScroller(lua_State* L, vortlane::VLScrollerWithDelayInit* scroller);
void luaPushVLAcceleration(lua_State* L, vortlane::VLAcceleration* sample);

#endif
