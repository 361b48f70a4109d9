#include "sdk_bridge/TessaryPlatformInterface.h"

#include "hostkit/app/Application.h"

TessaryPlatformInterface* TessaryPlatformInterface::defultPlatformInterface() {
  static TessaryPlatformInterface instance;
  return &instance;
}

void TessaryPlatformInterface::didFinishLaunchingWithOptions(const std::map<std::string, std::string>&) {
  ++m_calls["didFinishLaunchingWithOptions"];
}

void TessaryPlatformInterface::DidBecomeActive() { ++m_calls["DidBecomeActive"]; }

void TessaryPlatformInterface::DidEnterBackground() { ++m_calls["DidEnterBackground"]; }

void TessaryPlatformInterface::WillTerminate() { ++m_calls["WillTerminate"]; }

void TessaryPlatformInterface::WillEnterForeground() {
  ++m_calls["WillEnterForeground"];
  hostkit::Application::shared().setIconBadgeNumber(0);
}

void TessaryPlatformInterface::didRegisterForRemoteNotificationsWithDeviceToken(const std::string&) {
  ++m_calls["didRegisterForRemoteNotificationsWithDeviceToken"];
}

void TessaryPlatformInterface::didFailToRegisterForRemoteNotificationsWithError(const std::string&) {
  ++m_calls["didFailToRegisterForRemoteNotificationsWithError"];
}

void TessaryPlatformInterface::didReceiveRemoteNotification(const std::map<std::string, std::string>&) {
  ++m_calls["didReceiveRemoteNotification"];
}

void TessaryPlatformInterface::handleOpenURL(const std::string&, const std::string&) {
  ++m_calls["handleOpenURL"];
}

int TessaryPlatformInterface::calls(const std::string& name) const {
  auto found = m_calls.find(name);
  return found == m_calls.end() ? 0 : found->second;
}
