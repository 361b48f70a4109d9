#include "Classes/crane2d_support/LuaMovieClipHelpers.h"

#include "Classes/crane2d_support/LuaBindingFrame.h"
#include "crane2d/platform/CCCommon.h"

namespace luabinding {

void VLMovieClipInfoLib_delete(vortlane::VLMovieClipInfoLib* self, lua_State* L) {
  if (self == vortlane::VLMovieClipInfoLib::instance()) {
    crane2d::CCLog("VLMovieClipInfoLib:delete refused on the shared library");
    return;
  }
  // The Lua value reads as destroyed and its collector finds nothing to free.
  tolua_Crane2d_forget(L, 1);
  delete self;
}

void VLTextureInfoLib_delete(vortlane::VLTextureInfoLib* self, lua_State* L) {
  if (self == vortlane::VLTextureInfoLib::instance()) {
    crane2d::CCLog("VLTextureInfoLib:delete refused on the shared index");
    return;
  }
  // The Lua value reads as destroyed and its collector finds nothing to free.
  tolua_Crane2d_forget(L, 1);
  delete self;
}

std::string VLSimpleSprite_getSymbolLibNameStr(vortlane::VLSimpleSprite* self) {
  const char* name = self->getSymbolLibNameStr();
  return name ? name : "";
}

}  // namespace luabinding
