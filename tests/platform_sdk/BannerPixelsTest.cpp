// The welcome banner as it appears in the frame on the stepped clock: its
// dark label slides down from above the top edge, stands two seconds and
// slides back out.
#include <gtest/gtest.h>

#include <cmath>

#include "hostkit/app/RunLoop.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using testsupport::colourNear;
using testsupport::KitRgb;

constexpr KitRgb kBannerGame{0, 0, 255};
constexpr KitRgb kBannerLabel{0, 0, 26};  // black at 0.9 over the blue game

class BannerPixels : public PlatformTest {
 protected:
  void pass(double seconds) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(std::lround(seconds * 60))); }
  testsupport::SteppedClock clock;
};

TEST_F(BannerPixels, TheLabelSlidesInStandsAndSlidesOut) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  QLUser::sharedPlatform().username = "amy";
  quorlaPlatform::sharedPlatform()->pushWelcomeView();
  // The label lies 10 points down in the banner, 54 high, centred.
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 14), kBannerGame)) << "above the top edge at first";
  pass(0.5);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 4), kBannerLabel)) << "half way down";
  EXPECT_TRUE(colourNear(screen.at(160, 40), kBannerGame));
  pass(0.6);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 14), kBannerLabel)) << "shown";
  EXPECT_TRUE(screen.find({255, 255, 255}, {110, 37}, {210, 37}, 60)) << "its white text";
  EXPECT_TRUE(colourNear(screen.at(160, 70), kBannerGame)) << "below the label";
  EXPECT_TRUE(colourNear(screen.at(5, 14), kBannerGame)) << "beside the label";
  pass(2.0);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 14), kBannerLabel)) << "still standing";
  pass(1.5);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 14), kBannerGame)) << "gone";
  EXPECT_FALSE(quorlaPlatform::sharedPlatform()->isShowWelcomeView);
}

}  // namespace
