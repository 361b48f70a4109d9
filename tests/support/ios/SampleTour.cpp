/*
 * Turns spots measured from the lower left into touches on the GL view.
 */
#include "tests/support/ios/SampleTour.h"

#include "crane2d/CCDirector.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/ui/input/InputDriver.h"

namespace testsupport::tour {

// Items lie 30 points apart going down: TileMap, with value 2, is at y 320.
Spot menuItem(Stop stop) { return {160, 380 - 30.0 * static_cast<int>(stop)}; }

void tap(Spot spot) {
  const double height = crane2d::CCDirector::sharedDirector()->getWinSize().height;
  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  finger.began({{0, spot.x, height - spot.y}});
  finger.ended({{0, spot.x, height - spot.y}});
}

void open(LaunchFixture& app, Stop stop) {
  tap(menuItem(stop));
  app.stepFrames(1);
}

}  // namespace testsupport::tour
