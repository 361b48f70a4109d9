/*
 * Calls the application's life-cycle hooks directly and checks what each one leaves in the shared
 * crash, chat-app and push clients. One case covers launch; the other goes through the badge,
 * device token, remote notification and URL hooks in turn. Those calls share state, so a later
 * check can depend on what an earlier hook left behind.
 */
#include "hostkit/app/Application.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/services/ChatAppClient.h"
#include "hostkit/services/CrashReporter.h"
#include "hostkit/services/PushClient.h"
#include "platform_sdk/QLPushNotification.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/TessaryPlatformInterface.h"
#include "tests/sdk_bridge/BridgeFixture.h"

namespace {

using PlatformInterfaceTest = BridgeTest;

TEST_F(PlatformInterfaceTest, StartUpStartsTheClientsAndRegistersTheComponents) {
  TessaryPlatformInterface::defultPlatformInterface()->didFinishLaunchingWithOptions({});
  const std::string key = "0123456789abcdef0123456789abcdef01234567";
  EXPECT_TRUE(hostkit::CrashReporter::shared().startedWith(key));
  EXPECT_EQ(hostkit::ChatAppClient::shared().registeredAppId(), "wx0123456789abcdef");
  const QLPushNotification& push = QLPushNotification::shareInstance();
  EXPECT_EQ(push.appId(), "10110");
  EXPECT_EQ(push.httpServer(), QLPushNotification::releaseServer());
  EXPECT_TRUE(hostkit::PushClient::shared().isSetUp());
  EXPECT_EQ(hostkit::PushClient::shared().notificationTypes(), 7);
  BaseTessary* bridge = BaseTessary::sharedBaseTessary();
  EXPECT_TRUE(bridge->hasComponent("common"));
  EXPECT_TRUE(bridge->hasComponent("account"));
  EXPECT_FALSE(bridge->hasComponent("other"));
  // This positive check shows that launch did write to the log, which gives the two absence checks
  // below their meaning.
  EXPECT_TRUE(log.contains("TessaryComponentCRASHLYTICS"));
  EXPECT_FALSE(log.contains(key)) << "the build's keys stay out of the log";
  EXPECT_FALSE(log.contains("wx0123456789abcdef"));
}

TEST_F(PlatformInterfaceTest, LifeCycleHooks) {
  TessaryPlatformInterface* hooks = TessaryPlatformInterface::defultPlatformInterface();
  hostkit::Application::shared().setIconBadgeNumber(5);
  hooks->WillEnterForeground();
  EXPECT_EQ(hostkit::Application::shared().iconBadgeNumber(), 0);

  hooks->didRegisterForRemoteNotificationsWithDeviceToken("<0a1b2c3d 4e5f6a7b>");
  // The printed token loses its angle brackets and inner space here, while the push client below
  // holds raw bytes: sixteen hex digits become eight bytes, "0a" giving 0x0a.
  EXPECT_EQ(QLPushNotification::shareInstance().deviceTokenString(), "0a1b2c3d4e5f6a7b");
  EXPECT_EQ(hostkit::PushClient::shared().deviceToken(), std::string("\x0a\x1b\x2c\x3d\x4e\x5f\x6a\x7b"));
  hooks->didFailToRegisterForRemoteNotificationsWithError("no network");
  // The failure hook clears the token set above, so it has to run after the successful
  // registration.
  EXPECT_EQ(hostkit::PushClient::shared().deviceToken(), "");
  hooks->didReceiveRemoteNotification({{"aps", "x"}});
  EXPECT_EQ(hostkit::PushClient::shared().received().size(), 1u);

  auto& center = hostkit::NotificationCenter::defaultCenter();
  // Drops earlier posts so that the count below covers just the three URLs.
  center.clearPosted();
  hooks->handleOpenURL("wx0123456789abcdef://pay?ok=1", "com.tencent.xin");
  // Neither this address, with "wx" only in its host, nor the bare "wx" posts a notification.
  hooks->handleOpenURL("https://wx.example.com/", "safari");
  hooks->handleOpenURL("wx", "none");
  ASSERT_EQ(center.posted().size(), 1u);
  EXPECT_EQ(center.posted()[0].name, "WX_NOTIFICATION");
  EXPECT_EQ(center.posted()[0].object, "wx0123456789abcdef://pay?ok=1");
}

}  // namespace
