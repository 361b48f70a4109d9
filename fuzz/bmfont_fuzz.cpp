// The bitmap-font control-file reader on arbitrary file contents.
#include <cstddef>
#include <cstdint>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/label_nodes/CCBMFontConfiguration.h"
#include "crane2d/platform/CCFileUtils.h"
#include "fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCFileUtils::setIsPopupNotify(false);
  crane2d::CCPoolManager::getInstance()->push();
  const std::string& path = writeScratchFile(data, size, ".fnt");
  crane2d::CCBMFontConfiguration* config = crane2d::FNTConfigLoadFile(path.c_str());
  for (unsigned int c = 0; c < 128; ++c) config->fontDefFor(c);
  crane2d::FNTConfigRemoveCache();
  crane2d::CCPoolManager::getInstance()->pop();
  return 0;
}
