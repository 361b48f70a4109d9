// The image decoder (PNG and JPEG through CCImage) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "crane2d/platform/CCImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> copy(data, data + size);
  crane2d::CCImage image;
  if (image.initWithImageData(copy.data(), static_cast<int>(copy.size()), crane2d::kCCImageFormatPNG)) {
    // Decoded pictures always hold 4 bytes per pixel.
    const size_t length = size_t(image.getWidth()) * image.getHeight() * 4;
    volatile unsigned char last = image.getData()[length - 1];
    (void)last;
  }
  return 0;
}
