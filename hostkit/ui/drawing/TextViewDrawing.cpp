#include "hostkit/ui/text/TextInputs.h"

#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/EditingMarks.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {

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
    // Laid out as the text was drawn (and measured), so the caret meets its end.
    TextLayout::Options wrapped;
    wrapped.width = width;
    wrapped.mode = LineBreak::ByWord;
    const TextLayout::Caret caret = TextLayout(shown, font(), wrapped).caretAfterText(width, alignment());
    editing::drawCaret(canvas, std::min(inset.left + caret.x, inset.left + width - editing::kCaretWidth),
                       top + caret.top, caret.height);
  }
  canvas.restore();
}

}  // namespace hostkit
