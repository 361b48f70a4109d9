#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUACRANE2D_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUACRANE2D_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// Registers every bound class, function and constant in the Lua global
// table; returns 1.
int tolua_Crane2d_open(lua_State* tolua_S);

#endif
