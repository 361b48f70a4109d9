#include "hostkit/gl/FrameOverlay.h"

#include <utility>

namespace hostkit {
namespace {

FrameOverlaySource& source() {
  static FrameOverlaySource overlay;
  return overlay;
}

// value * factor / 255, rounded, for bytes.
inline std::uint8_t scaled(std::uint8_t value, unsigned factor) {
  const unsigned t = value * factor + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

}  // namespace

void setFrameOverlaySource(FrameOverlaySource overlay) { source() = std::move(overlay); }

const FrameOverlaySource& frameOverlaySource() { return source(); }

bool layOverlay(const OverlayImage& image, Frame& frame) {
  if (!image.pixels || image.width != frame.width || image.height != frame.height) return false;
  const size_t width = static_cast<size_t>(image.width);
  for (int y = image.top; y < image.bottom; ++y) {
    const std::uint32_t* in = image.pixels + y * width;
    std::uint8_t* out = frame.rgba.data() + y * width * 4;
    for (int x = image.left; x < image.right; ++x) {
      const std::uint32_t p = in[x];
      const unsigned alpha = p >> 24;
      if (alpha == 0) continue;
      std::uint8_t* o = out + x * 4;
      const unsigned keep = 255 - alpha;
      // Premultiplied: each colour is at most alpha, so no sum passes 255.
      o[0] = static_cast<std::uint8_t>(((p >> 16) & 0xff) + scaled(o[0], keep));
      o[1] = static_cast<std::uint8_t>(((p >> 8) & 0xff) + scaled(o[1], keep));
      o[2] = static_cast<std::uint8_t>((p & 0xff) + scaled(o[2], keep));
      o[3] = static_cast<std::uint8_t>(alpha + scaled(o[3], keep));
    }
  }
  return true;
}

}  // namespace hostkit
