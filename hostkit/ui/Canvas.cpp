/*
 * Turns a view's drawing requests into Cairo calls on one borrowed context. Shapes share a path
 * builder, images come from ImageCache and are placed by content mode, and text is measured and
 * drawn by the layout classes. Drawing calls that get past their early returns set drawn_, which
 * Compositor::draw reads to decide whether the frame has a kit picture at all. Changes of clip or
 * transform last until the matching restore.
 */
#include "hostkit/ui/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "hostkit/ui/ImageCache.h"
#include "hostkit/ui/text/AttributedLayout.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

void roundedRectPath(cairo_t* cr, const Rect& r, double radius) {
  // Held to half the shorter side so that opposite corners cannot overlap: a 40 by 20 rectangle
  // with radius 15 gets 10, a pill shape.
  radius = std::min({radius, r.width / 2, r.height / 2});
  if (radius <= 0) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  const double right = r.x + r.width, bottom = r.y + r.height;
  // Without a fresh sub-path the first arc would be joined by a line to wherever the path stood.
  cairo_new_sub_path(cr);
  // With y pointing down, -M_PI / 2 is the top of the circle. The corners run clockwise from the
  // top right, and Cairo joins each arc to the next with the straight side.
  cairo_arc(cr, right - radius, r.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x + radius, bottom - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// Where an image of `size` goes in `rect` for a content mode.
Rect placeImage(Size size, const Rect& rect, ContentMode mode) {
  double w = size.width, h = size.height;
  switch (mode) {
    case ContentMode::ScaleToFill: return rect;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // The smaller ratio fits the image inside, the larger covers the rectangle. A 100 by 50
      // image in 200 by 200 has ratios 2 and 4: fit gives 200 by 100 starting 50 down, fill gives
      // 400 by 200 starting 100 left of the edge. The size must not be zero; drawImage returns
      // first if it is.
      const double sx = rect.width / w, sy = rect.height / h;
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      w *= s;
      h *= s;
      return Rect{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    }
    // The other modes keep the image's own size and only choose where it stands; an axis with no
    // named edge is centred.
    default: break;
  }
  const bool left = mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft;
  const bool right = mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight;
  const bool top = mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight;
  const bool bottom =
      mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight;
  const double x = left ? rect.x : right ? rect.x + rect.width - w : rect.x + (rect.width - w) / 2;
  const double y = top ? rect.y : bottom ? rect.y + rect.height - h : rect.y + (rect.height - h) / 2;
  return Rect{x, y, w, h};
}

}  // namespace

cairo_t* Canvas::cairo() {
  // What the caller draws on the bare context cannot be seen from here, so it is counted at once;
  // otherwise the compositor could take the picture for empty.
  drawn_ = true;
  return cairo_;
}

void Canvas::save() { cairo_save(cairo_); }

void Canvas::restore() { cairo_restore(cairo_); }

void Canvas::translate(double x, double y) { cairo_translate(cairo_, x, y); }

void Canvas::concat(const Transform& t) {
  cairo_matrix_t matrix;
  // The order means x' = a*x + c*y + tx and y' = b*x + d*y + ty.
  cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cairo_, &matrix);
}

void Canvas::clip(const Rect& rect, double cornerRadius) {
  roundedRectPath(cairo_, rect, cornerRadius);
  // A clip can only shrink the one in force, so widening it again takes a restore to an earlier
  // save.
  cairo_clip(cairo_);
}

