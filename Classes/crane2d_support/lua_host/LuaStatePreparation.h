#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUASTATEPREPARATION_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUASTATEPREPARATION_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

namespace crane2d {

// A Lua state with the standard libraries and every binding registered, as
// the script engine starts from. Registration needs neither the GL display
// nor anything else the launch does before the engine is made, so the launch
// has it made on a worker thread while the display starts.
lua_State* newBoundLuaState();

// Starts making one state on a worker thread; does nothing when one is
// already being made or waits untaken.
void beginPreparingLuaState();
// The state begun above, once made (waiting for it); null when none was
// begun. The caller owns it.
lua_State* takePreparedLuaState();

}  // namespace crane2d

#endif
