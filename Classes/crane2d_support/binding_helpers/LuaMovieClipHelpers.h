#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAMOVIECLIPHELPERS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAMOVIECLIPHELPERS_H

// Script-side forms of the movie-clip libraries' calls.
#include <string>

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "framework/movieclip/VLSimpleSprite.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/texture/VLTextureInfoLib.h"

namespace luabinding {

// `delete` from the scripts: the shared instances are refused (logged).
void VLMovieClipInfoLib_delete(vortlane::VLMovieClipInfoLib* self, lua_State* L);
void VLTextureInfoLib_delete(vortlane::VLTextureInfoLib* self, lua_State* L);
// The empty text for a sprite made from an id.
std::string VLSimpleSprite_getSymbolLibNameStr(vortlane::VLSimpleSprite* self);

}  // namespace luabinding

#endif
