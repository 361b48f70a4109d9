#ifndef TESTS_HOSTKIT_UI_DRAWNVIEW_H
#define TESTS_HOSTKIT_UI_DRAWNVIEW_H

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/views/View.h"

namespace testsupport {

using Rgba = std::array<int, 4>;

// A view drawn on its own, at its frame's origin, on a transparent picture
// of its size at `scale` pixels a point; read back by points.
class DrawnView {
 public:
  explicit DrawnView(const hostkit::View& view, double scale = 1) : scale_(scale) {
    const hostkit::Rect frame = view.frame();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(frame.width * scale)),
                                          static_cast<int>(std::ceil(frame.height * scale)));
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -frame.x, -frame.y);
    {
      hostkit::Canvas canvas(cr);
      view.drawHierarchy(canvas);
      redraw_ = canvas.redrawRequested();
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~DrawnView() { cairo_surface_destroy(surface_); }
  DrawnView(const DrawnView&) = delete;
  DrawnView& operator=(const DrawnView&) = delete;

  // The colour (not premultiplied) of the pixel under the point.
  Rgba at(double x, double y) const {
    const int px = static_cast<int>(std::floor(x * scale_));
    const int py = static_cast<int>(std::floor(y * scale_));
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(surface_) ||
        py >= cairo_image_surface_get_height(surface_))
      return Rgba{0, 0, 0, 0};
    const unsigned char* row = cairo_image_surface_get_data(surface_) + py * cairo_image_surface_get_stride(surface_);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[px];
    const int a = argb >> 24;
    auto channel = [a](std::uint32_t value) { return a ? static_cast<int>((value & 0xFF) * 255 / a) : 0; };
    return Rgba{channel(argb >> 16), channel(argb >> 8), channel(argb), a};
  }

  // Whether some pixel in the points' rectangle is within `tolerance` of the colour.
  bool anyNear(const hostkit::Rect& box, const Rgba& colour, int tolerance = 24) const {
    for (double y = box.y; y < box.y + box.height; y += 1 / scale_)
      for (double x = box.x; x < box.x + box.width; x += 1 / scale_)
        if (near(at(x, y), colour, tolerance)) return true;
    return false;
  }

  static bool near(const Rgba& actual, const Rgba& expected, int tolerance = 24) {
    for (size_t i = 0; i < 4; ++i)
      if (std::abs(actual[i] - expected[i]) > tolerance) return false;
    return true;
  }

  static Rgba of(const hostkit::Color& colour) {
    auto byte = [](double v) { return static_cast<int>(std::lround(v * 255)); };
    return Rgba{byte(colour.red), byte(colour.green), byte(colour.blue), byte(colour.alpha)};
  }

  // Whether the drawing asked for the next frame to be drawn again.
  bool redrawRequested() const { return redraw_; }

 private:
  double scale_;
  cairo_surface_t* surface_ = nullptr;
  bool redraw_ = false;
};

}  // namespace testsupport

#endif
