#ifndef HOSTKIT_UI_TEXTLAYOUT_H
#define HOSTKIT_UI_TEXTLAYOUT_H

#include <pango/pangocairo.h>

#include <limits>
#include <string>

#include "hostkit/ui/Canvas.h"

namespace hostkit {

// Text laid out by Pango exactly as it will be drawn, so what is measured
// is what appears. Units are points. Main thread only.
class TextLayout {
 public:
  struct Options {
    // Lines wrap (or are cut, or truncated) at `width`; only the whole lines
    // that fit in `maxHeight` are shown (the first always); `lines` 0 sets
    // no line limit.
    double width = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
    int lines = 0;
    LineBreak mode = LineBreak::ByWord;
    // Extra room between lines, and how much further in the first line starts.
    double lineSpacing = 0;
    double firstLineIndent = 0;
  };

  // `runs` (taken, may be null) gives stretches their own fonts and colours.
  TextLayout(const std::string& text, const Font& font, const Options& options, PangoAttrList* runs = nullptr);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The widest shown line and the height of the shown lines; zero for no text.
  Size size() const { return size_; }
  // Draws the shown lines from `origin`, each placed by `alignment` within
  // `width`, in `color` where no run sets one.
  void draw(cairo_t* cairo, Point origin, double width, TextAlignment alignment, const Color& color) const;

  // Where a caret stands, its line placed as `draw` places it: x and the
  // line's top from the origin, and the line's height.
  struct Caret {
    double x = 0;
    double top = 0;
    double height = 0;
  };
  // The caret before the byte `offset` of the text.
  Caret caretAt(size_t offset, double width, TextAlignment alignment) const;
  // The byte offset of the character edge nearest to `point` (from the
  // origin, lines placed as `draw` places them): where a click puts the caret.
  size_t offsetAt(Point point, double width, TextAlignment alignment) const;

  // The Pango face for a kit font (kept for the process).
  static const PangoFontDescription* describe(const Font& font);

 private:
  // How far `draw` moves a line right of where Pango lays it.
  double lineShift(int line, double width, TextAlignment alignment) const;

  PangoLayout* layout_ = nullptr;
  int shown_ = 0;
  Size size_;
};

}  // namespace hostkit

#endif
