#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUASINGLETONS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUASINGLETONS_H

// The engine's singletons that a purge destroys reach the scripts as plain
// references (no id record). A method called through a reference kept across
// the purge raises a Lua error instead of reaching freed memory: the
// generated code checks self against the live instance (binding_frame.lua).
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// self when it is the live singleton (live may be null: none is made);
// otherwise raises a Lua error naming `where`.
void* tolua_Crane2d_toliveself(lua_State* L, void* self, const void* live, const char* where);

// The live instance of each such class, or null.
const void* tolua_Crane2d_live_CCUserDefault();
const void* tolua_Crane2d_live_CCNotificationCenter();

#endif
