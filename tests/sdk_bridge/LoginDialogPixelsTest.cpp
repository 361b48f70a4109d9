// The platform's login as the bridge opens it for the scripts, as it appears
// in the frame once its window has slid in: the panel over the dimmed game,
// its white header with the brand title and the orange sign-in button.
#include <gtest/gtest.h>

#include "hostkit/app/RunLoop.h"
#include "platform_sdk/quorlaPlatform.h"
#include "sdk_bridge/BaseTessary.h"
#include "tests/sdk_bridge/BridgeFixture.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using testsupport::colourNear;
using testsupport::KitRgb;

class LoginDialogPixels : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    BaseTessary::sharedBaseTessary()->registerComponent("TessaryComponentQUORLA");
  }
  std::string send(const std::string& request) { return BaseTessary::sharedBaseTessary()->doAction(request); }
};

TEST_F(LoginDialogPixels, TheLoginTheScriptsAskForSlidesInOverTheDimmedGame) {
  hostkit::Device::shared().usePreset("iphone-retina");
  testsupport::KitFrame screen = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(screen.ready());
  testsupport::SteppedClock clock;
  send(R"({"action":"PlatformToolUnifyInit"})");
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 300), {0, 0, 255})) << "only the game before";

  // Nobody is signed in: the user centre opens the login at once.
  EXPECT_EQ(send(R"({"action":"PlatformToolUnifyOpenUserCenter"})"), "ASYNC");
  hostkit::RunLoop::main().stepRefreshes(8);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(310, 5), {0, 0, 179})) << "the window slides in from the right";
  EXPECT_TRUE(colourNear(screen.at(10, 5), {0, 0, 255})) << "and has not reached the left yet";

  hostkit::RunLoop::main().stepRefreshes(30);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 5), {0, 0, 179})) << "the game dimmed above the panel";
  EXPECT_TRUE(colourNear(screen.at(312, 14), {255, 255, 255})) << "the header";
  EXPECT_TRUE(screen.find({33, 33, 33}, {110, 33}, {210, 33}, 60)) << "the brand title \"登录沃岚账号\"";
  // Bind mode's inputs sit as outside it: the button 30 under the 91-point panel.
  EXPECT_TRUE(colourNear(screen.at(6, 10 + 44 + 35 + 65 + 35 + 91 + 30 + 20), {255, 102, 0})) << "the sign-in button";
}

}  // namespace
