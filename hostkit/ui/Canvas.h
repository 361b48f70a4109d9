#ifndef HOSTKIT_UI_CANVAS_H
#define HOSTKIT_UI_CANVAS_H

#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/text/Font.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/ContentMode.h"
#include "hostkit/ui/views/Transform.h"
#include "hostkit/ui/views/View.h"

typedef struct _cairo cairo_t;

namespace hostkit {

class AttributedString;

// How a text is laid out and drawn. `lines` 0 takes as many lines as needed.
struct TextStyle {
  Font font;
  Color color{0, 0, 0, 1};
  TextAlignment alignment = TextAlignment::Left;
  int lines = 0;
  LineBreak lineBreak = LineBreak::ByWord;
  // The lines shown are centred top to bottom in the rectangle.
  bool centredVertically = false;
};

// What a view draws on: a Cairo context whose units are points (the
// surface is scaled by the content scale), with text laid out by Pango.
// Views draw within their own bounds; the compositor has already moved,
// turned and clipped the context for them. Main thread only.
class Canvas {
 public:
  explicit Canvas(cairo_t* cairo) : cairo_(cairo) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // For drawing Cairo itself: counts as having drawn.
  cairo_t* cairo();

  void save();
  void restore();
  void translate(double x, double y);
  void concat(const Transform& transform);
  // Cuts later drawing to the rectangle, with rounded corners when given.
  void clip(const Rect& rect, double cornerRadius = 0);
  // The box, in the current units, that drawing can still reach.
  Rect visibleBox() const;
  // Drawing between the two is shown at `alpha` as one picture.
  void beginGroup();
  void endGroup(double alpha);

  void fillRect(const Rect& rect, const Color& color, double cornerRadius = 0);
  // The line runs inside the rectangle's edge.
  void strokeRect(const Rect& rect, const Color& color, double lineWidth, double cornerRadius = 0);

  // An image file (PNG or JPEG; a relative path is under the bundle's
  // resources). Nothing is drawn for a file that cannot be read.
  void drawImage(const std::string& path, const Rect& rect, ContentMode mode = ContentMode::ScaleToFill);
  // Its size in points ("@2x" files count half their pixels); zero when
  // unreadable.
  static Size imageSize(const std::string& path);

  // Lays the text out from the rectangle's top within its width, showing
  // the whole lines that fit in its height (the first always), and draws
  // it. Returns the size it took.
  Size drawText(const std::string& text, const Rect& rect, const TextStyle& style);
  // The size drawText would take.
  static Size measureText(const std::string& text, const TextStyle& style, Size constraint);
  // The same for text with runs, spacing and indents.
  Size drawAttributedText(const AttributedString& text, const Rect& rect, bool centredVertically = false);
  static Size measureAttributedText(const AttributedString& text, Size constraint);

  // A running animation: the next frame draws the kit again.
  void requestRedraw() { redraw_ = true; }
  bool redrawRequested() const { return redraw_; }
  // Whether anything has been drawn yet.
  bool hasDrawn() const { return drawn_; }

 private:
  cairo_t* cairo_;
  bool drawn_ = false;
  bool redraw_ = false;
};

}  // namespace hostkit

#endif
