#include "hostkit/ui/Canvas.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

// A line one point wide centred on `y`, dashed 3 on and 3 off from phase 1.
void dashedRule(hostkit::Canvas& canvas, double y, double width, const hostkit::Color& color) {
  constexpr double kOn = 3, kPeriod = 6, kPhase = 1;
  for (double x = -kPhase; x < width; x += kPeriod) {
    const double from = x < 0 ? 0 : x;
    canvas.fillRect(hostkit::Rect{from, y - 0.5, x + kOn - from, 1}, color);
  }
}

}  // namespace

void QLOnePointLine::drawContent(hostkit::Canvas& canvas) const {
  // One point wide along the top edge: the half below the edge shows.
  canvas.fillRect(hostkit::Rect{0, -0.5, frame().width, 1}, lineColor_);
}

void QLHorizontalDashedLine::drawContent(hostkit::Canvas& canvas) const {
  dashedRule(canvas, 1, frame().width, hostkit::Color{1, 1, 1, 1});
  dashedRule(canvas, 0.5, frame().width, hostkit::Color{231 / 255.0, 204 / 255.0, 159 / 255.0, 1});
}
