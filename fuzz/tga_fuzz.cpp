// The TGA loader on arbitrary file contents.
#include <cstddef>
#include <cstdint>

#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/support/image_support/TGAlib.h"
#include "fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCFileUtils::setIsPopupNotify(false);
  const std::string& path = writeScratchFile(data, size, ".tga");
  crane2d::sImageTGA* image = crane2d::tgaLoad(path.c_str());
  if (image != nullptr && image->status == crane2d::TGA_OK && image->width > 0 && image->height > 0) {
    // Touch the last pixel byte: the buffer must cover the whole picture.
    const size_t length = size_t(image->width) * image->height * (image->pixelDepth / 8);
    if (length > 0) {
      volatile unsigned char last = image->imageData[length - 1];
      (void)last;
    }
  }
  crane2d::tgaDestroy(image);
  return 0;
}
