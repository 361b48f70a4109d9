#include "hostkit/ui/containers/NavigationBar.h"

#include <cmath>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Hairline.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {
namespace {

// The back control's chevron: two strokes meeting in a point on the left,
// in the control's ink, at the left of its frame.
void drawChevron(Canvas& canvas, const Button& back) {
  constexpr double kTipInset = 5, kArm = 9, kStroke = 2.5;
  const Rect frame = back.frame();
  const Color ink = back.titleColor(back.shownState());
  for (double turn : {-M_PI / 4, M_PI / 4}) {
    canvas.save();
    canvas.translate(frame.x + kTipInset, frame.y + frame.height / 2);
    canvas.concat(Transform::rotation(turn));
    canvas.fillRect(Rect{-kStroke / 2, -kStroke / 2, kArm, kStroke}, ink, kStroke / 2);
    canvas.restore();
  }
}

}  // namespace

// The bar in its tint, or in the light default with a rule along its bottom;
// its title and back control are views of their own.
void NavigationBar::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  if (tintColor()) {
    canvas.fillRect(Rect{0, 0, width, height}, *tintColor());
  } else {
    canvas.fillRect(Rect{0, 0, width, height}, palette::kBarFill);
    const double line = hairline(canvas);
    canvas.fillRect(Rect{0, height - line, width, line}, palette::kBarHairline);
  }
  if (const Button* back = backButton()) drawChevron(canvas, *back);
}

}  // namespace hostkit
