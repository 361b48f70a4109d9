#include <algorithm>
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/EditingMarks.h"
#include "hostkit/ui/text/TextInputs.h"

namespace hostkit {

// The text wrapped by word within the insets, scrolled by the content
// offset and cut to the view; while editing, the caret where typing goes.
void TextView::drawContent(Canvas& canvas) const {
  const Size box{frame().width, frame().height};
  const EdgeInsets& inset = contentInset();
  const double width = innerWidth();
  const std::string shown = shownText();
  const double height = contentSize().height;
  const double top = inset.top - offsetWithin(offsetY_, height, box.height);

  canvas.save();
  canvas.clip(Rect{0, 0, box.width, box.height});
  TextStyle style;
  style.font = font();
  style.color = textColor();
  style.alignment = alignment();
  style.lines = 0;
  style.lineBreak = LineBreak::ByWord;
  canvas.drawText(shown, Rect{inset.left, top, width, std::max(box.height, height)}, style);
  if (isFirstResponder()) {
    // Laid out as the text was drawn (and measured), so the caret meets its characters.
    const Rect mark = caretInText();
    editing::drawCaret(canvas, std::min(inset.left + mark.x, inset.left + width - editing::kCaretWidth), top + mark.y,
                       mark.height);
  }
  canvas.restore();
}

}  // namespace hostkit
