#ifndef SDK_BRIDGE_TESSARYPLATFORMINTERFACE_H
#define SDK_BRIDGE_TESSARYPLATFORMINTERFACE_H

#include <map>
#include <string>

// The bridge's side of the application's life cycle: the application
// controller calls it first on every application event. At launch it starts
// crash reporting, the chat-app client and the platform's push service and
// registers the bridge's components. Main thread only.
class TessaryPlatformInterface {
 public:
  static TessaryPlatformInterface* defultPlatformInterface();

  void didFinishLaunchingWithOptions(const std::map<std::string, std::string>& options);
  void DidBecomeActive() {}
  void DidEnterBackground() {}
  void WillTerminate() {}
  // Sets the application's icon badge number to 0.
  void WillEnterForeground();
  // The token's description, such as "<0a1b2c3d 4e5f6a7b>".
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
  void didReceiveRemoteNotification(const std::map<std::string, std::string>& payload);
  // A URL handed back by another app; "wx" ones go to the sharing component
  // as "WX_NOTIFICATION".
  void handleOpenURL(const std::string& url, const std::string& sourceApplication);

 private:
  TessaryPlatformInterface() = default;
};

#endif
