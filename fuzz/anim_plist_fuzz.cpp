// The property-list anim reader on arbitrary files (XML and binary lists).
#include <cstddef>
#include <cstdint>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCFileUtils.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/info/VLMovieclipInitFromXml.h"
#include "fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCFileUtils::setIsPopupNotify(false);
  crane2d::CCPoolManager::getInstance()->push();
  const std::string& path = writeScratchFile(data, size, ".plist");
  {
    // The library's name tables are released as it goes; they must land in
    // this input's pool, not in the one below it that no input drains.
    vortlane::VLMovieClipInfoLib lib(true);
    vortlane::VLMovieclipInitFromXml::acceptOneFileDict(
        crane2d::CCFileUtils::dictionaryWithContentsOfFile(path.c_str()), &lib);
  }
  crane2d::CCPoolManager::getInstance()->pop();
  return 0;
}
