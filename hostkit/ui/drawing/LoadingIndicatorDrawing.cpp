#include "hostkit/ui/views/LoadingIndicator.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/drawing/Spinner.h"

namespace hostkit {
namespace {

constexpr double kSpinnerSide = 37;
constexpr double kMargin = 20;
constexpr Color kDimming{0, 0, 0, 0.5};
constexpr Color kBezel{0, 0, 0, 0.8};

}  // namespace

// A dark rounded square in the middle of the host, a large white wheel
// spinning in it, over an optional dimming of everything behind.
void LoadingIndicator::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  if (dimsBackground()) canvas.fillRect(Rect{0, 0, width, height}, kDimming);
  const double side = kSpinnerSide + 2 * kMargin;
  const Rect bezel{(width - side) / 2, (height - side) / 2, side, side};
  canvas.fillRect(bezel, kBezel, 10);
  const Rect wheel{bezel.x + kMargin, bezel.y + kMargin, kSpinnerSide, kSpinnerSide};
  drawSpinner(canvas, wheel, palette::kWhite, true);
}

}  // namespace hostkit
