/*
 * Draws the view's image into its whole box by its content mode, or nothing when the image is
 * empty.
 */
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

void ImageView::drawContent(Canvas& canvas) const {
  if (image().empty()) return;
  canvas.drawImage(image(), Rect{0, 0, frame().width, frame().height}, contentMode());
}

}  // namespace hostkit
