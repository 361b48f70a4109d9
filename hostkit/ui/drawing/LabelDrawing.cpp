#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

void Label::drawContent(Canvas& canvas) const {
  if (text().empty()) return;
  TextStyle style;
  style.font = font();
  style.color = textColor();
  style.alignment = alignment();
  style.lines = numberOfLines();
  style.lineBreak = lineBreakMode();
  style.centredVertically = true;  // as the phone's labels place their text
  canvas.drawText(text(), Rect{0, 0, frame().width, frame().height}, style);
}

}  // namespace hostkit
