// Toasts on the stepped clock: one shown at a time, measured text, placement
// over plain windows only, and the small views.
#include <gtest/gtest.h>

#include <cmath>

#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"
#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

class ToastTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Every character 10 points wide, every line 17 high.
    hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(10, 17));
    game = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 568});
    game->makeKeyAndVisible();
    AlertCenter::defaultCenter().resetForTests();
  }
  void TearDown() override {
    AlertCenter::defaultCenter().resetForTests();
    PlatformTest::TearDown();
  }
  // Steps the clock and the main loop by whole refreshes.
  void pass(double seconds) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(std::lround(seconds * 60))); }

  testsupport::SteppedClock clock;
  std::shared_ptr<hostkit::Window> game;
};

TEST_F(ToastTest, OneToastShowsAtATimeAndEachLeavesAfterItsOwnFade) {
  QLUtility::showAlertWithTitle(std::string("first"), std::nullopt);
  auto& center = AlertCenter::defaultCenter();
  ASSERT_EQ(center.alertViews().size(), 1u);
  auto first = center.alertViews()[0];
  EXPECT_EQ(first->superview(), game.get());
  EXPECT_EQ(first->presentedAlpha(), 0);
  pass(0.15);
  EXPECT_EQ(first->presentedAlpha(), 1);

  pass(0.85);
  QLUtility::showAlertWithTitle(std::string("sec"), std::string("ond"));
  ASSERT_EQ(center.alertViews().size(), 2u);
  auto second = center.alertViews()[1];
  EXPECT_EQ(second->text(), "second");
  EXPECT_TRUE(first->isHidden());
  EXPECT_FALSE(second->isHidden());

  // The first fades (unseen) from 3.15 s and is gone after the default 0.2 s.
  pass(2.5);
  EXPECT_EQ(center.alertViews().size(), 1u);
  EXPECT_EQ(first->superview(), nullptr);
  // The second turns nothing (portrait) but shrinks to half as it fades.
  pass(0.75);
  EXPECT_LT(second->presentedAlpha(), 1);
  pass(0.2);
  EXPECT_NEAR(second->transform().scaleX(), 0.5, 1e-9);
  EXPECT_TRUE(center.alertViews().empty());
  EXPECT_EQ(second->superview(), nullptr);
  EXPECT_EQ(QLUtility::shownToasts(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ToastTest, TheBoxFitsTheTextWithinOneHundredSixtyPointsAbove) {
  struct Case {
    std::string text;
    double width, height;
  } cases[] = {
      {"0123456789", 140, 47},                    // one line, 100 points
      {std::string(40, 'x'), 200, 30 + 3 * 17},   // 400 points wrap into 160-point lines
      {"", 40, 30},
  };
  for (const Case& c : cases) {
    AlertCenter::defaultCenter().postAlertWithMessage(c.text);
    auto toast = AlertCenter::defaultCenter().alertViews().back();
    EXPECT_EQ(toast->frame().width, c.width) << c.text;
    EXPECT_EQ(toast->frame().height, c.height) << c.text;
    // 20 points above the centre of the frame taken at creation, on whole points.
    EXPECT_EQ(toast->frame().x, std::trunc(160 - c.width / 2));
    EXPECT_EQ(toast->frame().y, std::trunc(284 - 20 - c.height / 2));
  }
  auto toast = AlertCenter::defaultCenter().alertViews().front();
  EXPECT_EQ(toast->messageRect().x, 20);
  EXPECT_EQ(toast->messageRect().y, 15);
  EXPECT_EQ(toast->messageRect().height, 22);
  // A text too tall for 200 points is cut at the text area.
  AlertCenter::defaultCenter().postAlertWithMessage(std::string(400, 'y'));
  EXPECT_EQ(AlertCenter::defaultCenter().alertViews().back()->frame().height, 30 + 11 * 17);
}

TEST_F(ToastTest, ASpecialKeyWindowSendsTheToastToTheFrontmostPlainWindow) {
  auto sdk = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 568});
  sdk->setWindowLevel(1006);
  sdk->makeKeyAndVisible();
  auto keyboard = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 568}, hostkit::Window::Kind::Special);
  keyboard->setWindowLevel(2000);
  keyboard->makeKeyAndVisible();
  AlertCenter::defaultCenter().postAlertWithMessage("over the sdk");
  EXPECT_EQ(AlertCenter::defaultCenter().alertViews().back()->superview(), sdk.get());
  // The image sits above the text.
  AlertCenter::defaultCenter().postAlertWithMessage("pic", ToastImage{"x.png", {20, 20}});
  auto toast = AlertCenter::defaultCenter().alertViews().back();
  EXPECT_EQ(toast->frame().height, 17 + 30 + 27);
  EXPECT_EQ(toast->messageRect().y, 27 + 15);
}

// The welcome banner shows over the game without taking the key: a toast
// posted meanwhile stands in the middle of the game and outlasts the banner.
TEST_F(ToastTest, AToastPostedWhileTheWelcomeBannerShowsGoesOverTheGame) {
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
  platform.pushWelcomeView();
  pass(1.2);
  ASSERT_TRUE(platform.isShowWelcomeView);
  AlertCenter::defaultCenter().postAlertWithMessage("meanwhile");
  auto toast = AlertCenter::defaultCenter().alertViews().back();
  EXPECT_EQ(toast->superview(), game.get());
  EXPECT_NEAR(toast->center().y, 568 / 2 - 20, 1) << "in the middle of the game, 20 points up";
  pass(2.9);
  ASSERT_FALSE(platform.isShowWelcomeView) << "the banner has gone";
  EXPECT_EQ(toast->superview(), game.get());
  EXPECT_FALSE(toast->isHidden());
  EXPECT_EQ(toast->presentedAlpha(), 1) << "the toast still shows";
  EXPECT_TRUE(game->isKeyWindow());
}

TEST_F(ToastTest, ARealRunKeepsNoToastTexts) {
  auto& center = AlertCenter::defaultCenter();
  hostkit::setTestDriverAttached(false);
  center.postAlertWithMessage("a player's own words");
  hostkit::setTestDriverAttached(true);
  EXPECT_EQ(center.alertViews().size(), 1u) << "the toast shows all the same";
  EXPECT_TRUE(center.postedTexts().empty());
  center.postAlertWithMessage("under test");
  EXPECT_EQ(center.postedTexts(), std::vector<std::string>{"under test"});
}

TEST_F(ToastTest, SmallViews) {
  QLOnePointLine line(hostkit::Rect{5, 6, 100, 20});
  EXPECT_EQ(line.frame().height, 1);
  EXPECT_EQ(line.frame().width, 100);
  EXPECT_EQ(line.autoresizingMask(), hostkit::kFlexibleWidth);
  auto row = QLLeftTitleButton::getButtonWithFrame({0, 0, 300, 44}, "帮助");
  EXPECT_EQ(row->detailIcon().frame().x, 276);
  EXPECT_EQ(row->detailIcon().frame().y, 15);
  EXPECT_EQ(row->titleLeft(), 10);
  EXPECT_EQ(row->title(), "帮助");
}

}  // namespace
