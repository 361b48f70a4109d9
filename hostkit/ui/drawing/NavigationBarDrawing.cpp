#include "hostkit/ui/containers/NavigationBar.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Hairline.h"
#include "hostkit/ui/drawing/KitPalette.h"

namespace hostkit {

// The bar in its tint, or in the light default with a rule along its bottom.
void NavigationBar::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  if (tintColor()) {
    canvas.fillRect(Rect{0, 0, width, height}, *tintColor());
    return;
  }
  canvas.fillRect(Rect{0, 0, width, height}, palette::kBarFill);
  const double line = hairline(canvas);
  canvas.fillRect(Rect{0, height - line, width, line}, palette::kBarHairline);
}

}  // namespace hostkit
