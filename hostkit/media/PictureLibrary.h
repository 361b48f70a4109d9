#ifndef HOSTKIT_MEDIA_PICTURELIBRARY_H
#define HOSTKIT_MEDIA_PICTURELIBRARY_H

#include <cstdint>
#include <string>
#include <vector>

#include "hostkit/media/ImageDecoder.h"

namespace hostkit {

// A picture a person can choose: its file, its name, and a small copy to show.
struct PictureEntry {
  std::string path;
  std::string name;
  DecodedImage thumbnail;  // premultiplied RGBA, within kThumbnailSide
};

// The pictures of a folder on the desktop. Only PNG and JPEG files directly
// in the folder count; a file that cannot be read or decoded, or is beyond
// the limits below, is left out, so one bad file never hides the others.
class PictureLibrary {
 public:
  static constexpr unsigned kThumbnailSide = 144;
  static constexpr std::uint64_t kMaxFileBytes = 40ull << 20;
  static constexpr std::uint64_t kMaxPixels = 40'000'000;
  // So a folder of thousands stays quick to open and small in memory.
  static constexpr size_t kMaxPictures = 300;

  // The folder's pictures, by name.
  static std::vector<PictureEntry> list(const std::string& folder);
  // The whole picture; false when it cannot be read or decoded (any more).
  static bool load(const std::string& path, DecodedImage& out);
  // The picture made smaller to fit a square of `side` pixels (never larger).
  static DecodedImage shrink(const DecodedImage& image, unsigned side);
  // The width and height a PNG or JPEG header gives, without decoding.
  static bool headerSize(const std::vector<std::uint8_t>& bytes, std::uint64_t& width, std::uint64_t& height);
};

}  // namespace hostkit

#endif
