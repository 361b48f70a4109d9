#include "sdk_bridge/TessaryPlatformInterface.h"

#include <sstream>
#include <vector>

#include "hostkit/app/Application.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/services/ChatAppClient.h"
#include "hostkit/services/CrashReporter.h"
#include "platform_sdk/QLPushNotification.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/BridgeSettings.h"

namespace {

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  return names;
}

}  // namespace

TessaryPlatformInterface* TessaryPlatformInterface::defultPlatformInterface() {
  static TessaryPlatformInterface instance;
  return &instance;
}

void TessaryPlatformInterface::didFinishLaunchingWithOptions(const std::map<std::string, std::string>& options) {
  BridgeSettings settings = BridgeSettings::load();
  hostkit::CrashReporter::shared().startWithAPIKey(settings.crashReportingApiKey);
  hostkit::ChatAppClient::shared().registerApp(settings.chatAppId);
  QLPushNotification& push = QLPushNotification::shared();
  push.setWithAppid(settings.platformAppId, false);
  push.setupWithOption(options);
  push.registerForRemoteNotification();
  std::vector<std::string> names = split(settings.componentList);
  std::string logged = "(";
  for (const auto& name : names) logged += "\n    " + name + (&name == &names.back() ? "" : ",");
  hostkit::systemLogLine(logged + "\n)");
  for (const auto& name : names) BaseTessary::sharedBaseTessary()->registerComponent(name);
}

void TessaryPlatformInterface::WillEnterForeground() { hostkit::Application::shared().setIconBadgeNumber(0); }

void TessaryPlatformInterface::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {
  QLPushNotification::shared().registerDeviceToken(token);
}

void TessaryPlatformInterface::didFailToRegisterForRemoteNotificationsWithError(const std::string&) {
  QLPushNotification::shared().registerDeviceToken(std::nullopt);
}

void TessaryPlatformInterface::didReceiveRemoteNotification(const std::map<std::string, std::string>& payload) {
  QLPushNotification::shared().handleRemoteNotification(payload);
}

void TessaryPlatformInterface::handleOpenURL(const std::string& url, const std::string&) {
  std::string::size_type colon = url.find(':');
  if (colon != std::string::npos && url.compare(0, 2, "wx") == 0 && colon >= 2)
    hostkit::NotificationCenter::defaultCenter().post("WX_NOTIFICATION", url);
}