Rect Canvas::visibleBox() const {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_clip_extents(cairo_, &x0, &y0, &x1, &y1);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Canvas::beginGroup() { cairo_push_group(cairo_); }

void Canvas::endGroup(double alpha) {
  cairo_pop_group_to_source(cairo_);
  // Painting the finished group once keeps overlapping parts from showing through each other. The
  // group stays the source afterwards, so later fills set their own colour.
  cairo_paint_with_alpha(cairo_, std::clamp(alpha, 0.0, 1.0));
}

void Canvas::fillRect(const Rect& rect, const Color& color, double cornerRadius) {
  if (color.alpha <= 0 || rect.width <= 0 || rect.height <= 0) return;
  drawn_ = true;
  setColor(cairo_, color);
  roundedRectPath(cairo_, rect, cornerRadius);
  cairo_fill(cairo_);
}

void Canvas::strokeRect(const Rect& rect, const Color& color, double lineWidth, double cornerRadius) {
  if (color.alpha <= 0 || lineWidth <= 0 || rect.width <= 0 || rect.height <= 0) return;
  drawn_ = true;
  // Cairo centres a line on its path, so the path moves in by half the width. For a 100 by 40
  // rectangle, width 4 and radius 10, the path is 96 by 36 with radius 8, and the outer edge keeps
  // radius 10.
  const double half = lineWidth / 2;
  setColor(cairo_, color);
  cairo_set_line_width(cairo_, lineWidth);
  roundedRectPath(cairo_, Rect{rect.x + half, rect.y + half, rect.width - lineWidth, rect.height - lineWidth},
                  std::max(0.0, cornerRadius - half));
  cairo_stroke(cairo_);
}

Size Canvas::imageSize(const std::string& path) {
  const ImageCache::Entry image = ImageCache::image(path);
  if (!image.surface) return {};
  // Pixels divided by the file's scale: 200 pixels at scale 2 are 100 points. The surface stays
  // the cache's and is not released here.
  return Size{cairo_image_surface_get_width(image.surface) / image.scale,
              cairo_image_surface_get_height(image.surface) / image.scale};
}

void Canvas::drawImage(const std::string& path, const Rect& rect, ContentMode mode) {
  const ImageCache::Entry image = ImageCache::image(path);
  if (!image.surface || rect.width <= 0 || rect.height <= 0) return;
  const double pixelsWide = cairo_image_surface_get_width(image.surface);
  const double pixelsHigh = cairo_image_surface_get_height(image.surface);
  if (pixelsWide <= 0 || pixelsHigh <= 0) return;
  drawn_ = true;
  const Rect place = placeImage(Size{pixelsWide / image.scale, pixelsHigh / image.scale}, rect, mode);
  cairo_save(cairo_);
  // Edge pixels are padded outwards so scaled edges stay sharp; the clip
  // keeps them within both the placed picture and the rectangle.
  cairo_rectangle(cairo_, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(cairo_);
  cairo_rectangle(cairo_, place.x, place.y, place.width, place.height);
  cairo_clip(cairo_);
  cairo_translate(cairo_, place.x, place.y);
  // From here one unit is one image pixel: 200 pixels placed across 100 points give a factor of
  // 0.5. The source must be set after this, as it takes the transform in force at that moment.
  cairo_scale(cairo_, place.width / pixelsWide, place.height / pixelsHigh);
  cairo_set_source_surface(cairo_, image.surface, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_PAD);
  cairo_paint(cairo_);
  cairo_restore(cairo_);
}

namespace {

TextLayout::Options layoutOptions(const TextStyle& style, Size room) {
  TextLayout::Options options;
  options.width = room.width;
  options.maxHeight = room.height;
  options.lines = style.lines;
  options.mode = style.lineBreak;
  return options;
}

}  // namespace

Size Canvas::measureText(const std::string& text, const TextStyle& style, Size constraint) {
  if (text.empty()) return {};
  // Uses the same options as drawText, so both break lines alike for the same room.
  return TextLayout(text, style.font, layoutOptions(style, constraint)).size();
}

Size Canvas::drawText(const std::string& text, const Rect& rect, const TextStyle& style) {
  if (text.empty() || rect.width <= 0) return {};
  const TextLayout layout(text, style.font, layoutOptions(style, Size{rect.width, rect.height}));
  const Size size = layout.size();
  // Invisible text still reports its size, but does not count as drawn.
  if (style.color.alpha <= 0) return size;
  drawn_ = true;
  const double top = style.centredVertically ? rect.y + (rect.height - size.height) / 2 : rect.y;
  cairo_save(cairo_);
  if (style.lineBreak == LineBreak::Clip) {
    // Only the sides are meant to cut. Text 24 high centred in a rectangle 20 high at y 10 starts
    // at 8, and the clip then runs from 8 to 32.
    cairo_rectangle(cairo_, rect.x, std::min(rect.y, top), rect.width, std::max(rect.height, size.height));
    cairo_clip(cairo_);
  }
  layout.draw(cairo_, Point{rect.x, top}, rect.width, style.alignment, style.color);
  cairo_restore(cairo_);
  return size;
}

Size Canvas::measureAttributedText(const AttributedString& text, Size constraint) {
  return AttributedLayout(text, constraint.width, constraint.height).size();
}

Size Canvas::drawAttributedText(const AttributedString& text, const Rect& rect, bool centredVertically) {
  const AttributedLayout layout(text, rect.width, rect.height);
  const Size size = layout.size();
  if (size.height <= 0) return size;
  drawn_ = true;
  const double top = centredVertically ? rect.y + (rect.height - size.height) / 2 : rect.y;
  layout.draw(cairo_, Point{rect.x, top});
  return size;
}

}  // namespace hostkit
