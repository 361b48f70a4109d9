#include "hostkit/ui/TextInputs.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/TextLayout.h"
#include "hostkit/ui/drawing/EditingMarks.h"

namespace hostkit {
namespace {

// Where a caret after the whole text stands (the top of its line), and how
// high the line is, with the text wrapped by word within `width`.
PangoRectangle caretAtEnd(cairo_t* cr, const std::string& text, const Font& font, double width,
                          TextAlignment alignment) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_font_description(layout, TextLayout::describe(font));
  pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                     : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  PangoRectangle caret;
  pango_layout_get_cursor_pos(layout, static_cast<int>(text.size()), &caret, nullptr);
  g_object_unref(layout);
  return caret;
}

}  // namespace

// The text wrapped by word within the insets, cut to the view; while
// editing, scrolled so the end shows, with the caret after it.
void TextView::drawContent(Canvas& canvas) const {
  const Size box{frame().width, frame().height};
  const EdgeInsets& inset = contentInset();
  const double width = std::max(0.0, box.width - inset.left - inset.right);
  const std::string shown = text() + markedText();
  const bool editing = isFirstResponder();
  double top = inset.top;
  if (editing) top -= std::max(0.0, contentSize().height - box.height);

  canvas.save();
  canvas.clip(Rect{0, 0, box.width, box.height});
  TextStyle style;
  style.font = font();
  style.alignment = alignment();
  style.lines = 0;
  style.lineBreak = LineBreak::ByWord;
  canvas.drawText(shown, Rect{inset.left, top, width, std::max(box.height, contentSize().height)}, style);
  if (editing) {
    const PangoRectangle caret = caretAtEnd(canvas.cairo(), shown, font(), width, alignment());
    const double x = inset.left + static_cast<double>(caret.x) / PANGO_SCALE;
    editing::drawCaret(canvas, std::min(x, inset.left + width - editing::kCaretWidth),
                       top + static_cast<double>(caret.y) / PANGO_SCALE,
                       static_cast<double>(caret.height) / PANGO_SCALE);
  }
  canvas.restore();
}

}  // namespace hostkit
