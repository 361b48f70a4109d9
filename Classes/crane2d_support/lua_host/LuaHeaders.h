#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAHEADERS_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUAHEADERS_H

// Lua 5.1 is the C library: its headers carry no C++ linkage of their own.
extern "C" {
#include "lua.h"
#include "lualib.h"
#include "lauxlib.h"
}
#include "tolua++.h"

#endif
