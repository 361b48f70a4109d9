/*
 * Picks a decoder from the leading bytes of a picture, and converts straight-alpha pixels to
 * premultiplied ones.
 */
#include "hostkit/media/ImageDecoder.h"

#include <cstring>

namespace hostkit {

ImageFileKind sniffImageKind(const uint8_t* data, size_t size) {
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The null and size checks come before any byte is read, so short input is Unknown.
  if (data == nullptr) return ImageFileKind::Unknown;
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return ImageFileKind::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFileKind::Jpeg;
  return ImageFileKind::Unknown;
}

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out) {
  switch (sniffImageKind(data, size)) {
    case ImageFileKind::Png: return decodePng(data, size, out);
    case ImageFileKind::Jpeg: return decodeJpeg(data, size, out);
    case ImageFileKind::Unknown: break;
  }
  return false;
}

void premultiplyRgba(uint8_t* pixels, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, pixels += 4) {
    const unsigned a = pixels[3];
    if (a == 255) continue;
    // Rounded division by 255.
    for (int c = 0; c < 3; ++c) {
      // For colour 150 and alpha 100, v is 15128 and the result 59, where truncating 15000 / 255
      // would give 58. Running this twice over the same pixels darkens them again.
      const unsigned v = pixels[c] * a + 128;
      pixels[c] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
    }
  }
}

}  // namespace hostkit
