#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/VLMBProgressHUD.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/views/RootWindow.h"
#include "tests/support/ios/LaunchFixture.h"

namespace {

using namespace crane2d;
using testsupport::LaunchFixture;

// Takes every touch ahead of the game's own handlers and keeps where they began.
class FirstInLine : public CCObject, public CCTouchDelegate {
 public:
  bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
    began.push_back(touch->locationInView());
    return true;
  }
  void ccTouchEnded(CCTouch*, CCEvent*) override { ++ended; }
  std::vector<CCPoint> began;
  int ended = 0;
};

struct Case {
  const char* device;
  double x, y;            // screen points
  float viewX, viewY;     // where the engine sees it
};

class TouchRoutingTest : public ::testing::TestWithParam<Case> {};

// Screen touches go through the root window to the GL view and on to the
// engine's dispatcher, unless a kit view is in front of the game.
TEST_P(TouchRoutingTest, FingersReachTheEngineOnlyWhereNoKitViewIsInFront) {
  const Case& c = GetParam();
  LaunchFixture app(c.device);
  app.launch();
  ASSERT_NE(hostkit::applicationRootWindow(), nullptr);
  auto* listener = new FirstInLine();
  CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(listener, -1000, true);
  hostkit::TouchDriver finger(hostkit::TouchRouter::shared());
  auto tap = [&] {
    finger.began({{1, c.x, c.y}});
    finger.ended({{1, c.x, c.y}});
  };

  tap();
  ASSERT_EQ(listener->began.size(), 1u);
  EXPECT_FLOAT_EQ(listener->began[0].x, c.viewX);
  EXPECT_FLOAT_EQ(listener->began[0].y, c.viewY);
  EXPECT_EQ(listener->ended, 1);

  VLMBProgressHUD* hud = VLMBProgressHUD::getInstance();
  ASSERT_NE(hud, nullptr);
  hud->show(false);
  tap();
  EXPECT_EQ(listener->began.size(), 1u) << "the shown indicator blocks the game";
  hud->hide(false);
  tap();
  EXPECT_EQ(listener->began.size(), 2u);

  auto alert = std::make_shared<hostkit::AlertView>(std::string("t"), std::nullopt, std::string("OK"));
  alert->show();
  tap();
  EXPECT_EQ(listener->began.size(), 2u) << "an alert is modal";
  alert->dismiss(0);
  tap();
  EXPECT_EQ(listener->began.size(), 3u);

  CCTouchDispatcher::sharedDispatcher()->removeDelegate(listener);
  listener->release();
}

INSTANTIATE_TEST_SUITE_P(Devices, TouchRoutingTest,
                         ::testing::Values(Case{"iphone", 100, 200, 100, 200},
                                           // The 320 x 480 view is drawn 1024 / 480 times its size.
                                           Case{"ipad", 384, 512, 180, 240}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.device;
                           return name;
                         });

}  // namespace
