/*
 * Draws a label's text in its own box, in a font that may first be fitted to the width.
 */
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/text/FontFitting.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

// Only labels of exactly one line are fitted; with another line count the set font is used even
// when fitting is on.
Font Label::shownFont() const {
  if (!adjustsFontSizeToFitWidth() || numberOfLines() != 1) return font();
  return lineFittingWidth(text(), font(), frame().width, minimumFontSize()).font;
}

void Label::drawContent(Canvas& canvas) const {
  if (text().empty()) return;
  TextStyle style;
  style.font = shownFont();
  style.color = textColor();
  style.alignment = alignment();
  style.lines = numberOfLines();
  style.lineBreak = lineBreakMode();
  style.centredVertically = true;  // as the phone's labels place their text
  canvas.drawText(text(), Rect{0, 0, frame().width, frame().height}, style);
}

}  // namespace hostkit
