#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_TOLUA_VL_LUA_FUNCTION_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_TOLUA_VL_LUA_FUNCTION_H

#include <cstdint>

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// The framework names a script function by a (target id, function id) pair;
// the scripts hand the ids out and take them back through Lua globals.
// Target id 1000 means no target. A failing or non-numeric global raises a
// Lua error in the calling script.
#define VL_LUA_NO_TARGET 1000

int tolua_vl_lua_function(lua_State* L, int lo, int def);
int tolua_is_vl_lua_function(lua_State* L, int lo, int def, tolua_Error* err);
intptr_t tolua_vl_lua_function_target(lua_State* L, int lo, int def);
int tolua_is_vl_lua_function_target(lua_State* L, int lo, int def, tolua_Error* err);
int tolua_vl_lua_event(lua_State* L, int lo);

int tolua_unregister_vl_lua_function(lua_State* L, int id);
int tolua_unregister_vl_lua_function_target(lua_State* L, intptr_t target);
int tolua_unregister_vl_lua_event(lua_State* L, int id);

#endif
