/*
 * Copies the server bases named in the settings over the platform's own, one by one.
 */
#include "sdk_bridge/PlatformServers.h"

#include <string>

#include "hostkit/foundation/SystemLog.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"

namespace {

// An empty setting leaves the target untouched.
void useBase(const std::string& base, std::string& into) {
  if (base.empty()) return;
  into = base.back() == '/' ? base : base + "/";
}

}  // namespace

void usePlatformServers(const BridgeSettings& settings) {
  quorlaPlatform::ServerSet& servers = quorlaPlatform::releaseServers();
  useBase(settings.platformServer, servers.serverDomain);
  if (settings.platformHttpsServer.rfind("https://", 0) == 0)
    useBase(settings.platformHttpsServer, servers.httpsServerDomain);
  else if (!settings.platformHttpsServer.empty())
    hostkit::systemLogLine("platform_https_server is not an https:// address; keeping the built-in one");
  useBase(settings.platformServiceServer, servers.serviceCenterServer);
  useBase(settings.platformPushServer, QLPushNotification::releaseServer());
}
