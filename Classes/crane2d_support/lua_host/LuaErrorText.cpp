/*
 * Turns Lua values into C++ text and builds the report for failed protected calls. luaValueToText
 * chooses by type and runs a __tostring metamethod through callToString under its own lua_pcall,
 * so an error in the metamethod only leads to the type-and-address form. pcall_callback_err_fun
 * starts with that text and appends the call stack, which is still intact while a message handler
 * runs.
 */
#include "Classes/crane2d_support/lua_host/LuaErrorText.h"

#include <cstdio>
#include <cstring>

namespace {

// luaL_callmeta pushes a result only when the metamethod exists; the nil covers both a missing one
// and a result that is not text, and the caller then falls back.
int callToString(lua_State* L) {
  // Arguments: the value. Result: the text its __tostring gives.
  if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) lua_pushnil(L);
  return 1;
}

std::string levelFile(const lua_Debug& ar) {
  std::string file = ar.short_src;
  // A source that begins with '@' names a file, so "@scripts/ui/main.lua" is cut to "main.lua";
  // other chunks keep short_src whole.
  if (ar.source != nullptr && ar.source[0] == '@') {
    std::string::size_type slash = file.rfind('/');
    if (slash != std::string::npos) file.erase(0, slash + 1);
  }
  return file;
}

}  // namespace

std::string luaValueToText(lua_State* L, int index) {
  // The pushes below would shift a relative index, so it is made absolute first: with three values
  // on the stack, -1 becomes 3. Pseudo-indices such as the registry stay as they are.
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
  switch (lua_type(L, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
      size_t length = 0;
      lua_pushvalue(L, index);  // tolstring would turn a number in place
      const char* text = lua_tolstring(L, -1, &length);
      // Built with the length, so text with zero bytes inside is kept whole.
      std::string result(text, length);
      lua_pop(L, 1);
      return result;
    }
    case LUA_TNIL:
      return "nil";
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) ? "true" : "false";
    default:
      break;
  }
  if (luaL_getmetafield(L, index, "__tostring")) {
    lua_pop(L, 1);
    lua_pushcfunction(L, callToString);
    lua_pushvalue(L, index);
    if (lua_pcall(L, 1, 1, 0) == 0 && lua_isstring(L, -1)) {
      std::string result = lua_tostring(L, -1);
      lua_pop(L, 1);
      return result;
    }
    lua_pop(L, 1);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s: %p", luaL_typename(L, index), lua_topointer(L, index));
  return text;
}

int pcall_callback_err_fun(lua_State* L) {
  std::string report = luaValueToText(L, 1);
  report += "\n====================\n\n";
  lua_Debug ar;
  // Level 0 is this handler itself, so the first bracketed line describes it and the failing
  // function comes after.
  for (int level = 0; lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "Sln", &ar);
    const std::string file = levelFile(ar);
    char line[32];
    std::snprintf(line, sizeof line, "%d", ar.currentline);
    report += "[";
    report += ar.what ? ar.what : "";
    if (ar.name != nullptr) {
      report += "][";
      report += ar.namewhat ? ar.namewhat : "";
      report += "][";
      report += line;
      report += "][";
      report += ar.name;
      report += "]@";
    } else {
      report += "][nil][";
      report += line;
      report += "][nil]@";
    }
    report += file;
    report += "\n";
  }
  lua_settop(L, 0);
  lua_pushlstring(L, report.data(), report.size());
  return 1;
}
