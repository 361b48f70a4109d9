// Image scaling for uploads: fit, bounded scaling and the upright redraw.
#include <cmath>

#include "platform_sdk/Utils/QLUtility.h"

namespace {

bool turned(QLImageOrientation orientation) {
  // Names the orientations that keep their sides, so a value added to the enum would count as
  // turned until it is listed here.
  return orientation != QLImageOrientation::Up && orientation != QLImageOrientation::Down &&
         orientation != QLImageOrientation::UpMirrored && orientation != QLImageOrientation::DownMirrored;
}

// The stored pixel shown at (x, y) of an upright picture of the stored
// picture's turned size; mirrored pictures are drawn as stored.
void storedPixel(const QLImage& image, double x, double y, double& sx, double& sy) {
  const double w = image.bitmap.width, h = image.bitmap.height;
  // For a stored picture 4 wide and 2 high, shown pixel (0, 0) comes from stored (3, 0) when Left
  // and from (0, 1) when Right.
  switch (image.orientation) {
    case QLImageOrientation::Down: sx = w - 1 - x; sy = h - 1 - y; break;
    case QLImageOrientation::Left: sx = w - 1 - y; sy = x; break;
    case QLImageOrientation::Right: sx = y; sy = h - 1 - x; break;
    default: sx = x; sy = y; break;
  }
}

}  // namespace

hostkit::Size QLImage::size() const {
  const double w = bitmap.width, h = bitmap.height;
  return turned(orientation) ? hostkit::Size{h, w} : hostkit::Size{w, h};
}

// Walks the output pixels and fetches one stored pixel for each, so scaling picks the nearest
// pixel and blends nothing. The result keeps the default orientation, Up.
std::optional<QLImage> QLUtility::correctImageOrientation(const std::optional<QLImage>& image, double scale) {
  // Written as a negated comparison so that a NaN scale is refused too.
  if (!image || !(scale > 0)) return std::nullopt;
  const hostkit::Size shown = image->size();
  const double outW = std::floor(shown.width * scale), outH = std::floor(shown.height * scale);
  // The area is compared as doubles, before the sides are cast to unsigned and the buffer is
  // allocated.
  if (outW < 1 || outH < 1 || outW * outH > double(hostkit::kMaxDecodedPixels)) return std::nullopt;
  // The drawing covers the picture's turned size; mirrored ones keep their
  // stored sides and are cut by the canvas.
  const bool mirroredTurn = image->orientation == QLImageOrientation::LeftMirrored ||
                            image->orientation == QLImageOrientation::RightMirrored;
  // A stored 400 by 300 LeftMirrored picture at scale 0.5 has a canvas of 150 by 200 but a drawing
  // of 200 by 150.
  const double drawW = mirroredTurn ? image->bitmap.width * scale : outW;
  const double drawH = mirroredTurn ? image->bitmap.height * scale : outH;
  const double unturnedW = turned(image->orientation) && !mirroredTurn ? shown.width : image->bitmap.width;
  const double unturnedH = turned(image->orientation) && !mirroredTurn ? shown.height : image->bitmap.height;
  QLImage out;
  out.bitmap.width = static_cast<unsigned>(outW);
  out.bitmap.height = static_cast<unsigned>(outH);
  out.bitmap.bitsPerComponent = image->bitmap.bitsPerComponent;
  out.bitmap.sourceHasAlpha = image->bitmap.sourceHasAlpha;
  // Starts with every channel at zero, so pixels the loop skips stay transparent.
  out.bitmap.rgba.assign(size_t(outW) * size_t(outH) * 4, 0);
  for (unsigned y = 0; y < out.bitmap.height; ++y) {
    for (unsigned x = 0; x < out.bitmap.width; ++x) {
      if (x >= drawW || y >= drawH) continue;
      double sx, sy;
      // Adding 0.5 samples at pixel centres: going from 4 columns to 2, columns 0 and 1 read 1 and
      // 3.
      storedPixel(*image, std::floor((x + 0.5) * unturnedW / drawW), std::floor((y + 0.5) * unturnedH / drawH), sx,
                  sy);
      if (sx < 0 || sy < 0 || sx >= image->bitmap.width || sy >= image->bitmap.height) continue;
      // Rows are packed with four entries per pixel, so the source buffer has to hold width *
      // height * 4 of them.
      const size_t from = (size_t(sy) * image->bitmap.width + size_t(sx)) * 4;
      const size_t to = (size_t(y) * out.bitmap.width + x) * 4;
      for (int c = 0; c < 4; ++c) out.bitmap.rgba[to + c] = image->bitmap.rgba[from + c];
    }
  }
  return out;
}

std::optional<QLImage> QLUtility::adjustImage(const std::optional<QLImage>& image, hostkit::Size box) {
  if (!image) return std::nullopt;
  const hostkit::Size size = image->size();
  const double rw = size.width / box.width, rh = size.height / box.height;
  double scale = 1;
  // The side that overshoots more sets the scale: 2000 by 1000 in a box of 1000 by 800 has ratios
  // 2 and 1.25, so it shrinks to 1000 by 500. A picture that already fits is redrawn at scale 1.
  if (rw > 1 || rh > 1) scale = rw > rh ? 1 / rw : 1 / rh;
  return correctImageOrientation(image, scale);
}

std::optional<QLImage> QLUtility::correctImageOrientation(const std::optional<QLImage>& image, unsigned max,
                                                          unsigned min) {
  if (!image || max == 0) return std::nullopt;
  const hostkit::Size size = image->size();
  const double e = max / size.width, f = max / size.height;
  double scale = 1;
  if (e < 1 || f < 1) {
    if (e < f) {
      // The minimum for the shorter side wins over max: 4000 by 1000 with max 1000 and min 400
      // would be 250 high, so the scale is 0.4 and the result 1600 by 400.
      scale = size.height * e < min ? min / size.height : e;
    } else {
      scale = size.width * f < min ? min / size.width : f;
    }
  }
  // The minimum can ask for enlargement, as with a height of 100 and min 400; the cap keeps such a
  // picture at its own size.
  return correctImageOrientation(image, std::min(scale, 1.0));
}
