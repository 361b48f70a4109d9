/*
 * Wraps deletion of the two movie-clip libraries and a name lookup for scripts. Both deletes pass
 * deleteForScript a flag telling whether self is the shared instance, with the message for a
 * refusal.
 */
#include "Classes/crane2d_support/binding_helpers/LuaMovieClipHelpers.h"

#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"
#include "Classes/crane2d_support/binding_frame/LuaScriptDelete.h"
#include "crane2d/platform/CCCommon.h"

namespace luabinding {

void VLMovieClipInfoLib_delete(vortlane::VLMovieClipInfoLib* self, lua_State* L) {
  deleteForScript(self, L, self == vortlane::VLMovieClipInfoLib::instance(),
                  "VLMovieClipInfoLib:delete refused on the shared library");
}

void VLTextureInfoLib_delete(vortlane::VLTextureInfoLib* self, lua_State* L) {
  deleteForScript(self, L, self == vortlane::VLTextureInfoLib::instance(),
                  "VLTextureInfoLib:delete refused on the shared index");
}

std::string VLSimpleSprite_getSymbolLibNameStr(vortlane::VLSimpleSprite* self) {
  const char* name = self->getSymbolLibNameStr();
  // Building a std::string from a null pointer is undefined, so null is turned into empty text
  // first.
  return name ? name : "";
}

}  // namespace luabinding
