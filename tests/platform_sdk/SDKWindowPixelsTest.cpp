// The SDK window's slides as they appear in the frame on the stepped clock:
// in from the right and out to the right over a quarter of a second, eased
// at both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using testsupport::KitRgb;

constexpr KitRgb kRed{255, 0, 0};
constexpr double kSlide = 0.25;

// The share of an eased slide shown a fraction of the way through it.
double eased(double fraction) { return (1 - std::cos(M_PI * fraction)) / 2; }

class SDKWindowPixels : public PlatformTest {
 protected:
  // Where the red content's left edge is drawn across the middle of the screen; -1 when none is.
  double leftEdge() {
    screen.present();
    const auto found = screen.find(kRed, {0, 240}, {319, 240});
    return found ? found->x : -1;
  }

  testsupport::KitFrame screen{320, 480};
  testsupport::SteppedClock clock;
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
};

TEST_F(SDKWindowPixels, ShowAndHideSlideEasedInAndOut) {
  ASSERT_TRUE(screen.ready());
  auto red = std::make_shared<hostkit::ViewController>();
  red->view()->setBackgroundColor({1, 0, 0, 1});
  platform.pushToController(red);
  hostkit::Clock::shared().advance(kSlide / 4);
  EXPECT_NEAR(leftEdge(), 320 * (1 - eased(0.25)), 2) << "a quarter through the slide in (linear: 240)";
  hostkit::Clock::shared().advance(kSlide / 2);
  EXPECT_NEAR(leftEdge(), 320 * (1 - eased(0.75)), 2) << "three quarters through (linear: 80)";
  hostkit::RunLoop::main().stepRefreshes(30);
  EXPECT_EQ(leftEdge(), 0) << "shown";

  platform.closePlatform();
  // The close empties the window at once: a marker put in it shows where it is drawn.
  auto marker = std::make_shared<hostkit::View>(hostkit::Rect{0, 0, 320, 480});
  marker->setBackgroundColor({1, 0, 0, 1});
  platform.loginWindow->addSubview(marker);
  hostkit::Clock::shared().advance(kSlide / 4);
  EXPECT_NEAR(leftEdge(), 320 * eased(0.25), 2) << "a quarter through the slide out (linear: 80)";
  hostkit::Clock::shared().advance(kSlide / 2);
  EXPECT_NEAR(leftEdge(), 320 * eased(0.75), 2) << "three quarters through (linear: 240)";
  hostkit::RunLoop::main().stepRefreshes(30);
  EXPECT_EQ(leftEdge(), -1) << "gone";
  EXPECT_TRUE(platform.loginWindow->isHidden());
}

}  // namespace
