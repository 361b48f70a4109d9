/*
 * Draws the label's attributed text into a box of the view's own size at its origin.
 */
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/text/AttributedLabel.h"

namespace hostkit {

void AttributedLabel::drawContent(Canvas& canvas) const {
  canvas.drawAttributedText(attributedText(), Rect{0, 0, frame().width, frame().height}, true);
}

}  // namespace hostkit
