/*
 * Stores an image view's resource path and placement, asking for a redraw each time.
 */
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

void ImageView::setImage(const std::string& image) {
  image_ = image;
  setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode) {
  contentMode_ = mode;
  setNeedsDisplay();
}

}  // namespace hostkit
