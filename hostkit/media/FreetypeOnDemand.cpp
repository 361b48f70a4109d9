// The FreeType calls the shell makes to draw text in system fonts, each
// handed on to FreeType opened on the first of them. The program does not link
// it: a launch that draws no such text never loads it, nor the decoders it
// brings. A new FreeType call needs its line here (the link names the one
// missing).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(freetype, "libfreetype.so.6")

#define FREETYPE_CALL(name, failed, ...) ON_DEMAND_CALL(freetype(), name, failed, __VA_ARGS__)

extern "C" {

FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
  FREETYPE_CALL(FT_Load_Glyph, FT_Err_Cannot_Open_Resource, face, glyph_index, load_flags);
}
FT_Error FT_Done_Face(FT_Face face) { FREETYPE_CALL(FT_Done_Face, FT_Err_Cannot_Open_Resource, face); }
FT_Error FT_Set_Pixel_Sizes(FT_Face face, FT_UInt pixel_width, FT_UInt pixel_height) {
  FREETYPE_CALL(FT_Set_Pixel_Sizes, FT_Err_Cannot_Open_Resource, face, pixel_width, pixel_height);
}
FT_Error FT_New_Size(FT_Face face, FT_Size* size) {
  FREETYPE_CALL(FT_New_Size, FT_Err_Cannot_Open_Resource, face, size);
}
FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
  FREETYPE_CALL(FT_New_Face, FT_Err_Cannot_Open_Resource, library, filepathname, face_index, aface);
}
FT_Error FT_Init_FreeType(FT_Library* alibrary) {
  FREETYPE_CALL(FT_Init_FreeType, FT_Err_Cannot_Open_Resource, alibrary);
}
FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong charcode) { FREETYPE_CALL(FT_Get_Char_Index, 0, face, charcode); }
FT_Error FT_Done_Size(FT_Size size) { FREETYPE_CALL(FT_Done_Size, FT_Err_Cannot_Open_Resource, size); }
FT_Error FT_Done_FreeType(FT_Library library) { FREETYPE_CALL(FT_Done_FreeType, FT_Err_Cannot_Open_Resource, library); }
FT_Error FT_Activate_Size(FT_Size size) { FREETYPE_CALL(FT_Activate_Size, FT_Err_Cannot_Open_Resource, size); }

}  // extern "C"
