#ifndef IOS_APPCONTROLLER_H
#define IOS_APPCONTROLLER_H

#include <map>
#include <memory>
#include <string>

#include "crane2d/cocoa/CCGeometry.h"
#include "ios/RootViewController.h"

// The application delegate: every application event enters here, goes first
// to the SDK bridge, then to the director, the scripts and the typed events.
class AppController {
 public:
  using Options = std::map<std::string, std::string>;

  AppController() = default;
  ~AppController();

  static AppController* sharedInstance() { return m_sharedInstance; }

  // The launch; the launch options may carry "localNotification.selectIndex".
  bool didFinishLaunchingWithOptions(const Options& launchOptions);
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationWillTerminate();
  void applicationDidReceiveMemoryWarning();
  // The token's description, such as "<0a1b2c3d 4e5f6a7b>".
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& tokenDescription);
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
  void didReceiveRemoteNotification(const Options& payload);
  bool openURL(const std::string& url, const std::string& sourceApplication);
  int supportedInterfaceOrientationsForWindow() const { return 30; }
  void changeLocalNotifi(const Options& userInfo);

  RootViewController* getRootViewController() const { return m_viewController.get(); }
  const crane2d::CCRect& getRootViewWindow() const { return m_window; }
  bool isActive() const { return m_active; }

 private:
  static AppController* m_sharedInstance;

  bool createGLView();
  void recordDeviceType();
  void scheduleLocalNotifications();

  crane2d::CCRect m_window;
  std::unique_ptr<RootViewController> m_viewController;
  bool m_active = false;
};

#endif
