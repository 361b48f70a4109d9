// TEMPORARY until AppInformation and the HTTP task queue exist: every report
// goes to the scripts' VLLogLuaError, as with catch_lua_error_in_c off.
#include "Classes/crane2d_support/CCLuaEngine.h"
#include "Classes/crane2d_support/LuaErrorText.h"
#include "crane2d/platform/CCCommon.h"

namespace crane2d {

void CCLuaEngine::log_lua_error_message(const char* operation, int line, const char* message) {
  lua_getglobal(m_state, "VLLogLuaError");
  if (!lua_isfunction(m_state, -1)) {
    lua_pop(m_state, 1);
    CCLog("[LUA ERROR] %s:%d: %s", operation, line, message);
    return;
  }
  lua_pushstring(m_state, operation);
  lua_pushinteger(m_state, line);
  lua_pushstring(m_state, message);
  if (lua_pcall(m_state, 3, 0, 0) != 0) {
    CCLog("[LUA ERROR] VLLogLuaError failed: %s", luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
  }
}

}  // namespace crane2d
