/*
 * Passes the application's events on to the crash reporter, the chat-app client, the push client
 * and the components. Launch must come first: it starts the services, sets the server bases, sets
 * up push with those bases in place, and registers the components last. Later events go straight
 * to the shared push client, the icon badge or the notification center, and the handlers here keep
 * nothing on the object.
 */
#include "sdk_bridge/TessaryPlatformInterface.h"

#include <cctype>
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
#include "sdk_bridge/PlatformServers.h"

namespace {

// Names are not trimmed, and an empty one in the middle is kept: "a,,b" gives three names, "a,"
// just one.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  return names;
}

// The token's bytes from its description ("<0a1b 2c3d>"): hex digit pairs,
// brackets and blanks skipped.
std::string tokenBytes(const std::string& description) {
  std::string hex;
  for (char c : description)
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  std::string bytes;
  // Each pair makes one byte: "0a1b" gives 0x0a and 0x1b, and an odd last digit is dropped. The
  // filter above leaves hex digits only, so stoi cannot throw.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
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
  usePlatformServers(settings);
  QLPushNotification& push = QLPushNotification::shareInstance();
  push.setWithAppid(settings.platformAppId, false);
  push.setupWithOption(options);
  push.registerForRemoteNotification();
  std::vector<std::string> names = split(settings.componentList);
  std::string logged = "(";
  // Compares addresses, not texts, so a repeated name still gets its comma. With no names the loop
  // never reaches back().
  for (const auto& name : names) logged += "\n    " + name + (&name == &names.back() ? "" : ",");
  hostkit::systemLogLine(logged + "\n)");
  for (const auto& name : names) BaseTessary::sharedBaseTessary()->registerComponent(name);
}

void TessaryPlatformInterface::WillEnterForeground() { hostkit::Application::shared().setIconBadgeNumber(0); }

void TessaryPlatformInterface::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {
  QLPushNotification::shareInstance().registerDeviceToken(tokenBytes(token));
}

// Passes nullopt in place of a token; the error text is not used.
void TessaryPlatformInterface::didFailToRegisterForRemoteNotificationsWithError(const std::string&) {
  QLPushNotification::shareInstance().registerDeviceToken(std::nullopt);
}

void TessaryPlatformInterface::didReceiveRemoteNotification(const std::map<std::string, std::string>& payload) {
  QLPushNotification::shareInstance().handleRemoteNotification(payload);
}

void TessaryPlatformInterface::handleOpenURL(const std::string& url, const std::string&) {
  std::string::size_type colon = url.find(':');
  if (colon != std::string::npos && url.compare(0, 2, "wx") == 0 && colon >= 2)
    hostkit::NotificationCenter::defaultCenter().post("WX_NOTIFICATION", url);
}
