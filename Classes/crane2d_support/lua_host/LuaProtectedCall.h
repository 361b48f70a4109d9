#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAPROTECTEDCALL_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAPROTECTEDCALL_H

#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaErrorText.h"

namespace crane2d {

// Calls the function lying under its `numArgs` arguments on top of the stack
// with the traceback message handler. On success `read` gets the state with
// the one result on top; a failure is reported as `operation` at `callSite`.
// The function, its arguments, the handler and the result are gone after.
// Returns whether the call succeeded.
template <typename Read>
bool callWithTraceback(CCLuaEngine& engine, int numArgs, const char* operation, int callSite, Read read) {
  lua_State* L = engine.getLuaState();
  const int functionIndex = lua_gettop(L) - numArgs;
  lua_pushcfunction(L, pcall_callback_err_fun);
  lua_insert(L, functionIndex);
  const bool ok = lua_pcall(L, numArgs, 1, functionIndex) == 0;
  if (ok) {
    read(L);
  } else {
    engine.log_lua_error_message(operation, callSite, luaValueToText(L, -1).c_str());
  }
  lua_pop(L, 2);
  return ok;
}

}  // namespace crane2d

#endif
