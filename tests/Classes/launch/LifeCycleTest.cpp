// Application events after the launch: director pauses, the scripts' hook,
// local notifications, typed application events and the device token.
#include "crane2d/CCDirector.h"
#include "framework/base/utils/VLNotificationManager.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/head/AppInformation.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/input/RotateDriver.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

// Keeps the event types in order of arrival, so a test can check both their sequence and that none
// came twice. It is registered by address and must be removed from the dispatcher before it goes
// out of scope.
class EventRecorder : public crane2d::CCObject {
 public:
  void onEvent(VLEvent* event) { types.push_back(event->eventType); }
  std::vector<int> types;
};

// Calls the controller in the order the system would: resign active, enter background, enter
// foreground, become active. Pausing belongs to the outer pair, while scripts, notifications and
// events are checked around the inner pair.
TEST(LifeCycle, BackgroundAndForegroundReachScriptsNotificationsAndEvents) {
  LaunchFixture app("iphone-retina");
  app.launch();
  EventRecorder recorder;
  VLBaseEventDispatcher* context = VLBaseEventDispatcher::eventContextDispatcher();
  for (int type : {EVT_APPLICATION_ENTER_BACKGROUND, EVT_APPLICATION_ENTER_FOREGROUND}) {
    context->addEventListener(type, &recorder, vlevent_selector(EventRecorder::onEvent), 0, 0);
  }
  // Added while the application is active; the host's schedule is examined only after entering the
  // background.
  vortlane::VLNotificationManager::instance()->addNotification(60, "first", 1, "OPEN");
  vortlane::VLNotificationManager::instance()->addNotification(120, "second", 2, "PLAY");

  app.controller().applicationWillResignActive();
  EXPECT_TRUE(crane2d::CCDirector::sharedDirector()->isPaused());
  app.controller().applicationDidEnterBackground();
  EXPECT_EQ(app.number("backgroundCalls"), 1);
  const auto& scheduled = hostkit::Notifications::shared().scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].alertBody, "first");
  EXPECT_EQ(scheduled[1].badge, 2);
  EXPECT_EQ(scheduled[1].alertAction, "PLAY");
  // Only the gap is compared, since the absolute times depend on when the test runs: 120 - 60 = 60
  // seconds.
  EXPECT_DOUBLE_EQ(scheduled[1].fireTime - scheduled[0].fireTime, 60);

  // A badge other than zero is set first, so the zero read below is the work of entering the
  // foreground.
  hostkit::Application::shared().setIconBadgeNumber(5);
  app.controller().applicationWillEnterForeground();
  EXPECT_TRUE(hostkit::Notifications::shared().scheduledLocalNotifications().empty());
  EXPECT_EQ(hostkit::Application::shared().iconBadgeNumber(), 0);
  app.controller().applicationDidBecomeActive();
  EXPECT_FALSE(crane2d::CCDirector::sharedDirector()->isPaused());
  EXPECT_EQ(recorder.types,
            (std::vector<int>{EVT_APPLICATION_ENTER_BACKGROUND, EVT_APPLICATION_ENTER_FOREGROUND}));

  // The recorder lives on the stack and is destroyed before the fixture, so its listeners are
  // taken out here, with the same type, target and selector they were added with.
  for (int type : {EVT_APPLICATION_ENTER_BACKGROUND, EVT_APPLICATION_ENTER_FOREGROUND}) {
    context->removeEventListener(type, &recorder, vlevent_selector(EventRecorder::onEvent), 0);
  }
  // Nothing is compared after the warning; the two frames show that drawing still runs once it has
  // been handled.
  app.controller().applicationDidReceiveMemoryWarning();
  app.stepFrames(2);
}

// The angle brackets and spaces are dropped, leaving 24 digits from three groups of eight. A later
// registration failure must not erase the stored token.
TEST(LifeCycle, DeviceTokenIsStoredAsBareHexadecimal) {
  LaunchFixture app("iphone");
  app.launch();
  app.controller().didRegisterForRemoteNotificationsWithDeviceToken("<0a1b2c3d 4e5f6a7b 8c9d0e1f>");
  EXPECT_EQ(AppInformation::getInstance()->getAppSetting("DeviceToken"), "0a1b2c3d4e5f6a7b8c9d0e1f");
  app.controller().didFailToRegisterForRemoteNotificationsWithError("no network");
  EXPECT_EQ(AppInformation::getInstance()->getAppSetting("DeviceToken"), "0a1b2c3d4e5f6a7b8c9d0e1f");
}

TEST(RootViewControllerTest, PhonesStayInPortraitTabletsTurn) {
  {
    // The inner scope ends the phone's fixture before the tablet's is created, so two launched
    // applications never exist together.
    LaunchFixture app("iphone");
    app.launch();
    RootViewController* root = app.controller().getRootViewController();
    EXPECT_TRUE(root->shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation::Portrait));
    EXPECT_FALSE(root->shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(root->supportedInterfaceOrientations(), 2);
  }
  LaunchFixture app("ipad");
  app.launch();
  RootViewController* root = app.controller().getRootViewController();
  EXPECT_EQ(root->supportedInterfaceOrientations(), 30);
  EXPECT_FLOAT_EQ(root->glViewScale(), 1024.0f / 480.0f);
  EXPECT_FLOAT_EQ(root->glViewDisplayFrame().size.width, 768);
  // Calls the controller directly to check its layout arithmetic: the scale falls to 768 / 480 =
  // 1.6, and the view keeps its 3:4 shape at 576 x 768.
  root->willRotateToInterfaceOrientation(hostkit::InterfaceOrientation::LandscapeLeft);
  EXPECT_FLOAT_EQ(root->glViewScale(), 768.0f / 480.0f);
  EXPECT_FLOAT_EQ(root->glViewDisplayFrame().size.width, 768.0f * 768.0f / 1024.0f);
  EXPECT_FLOAT_EQ(root->glViewDisplayFrame().size.height, 768);

  // A turn of the device: the controller hears it turned, after the status bar did.
  hostkit::SystemLogCapture log;
  // A refused turn would make the log checks meaningless, so the test stops here. The logged frame
  // starts at x = 224 because the 576-wide view is centred on 1024: (1024 - 576) / 2.
  ASSERT_TRUE(hostkit::RotateDriver::rotate(hostkit::InterfaceOrientation::LandscapeLeft));
  EXPECT_TRUE(log.contains("didRotateFromInterfaceOrientation, orientation = 4, 4"));
  EXPECT_TRUE(log.contains("test frame {{224, 0}, {576, 768}}")) << log.lines().back();
  hostkit::RotateDriver::rotate(hostkit::InterfaceOrientation::Portrait);
}

TEST(LifeCycle, APhoneRefusesATurnAndHearsNothingOfIt) {
  LaunchFixture app("iphone-retina");
  app.launch();
  // Capturing starts after the launch, so only lines written during the attempted turn are
  // searched.
  hostkit::SystemLogCapture log;
  EXPECT_FALSE(hostkit::RotateDriver::rotate(hostkit::InterfaceOrientation::LandscapeLeft));
  EXPECT_FALSE(log.contains("didRotateFromInterfaceOrientation"));
}

TEST(LifeCycle, TheLaunchKeepsTheScreenFromDimming) {
  LaunchFixture app("iphone-retina");
  // Read before the launch as well, to show that the launch itself changes the flag.
  EXPECT_FALSE(hostkit::Application::shared().isIdleTimerDisabled());
  app.launch();
  EXPECT_TRUE(hostkit::Application::shared().isIdleTimerDisabled());
}

}  // namespace
