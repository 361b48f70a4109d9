#ifndef HOSTKIT_MEDIA_PNGWRITER_H
#define HOSTKIT_MEDIA_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostkit {

// 8-bit pixels, rows top-down, `channels` 3 (RGB) or 4 (RGBA), rows packed
// (stride = width x channels).
struct PngPixels {
  int width = 0;
  int height = 0;
  int channels = 4;
  const std::uint8_t* data = nullptr;
};

// Encodes to PNG bytes; false (and `error` set) on bad input or encoder failure.
bool encodePng(const PngPixels& pixels, std::vector<std::uint8_t>& out, std::string* error = nullptr);
// Encodes and writes the file, replacing it.
bool writePng(const std::string& path, const PngPixels& pixels, std::string* error = nullptr);

}  // namespace hostkit

#endif
