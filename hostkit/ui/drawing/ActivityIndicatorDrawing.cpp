/*
 * Draws the indicator by choosing grey or white from its style and passing its whole area and
 * animation state to the shared spinner drawing.
 */
#include "hostkit/ui/views/ActivityIndicator.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/drawing/Spinner.h"

namespace hostkit {

void ActivityIndicator::drawContent(Canvas& canvas) const {
  const Color color = style() == ActivityIndicatorStyle::Gray ? palette::kSpinnerGray : palette::kWhite;
  drawSpinner(canvas, Rect{0, 0, frame().width, frame().height}, color, isAnimating());
}

}  // namespace hostkit
