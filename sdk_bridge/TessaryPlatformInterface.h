#ifndef SDK_BRIDGE_TESSARYPLATFORMINTERFACE_H
#define SDK_BRIDGE_TESSARYPLATFORMINTERFACE_H

// STAND-IN until the SDK bridge lands: the platform interface the
// application controller calls first on every application event. Crash
// reporting, chat-app registration, push and the components are not started
// here; each call is only counted so the launch can be tested.
#include <map>
#include <string>

class TessaryPlatformInterface {
 public:
  static TessaryPlatformInterface* defultPlatformInterface();

  void didFinishLaunchingWithOptions(const std::map<std::string, std::string>& options);
  void DidBecomeActive();
  void DidEnterBackground();
  void WillTerminate();
  // Sets the application's icon badge number to 0.
  void WillEnterForeground();
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
  void didReceiveRemoteNotification(const std::map<std::string, std::string>& payload);
  void handleOpenURL(const std::string& url, const std::string& sourceApplication);

  // How often each call arrived, by name.
  int calls(const std::string& name) const;
  void resetForTests() { m_calls.clear(); }

 private:
  TessaryPlatformInterface() = default;
  std::map<std::string, int> m_calls;
};

#endif
