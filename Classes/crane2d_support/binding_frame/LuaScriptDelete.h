#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUASCRIPTDELETE_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUASCRIPTDELETE_H

#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"
#include "crane2d/platform/CCCommon.h"

namespace luabinding {

// A script's `delete` of the object at index 1: refused with `refusal` logged
// while something else keeps it; otherwise the Lua value reads as destroyed
// (its collector finds nothing to free) and the object is freed.
template <class T>
void deleteForScript(T* self, lua_State* L, bool keptElsewhere, const char* refusal) {
  if (keptElsewhere) {
    crane2d::CCLog("%s", refusal);
    return;
  }
  tolua_Crane2d_forget(L, 1);
  delete self;
}

}  // namespace luabinding

#endif
