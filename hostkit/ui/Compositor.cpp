/*
 * Draws the kit's windows and alerts into one transparent picture and hands it out for laying over
 * each presented frame. The constructor registers a source that calls showing, which first works
 * out where the frame belongs on the screen and then asks for an overlay of matching size. The
 * picture is reused until it is marked dirty or the size changes; then draw paints it again and
 * findUsedPart records the bounds of its non-empty pixels. No overlay is returned while the
 * picture is empty.
 */
#include "hostkit/ui/Compositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {

Compositor& Compositor::shared() {
  // Never destroyed: frames may be presented while statics go at exit.
  static Compositor* compositor = new Compositor;
  return *compositor;
}

Compositor::Compositor() {
  setFrameOverlaySource([this](int width, int height) { return showing(width, height); });
}

FrameShowing Compositor::showing(int width, int height) {
  FrameShowing shown;
  shown.placement = placement(width, height);
  // With a placement the frame covers only part of the screen, so the overlay takes the whole
  // screen's pixel size; without one it takes the frame's.
  shown.overlay =
      shown.placement ? overlay(shown.placement->screenWidth, shown.placement->screenHeight) : overlay(width, height);
  return shown;
}

std::optional<ScreenPlacement> Compositor::placement(int width, int height) const {
  const std::shared_ptr<View> host = frameHost_.lock();
  // A host that is gone or in no window gives no placement.
  const Window* window = host ? host->window() : nullptr;
  if (!window || width <= 0 || height <= 0) return std::nullopt;
  const DeviceFacts& facts = Device::shared().facts();
  const Size screen = Application::shared().screenSize();
  Rect shown = host->frameInWindow();
  shown.x += window->frame().x;
  shown.y += window->frame().y;
  auto near = [](double a, double b) { return std::abs(a - b) < 0.5; };
  const bool fillsScreen =
      near(shown.x, 0) && near(shown.y, 0) && near(shown.width, screen.width) && near(shown.height, screen.height);
  // Pixels per point across and down agree to within a pixel over the screen.
  const bool screenShaped =
      std::abs(width / screen.width - height / screen.height) * std::max(screen.width, screen.height) < 1;
  // Both tests must hold: a host filling the screen can still present a frame of another shape.
  if (fillsScreen && screenShaped) return std::nullopt;
  // The GL view keeps its drawable's shape inside the host, scaled evenly from
  // the host's corner, as the host maps touches into it.
  const double fit = std::min(shown.width / width, shown.height / height);
  const double scale = facts.screenScale;
  // For a 320 by 480 screen at scale 2 and a 400 by 600 frame in a 200 by 300 host at (20, 40),
  // fit is 0.5: the screen is 640 by 960 pixels and the frame takes 400 by 600 at (40, 80).
  return ScreenPlacement{static_cast<int>(std::lround(screen.width * scale)),
                         static_cast<int>(std::lround(screen.height * scale)),
                         Rect{shown.x * scale, shown.y * scale, width * fit * scale, height * fit * scale}};
}

Size Compositor::screenSize(int width, int height) {
  const DeviceFacts& facts = Device::shared().facts();
  Size screen{facts.screenWidth, facts.screenHeight};
  // The sides follow the frame's orientation: a 1024 by 768 frame turns a 768 by 1024 screen into
  // 1024 by 768.
  if ((width > height) != (screen.width > screen.height)) std::swap(screen.width, screen.height);
  return screen;
}

void Compositor::drawWindows(Canvas& canvas) {
  for (const Window* window : Window::windows()) window->drawHierarchy(canvas);
  // The system's alerts stand above every window.
  AlertView::drawShown(canvas);
}

const OverlayImage* Compositor::overlay(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (dirty_ || width != image_.width || height != image_.height) draw(width, height);
  return empty_ ? nullptr : &image_;
}

bool Compositor::findUsedPart() {
  const int w = image_.width, h = image_.height;
  const std::uint32_t* pixels = image_.pixels;
  auto rowUsed = [&](int y) {
    // ARGB32 rows have no padding, so the width is also the step between rows.
    const std::uint32_t* row = pixels + static_cast<size_t>(y) * w;
    return std::any_of(row, row + w, [](std::uint32_t p) { return p != 0; });
  };
  auto columnUsed = [&](int x) {
    // Looks only at the rows already found, so top and bottom must be stored before columns are
    // tested.
    for (int y = image_.top; y < image_.bottom; ++y)
      if (pixels[static_cast<size_t>(y) * w + x] != 0) return true;
    return false;
  };
  int top = 0, bottom = h;
  while (top < h && !rowUsed(top)) ++top;
  // Past this check some pixel is set, so the remaining loops stop without bounds of their own.
  // Bottom and right are one past the last used line.
  if (top == h) return false;
  while (!rowUsed(bottom - 1)) --bottom;
  image_.top = top;
  image_.bottom = bottom;
  int left = 0, right = w;
  while (!columnUsed(left)) ++left;
  while (!columnUsed(right - 1)) --right;
  image_.left = left;
  image_.right = right;
  return true;
}

void Compositor::draw(int width, int height) {
  if (!surface_ || width != image_.width || height != image_.height) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
      // No room for a picture this size: the frame shows without the kit.
      cairo_surface_destroy(surface_);
      // With no surface kept, the next draw tries to create one again.
      surface_ = nullptr;
      image_ = OverlayImage{};
      empty_ = true;
      dirty_ = false;
      return;
    }
    image_.width = width;
    image_.height = height;
    image_.pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_));
    // Cairo hands out a new image surface cleared, so the wipe below is not needed for it.
    empty_ = true;
  }
  cairo_t* cr = cairo_create(surface_);
  if (!empty_) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  const Size screen = screenSize(width, height);
  if (screen.width > 0 && screen.height > 0) cairo_scale(cr, width / screen.width, height / screen.height);
  Canvas canvas(cr);
  dirty_ = false;  // a change made while drawing shows on the next frame
  drawWindows(canvas);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  // A canvas nobody drew on skips the pixel scan; one drawn on can still turn out fully
  // transparent.
  empty_ = !canvas.hasDrawn() || !findUsedPart();
  // Keeps a mark set during drawing and adds an animation's request, so either one redraws the
  // next frame.
  dirty_ = dirty_ || canvas.redrawRequested();
  ++image_.version;
  ++drawCount_;
}

}  // namespace hostkit
