#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAERRORTEXT_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAERRORTEXT_H

#include <string>

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// The text form of any script value, for error reports: strings and numbers
// as they are, a value with a __tostring metamethod through it (protected),
// anything else as "<type>: <address>" or nil / true / false. Never raises.
std::string luaValueToText(lua_State* L, int index);

// Message handler for protected calls: replaces the error value by its text,
// a separator line and one bracketed line per stack level.
int pcall_callback_err_fun(lua_State* L);

#endif
