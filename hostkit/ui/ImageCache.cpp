/*
 * Turns image files into Cairo surfaces and keeps them for later calls. A lookup resolves the
 * path, reads the file's size and time, and returns the stored surface while both still match;
 * otherwise the file is decoded again. The cache owns what it hands out: a surface lasts until a
 * lookup finds its file changed or the whole cache is cleared.
 */
#include "hostkit/ui/ImageCache.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/media/ImageDecoder.h"

namespace hostkit {
namespace {

// Enough for every picture of a few screens; past it the cache starts over.
constexpr size_t kMostImages = 128;

struct Cached {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
  ImageCache::Entry entry;
};

// Kept on the heap and never destroyed, so a lookup made while statics go at exit still finds the
// map.
std::map<std::string, Cached>& cache() {
  static auto* images = new std::map<std::string, Cached>;
  return *images;
}

std::string resolve(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "";
  const fs::path given(path);
  if (given.is_absolute()) return path;
  // Whole path parts are compared: "a/../b.png" is refused, while "a..b.png" is an ordinary name.
  for (const auto& part : given)
    if (part == "..") return "";
  return Bundle::mainBundle().resourcePath() + "/" + path;
}

double scaleOf(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
  if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
  return 1;
}

cairo_surface_t* decodeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedImage image;
  if (!decodeImage(bytes.data(), bytes.size(), image)) return nullptr;
  return surfaceFromImage(image);
}

}  // namespace

cairo_surface_t* surfaceFromImage(const DecodedImage& image) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height));
  // Cairo reports failure through the status of a non-null error surface, so a null test would
  // miss it.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* from = image.rgba.data();
  for (unsigned y = 0; y < image.height; ++y) {
    // Rows lie `stride` bytes apart, which may be more than width * 4, so each row's start is
    // worked out anew.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (unsigned x = 0; x < image.width; ++x, from += 4) {
      // ARGB32 is a native-endian word with alpha on top, so the bytes are shifted into place
      // rather than copied: R 0x80, G 0x40, B 0x20, A 0x80 become 0x80804020.
      row[x] = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

ImageCache::Entry ImageCache::image(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string file = resolve(path);
  std::error_code error;
  if (file.empty() || !fs::is_regular_file(file, error)) return {};
  const std::uintmax_t size = fs::file_size(file, error);
  const fs::file_time_type time = fs::last_write_time(file, error);
  if (error) return {};
  auto found = cache().find(file);
  if (found != cache().end()) {
    if (found->second.size == size && found->second.time == time) return found->second.entry;
    cairo_surface_destroy(found->second.entry.surface);
    cache().erase(found);
  }
  cairo_surface_t* surface = decodeFile(file);
  // A failed decode is not stored, so the next call for this file reads it again.
  if (!surface) return {};
  // Must come before the new entry is stored, since clear() destroys each surface in the map; the
  // one just decoded is not in it yet.
  if (cache().size() >= kMostImages) clear();
  Entry entry{surface, scaleOf(file)};
  cache()[file] = Cached{size, time, entry};
  return entry;
}

void ImageCache::clear() {
  for (auto& item : cache()) cairo_surface_destroy(item.second.entry.surface);
  cache().clear();
}

}  // namespace hostkit
