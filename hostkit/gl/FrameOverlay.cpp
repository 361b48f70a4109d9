#include "hostkit/gl/FrameOverlay.h"

#include <cairo.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace hostkit {
namespace {

FrameOverlaySource& source() {
  static FrameOverlaySource overlay;
  return overlay;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "frame words are read as little-endian RGBA");

// Cairo's native ARGB word in the frame's byte order (R, G, B, A in memory).
inline std::uint32_t toFrameOrder(std::uint32_t argb) {
  return (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

// The overlay's used part in the frame's byte order, made again only when
// the overlay changes. With both pictures in one order Cairo's fast blending
// applies: source over treats red and blue alike.
class FrameOrderCopy {
 public:
  const std::uint32_t* of(const OverlayImage& image) {
    const size_t width = static_cast<size_t>(image.width);
    const size_t count = width * image.height;
    if (image.pixels != source_ || image.version != version_ || words_.size() != count) {
      // Only the used part is ever laid over a frame: the rest is not cleared.
      words_.resize(count);
      for (int y = image.top; y < image.bottom; ++y) {
        for (int x = image.left; x < image.right; ++x) {
          words_[y * width + x] = toFrameOrder(image.pixels[y * width + x]);
        }
      }
      source_ = image.pixels;
      version_ = image.version;
    }
    return words_.data();
  }

 private:
  std::vector<std::uint32_t> words_;
  const std::uint32_t* source_ = nullptr;
  std::uint64_t version_ = 0;
};

cairo_surface_t* wordsSurface(const void* words, int width, int height) {
  return cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(words)), CAIRO_FORMAT_ARGB32,
                                             width, height, width * 4);
}

}  // namespace

void setFrameOverlaySource(FrameOverlaySource overlay) { source() = std::move(overlay); }

const FrameOverlaySource& frameOverlaySource() { return source(); }

// Both pictures are in the frame's byte order: scaling treats every channel
// alike.
void placeOnScreen(const Frame& frame, const ScreenPlacement& placement, Frame& screen) {
  screen.width = std::max(placement.screenWidth, 0);
  screen.height = std::max(placement.screenHeight, 0);
  const size_t words = static_cast<size_t>(screen.width) * screen.height;
  screen.rgba.resize(words * 4);
  std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(screen.rgba.data());
  std::fill(pixels, pixels + words, toFrameOrder(0xff000000u));
  const Rect& to = placement.frame;
  if (frame.empty() || screen.empty() || to.width <= 0 || to.height <= 0) return;
  cairo_surface_t* shown = wordsSurface(frame.rgba.data(), frame.width, frame.height);
  cairo_surface_t* under = wordsSurface(screen.rgba.data(), screen.width, screen.height);
  cairo_t* cr = cairo_create(under);
  cairo_rectangle(cr, to.x, to.y, to.width, to.height);
  cairo_clip(cr);
  cairo_translate(cr, to.x, to.y);
  cairo_scale(cr, to.width / frame.width, to.height / frame.height);
  cairo_set_source_surface(cr, shown, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // edges keep their colour
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(under);
  cairo_surface_destroy(under);
  cairo_surface_destroy(shown);
}

bool layOverlay(const OverlayImage& image, Frame& frame) {
  if (!image.pixels || image.width != frame.width || image.height != frame.height) return false;
  if (image.left >= image.right || image.top >= image.bottom) return true;
  // Main thread only, as presenting is; kept past exit, as the compositor is.
  static FrameOrderCopy* copy = new FrameOrderCopy;
  cairo_surface_t* over = wordsSurface(copy->of(image), image.width, image.height);
  cairo_surface_t* under = wordsSurface(frame.rgba.data(), frame.width, frame.height);
  cairo_t* cr = cairo_create(under);
  cairo_set_source_surface(cr, over, 0, 0);
  cairo_rectangle(cr, image.left, image.top, image.right - image.left, image.bottom - image.top);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(under);
  cairo_surface_destroy(under);
  cairo_surface_destroy(over);
  return true;
}

}  // namespace hostkit
