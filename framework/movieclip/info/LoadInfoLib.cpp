/*
 * Fills the shared symbol index, texture index and pixel format rules from the three given paths
 * and then runs the clip factory's init; clearing empties all three again, along with the symbols
 * already read.
 */
#include "framework/movieclip/VLMovieClipFactory.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/texture/VLTextureInfoLib.h"
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"

namespace vortlane {

void LoadInfoLib::loadInfoLib(const char* symbolIndex, const char* textureIndex, const char* pixelFormatRules) {
  VLMovieClipInfoLib::instance()->getSymbolFileInfo()->acceptOneFileDictAutoChoseParse(symbolIndex);
  // Only the texture path may be null here; it is passed on as empty text.
  VLTextureInfoLib::instance()->acceptOneFileDictAutoChoseParse(textureIndex ? textureIndex : "");
  VLTexturePixelFormatRule::instance()->acceptOneFileJSON(pixelFormatRules);
  VLMovieClipFactory::init();
}

void LoadInfoLib::clearInfoLib() {
  VLMovieClipInfoLib* lib = VLMovieClipInfoLib::instance();
  lib->getSymbolFileInfo()->clearInfo();
  lib->clearInfo();
  VLTextureInfoLib::instance()->clearInfo();
  VLTexturePixelFormatRule::instance()->clearInfo();
}

}  // namespace vortlane
