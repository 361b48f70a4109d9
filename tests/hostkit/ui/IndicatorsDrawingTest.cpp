/*
 * Draws the two busy indicators off screen and probes single pixels at known places. Spokes are
 * looked for on a ring around the centre rather than at one angle, and each picture also tells
 * whether the view asked to be drawn again, which a wheel does only while it spins.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/ui/views/ActivityIndicator.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "tests/hostkit/ui/DrawnView.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

// Whether any spoke pixel (strongly covered, of the colour) lies on the ring.
bool ringInked(const DrawnView& drawn, double cx, double cy, double radius, const Rgba& colour) {
  // Twelve samples 30 degrees apart, starting at the right: i = 3 gives 90 degrees, the point (cx,
  // cy + radius). One hit is enough, as spokes may differ in strength.
  for (int i = 0; i < 12; ++i) {
    const double angle = 2 * M_PI * i / 12;
    const Rgba p = drawn.at(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius);
    // Alpha is replaced by 255 so that only the colour is compared, and a half-faded spoke still
    // counts.
    if (p[3] > 40 && DrawnView::near(Rgba{p[0], p[1], p[2], 255}, colour, 8)) return true;
  }
  return false;
}

TEST(ActivityIndicatorDrawingTest, SpokesInTheStyleColourAndRedrawnOnlyWhileSpinning) {
  auto gray = std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::Gray);
  // Without this a wheel that has not been started would be hidden, and there would be nothing to
  // probe.
  gray->setHidesWhenStopped(false);
  const DrawnView still(*gray);
  EXPECT_TRUE(ringInked(still, 10, 10, 7, Rgba{128, 128, 128, 255}));
  EXPECT_EQ(still.at(10, 10)[3], 0);  // the hub is empty
  EXPECT_FALSE(still.redrawRequested());

  gray->startAnimating();
  EXPECT_TRUE(DrawnView(*gray).redrawRequested());

  auto large = std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::WhiteLarge);
  large->startAnimating();
  EXPECT_TRUE(ringInked(DrawnView(*large), 18.5, 18.5, 13, Rgba{255, 255, 255, 255}));
  large->stopAnimating();  // hidden when stopped: nothing drawn
  // This point is 13.5 above the centre, on the ring of radius 13 probed above, so a wheel still
  // drawn could show here.
  EXPECT_EQ(DrawnView(*large).at(18.5, 5)[3], 0);
}

TEST(LoadingIndicatorDrawingTest, ADarkSquareWithAWheelInTheMiddleOverAnOptionalDimming) {
  auto hud = std::make_shared<LoadingIndicator>(Rect{0, 0, 320, 480});
  hud->show(false);
  const DrawnView plain(*hud);
  EXPECT_EQ(plain.at(5, 5)[3], 0);
  // 35 points left of the centre is inside the dark square but well clear of the wheel's ring.
  // Alpha 204 is 0.8 of 255.
  const Rgba bezel = plain.at(160 - 35, 240);
  EXPECT_TRUE(DrawnView::near(bezel, Rgba{0, 0, 0, 204}, 4));
  EXPECT_TRUE(ringInked(plain, 160, 240, 13, Rgba{255, 255, 255, 255}));
  EXPECT_TRUE(plain.redrawRequested());

  hud->setDimsBackground(true);
  // The same corner was clear before dimming was turned on; 128 is half of full alpha.
  EXPECT_TRUE(DrawnView::near(DrawnView(*hud).at(5, 5), Rgba{0, 0, 0, 128}, 4));
  hud->hide(false);
  EXPECT_EQ(DrawnView(*hud).at(160, 240)[3], 0);
}

}  // namespace
