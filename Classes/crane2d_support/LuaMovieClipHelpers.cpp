#include "Classes/crane2d_support/LuaMovieClipHelpers.h"

#include "crane2d/platform/CCCommon.h"

namespace luabinding {

void VLMovieClipInfoLib_delete(vortlane::VLMovieClipInfoLib* self) {
  if (self == vortlane::VLMovieClipInfoLib::instance()) {
    crane2d::CCLog("VLMovieClipInfoLib:delete refused on the shared library");
    return;
  }
  delete self;
}

void VLTextureInfoLib_delete(vortlane::VLTextureInfoLib* self) {
  if (self == vortlane::VLTextureInfoLib::instance()) {
    crane2d::CCLog("VLTextureInfoLib:delete refused on the shared index");
    return;
  }
  delete self;
}

std::string VLSimpleSprite_getSymbolLibNameStr(vortlane::VLSimpleSprite* self) {
  const char* name = self->getSymbolLibNameStr();
  return name ? name : "";
}

}  // namespace luabinding
