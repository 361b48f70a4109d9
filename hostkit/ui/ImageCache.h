#ifndef HOSTKIT_UI_IMAGECACHE_H
#define HOSTKIT_UI_IMAGECACHE_H

#include <cairo.h>

#include <string>

namespace hostkit {

struct DecodedImage;

// A decoded image (premultiplied RGBA bytes) as a Cairo surface, or null
// when Cairo cannot make one that size. The caller destroys it.
cairo_surface_t* surfaceFromImage(const DecodedImage& image);

// Image files decoded once into Cairo surfaces, keyed by path and by the
// file's size and time, so a file written anew is read again. Main thread
// only.
class ImageCache {
 public:
  // The picture and its scale (2 for "@2x" names), or null when the file
  // is missing or not a PNG or JPEG. A relative path is taken under the
  // bundle's resources and may not climb out of them.
  struct Entry {
    cairo_surface_t* surface = nullptr;
    double scale = 1;
  };
  static Entry image(const std::string& path);
  // Drops every picture.
  static void clear();
};

}  // namespace hostkit

#endif
