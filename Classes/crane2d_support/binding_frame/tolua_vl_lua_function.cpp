/*
 * Turns Lua functions, targets and events into numeric ids, and hands ids back, by calling global
 * Lua functions. These calls all end in callIdGlobal, which consumes one argument, takes its
 * result off the stack again and raises a Lua error on failure. Answers are clamped into the C++
 * result type, since converting an out-of-range double would be undefined.
 */
#include "Classes/crane2d_support/binding_frame/tolua_vl_lua_function.h"

#include <cstdlib>

#include "hostkit/foundation/IntegerRange.h"

namespace {

// Calls the global with the one value on top of the stack, which it consumes,
// and returns the number it answers; raises a Lua error otherwise.
lua_Number callIdGlobal(lua_State* L, const char* global) {
  lua_getglobal(L, global);
  // lua_pcall expects the function below its argument, so the global just pushed is moved under
  // the value.
  lua_insert(L, -2);
  if (lua_pcall(L, 1, 1, 0) != 0) {
    lua_pop(L, 1);
    luaL_error(L, "error running function `%s': ", global);
  }
  // lua_isnumber also accepts a string that converts to a number, so an answer of "12" passes as
  // 12.
  if (!lua_isnumber(L, -1)) {
    lua_pop(L, 1);
    luaL_error(L, "function `%s' must return a number", global);
  }
  lua_Number result = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return result;
}

lua_Number callIdGlobalWithValue(lua_State* L, const char* global, int lo) {
  // The value is copied before the global is pushed, so a negative lo still refers to the caller's
  // stack.
  lua_pushvalue(L, lo);
  return callIdGlobal(L, global);
}

lua_Number callIdGlobalWithNumber(lua_State* L, const char* global, lua_Number id) {
  lua_pushnumber(L, id);
  return callIdGlobal(L, global);
}

}  // namespace

int tolua_vl_lua_function(lua_State* L, int lo, int /*def*/) {
  if (!lua_isfunction(L, lo)) return 0;
  return hostkit::clampedFromDouble<int>(callIdGlobalWithValue(L, "registerVLLuaFunction", lo));
}

int tolua_is_vl_lua_function(lua_State* L, int lo, int /*def*/, tolua_Error* err) {
  // The stack size is checked first: with two arguments and lo 3, 2 >= 3 fails and the error is
  // filled in without reading the slot.
  if (lua_gettop(L) >= std::abs(lo) && lua_isfunction(L, lo)) return 1;
  err->index = lo;
  err->array = 0;
  err->type = "[not function]";
  return 0;
}

intptr_t tolua_vl_lua_function_target(lua_State* L, int lo, int /*def*/) {
  // Any number here means no target: its value is ignored and no global is called.
  if (lua_isnumber(L, lo)) return VL_LUA_NO_TARGET;
  return hostkit::clampedFromDouble<intptr_t>(callIdGlobalWithValue(L, "registerVLLuaFunctionTarget", lo));
}

int tolua_is_vl_lua_function_target(lua_State*, int, int, tolua_Error*) { return 1; }

int tolua_vl_lua_event(lua_State* L, int lo) {
  return hostkit::clampedFromDouble<int>(callIdGlobalWithValue(L, "registerVLLuaEvent", lo));
}

int tolua_unregister_vl_lua_function(lua_State* L, int id) {
  if (id == VL_LUA_NO_TARGET) return 0;
  return hostkit::clampedFromDouble<int>(callIdGlobalWithNumber(L, "unRegisterVLLuaFunction", id));
}

int tolua_unregister_vl_lua_function_target(lua_State* L, intptr_t target) {
  // The no-target id was never handed out by the register global for a number argument, so there
  // is nothing to give back.
  if (target == VL_LUA_NO_TARGET) return 0;
  return hostkit::clampedFromDouble<int>(
      callIdGlobalWithNumber(L, "unRegisterVLLuaFunctionTarget", static_cast<lua_Number>(target)));
}

int tolua_unregister_vl_lua_event(lua_State* L, int id) {
  return hostkit::clampedFromDouble<int>(callIdGlobalWithNumber(L, "unRegisterVLLuaEvent", id));
}
