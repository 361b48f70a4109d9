#ifndef PLATFORM_SDK_QUORLAPLATFORM_H
#define PLATFORM_SDK_QUORLAPLATFORM_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/views/ViewController.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/SQLService/SQLDataList.h"
#include "platform_sdk/Utils/QLJson.h"

class QLUserCenterManager;

// The publishing platform's single entry object. The game side configures
// it, asks it to log in, log out or open the user centre, and hears back only
// through the platform notifications ("QLLogin_success", ...). Its screens
// show in a window of its own above the game. What the screens read lives in
// the rooms below them (QLPlatformSettings, QLPlatformSession, QLSDKWindow);
// the facade forwards to them under its own names. Main thread only.
class quorlaPlatform {
 public:
  using ServerSet = QLPlatformSettings::ServerSet;
  static constexpr double kStatusBarWindowLevel = QLPlatformSettings::kStatusBarWindowLevel;

  static quorlaPlatform* sharedPlatform();

  // Configuration; may be repeated.
  void initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype, bool isDebug,
                       bool isiPadRotate, bool isShowService, bool isAccountBind);
  void initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype, bool isDebug);

  // Request context.
  static QLDict createHTTPHeader();
  static std::string getQLPlatformSDKVersion();
  static std::string getPreferredLanguage();
  static std::string getMacAddress();
  static bool isValidateEmail(const std::optional<std::string>& text);
  static bool isValidatePhone(const std::optional<std::string>& text);
  static bool isValidatePassword(const std::optional<std::string>& text);
  // "pid" then "username" of the signed-in user, ending at the first absent one.
  static hostkit::UserInfo getQLUserInfo();
  static std::optional<std::string> getUserUid();
  static std::string frameworkBundle();
  static std::optional<std::string> imageInBundleWithName(const std::string& name);
  // Landscape sides when the game is in landscape, else the portrait ones (a
  // mask of the platform's orientation bits).
  unsigned supportedInterfaceOrientationsForWindow() const;

  // The login chain.
  void accountBindQLPlatform();
  void login();
  void existAccountLogin();
  void accountBindLogin();
  void doLogin();
  void get_user_list();
  void qucikRegist();
  void quickLogin();
  void checkUserDevice(const std::string& email, const std::string& password);
  void veskPidLogin(const std::string& pid);
  void doRegist(const std::string& email, const std::string& password);
  void bindGameUser(const QLDict& body);
  void veskLogin();
  void accountBindFail();
  void accountBindQLSuccess(const hostkit::Notification& notification);
  void alertViewClickedButtonAtIndex(int tag, int buttonIndex);
  void updateDeviceId(const std::string& candidate);
  void getInitData();
  void deleteSetting_email_password_pid();
  void deleteSetting_pid();

  // Session.
  static void saveLoginDataAndNotificationWithDic(const std::optional<QLDict>& record,
                                                  const std::optional<std::string>& username,
                                                  const std::optional<std::string>& name = std::nullopt);
  void logout();
  void clearCache();

  // The SDK window and its openers.
  void pushToController(std::shared_ptr<hostkit::ViewController> screen);
  void closePlatform();
  void pushLoginView(const std::optional<std::string>& tips);
  void pushToRegisterView();
  void pushToBindMobile();
  void endBind();
  void pushToUserCenter();

  // The welcome banner.
  void loginSuccess();
  void pushWelcomeView();
  // The banner's text for the stored user.
  std::string welcomeText() const;

  // Configuration (the settings room's fields).
  std::string& appId;
  std::string& serverDomain;
  std::string& httpsServerDomain;
  std::string& serviceCenterServer;
  unsigned& logintype;
  bool& isLandSpace;
  bool& isShowQL;
  bool& ipadRotate;
  bool& isShowService;
  bool& isAccountBind;
  bool& isDebug;
  bool& isTrueRegister;
  std::optional<std::string>& currentLogoUrl;
  bool& isGettingLogo;
  QLDict& deviceInfo;
  // Session (the session room's fields).
  bool& onlyOnePlay;
  bool& isLogin;
  QLDict& userList;
  // Chain state.
  std::unique_ptr<SQLDataList> sqlUserData;
  QLDict bindGameUserInfo = QLDict::object();
  // Windows (the SDK window is the window room's).
  std::shared_ptr<hostkit::Window>& loginWindow;
  bool& currentIsShow;
  std::shared_ptr<hostkit::Window> welcomeWindow;
  bool isShowWelcomeView = false;
  bool willPushWelcomeView = false;
  std::unique_ptr<QLUserCenterManager> userCenterManager;

  // Deployment settings: the release and the test server sets.
  static ServerSet& releaseServers();
  static ServerSet& testServers();
  // Back to launch state: windows dropped, observers removed, state cleared (tests).
  void resetForTests();

 private:
  quorlaPlatform();
  ~quorlaPlatform();

  void getDevice();
  void send(const std::string& base, const char* path, const QLDict& body,
            void (quorlaPlatform::*finish)(QLHttpRequest&));
  void reLoginFinish(QLHttpRequest& request);
  void checkUserDeviceFinish(QLHttpRequest& request);
  void veskPidLoginFinish(QLHttpRequest& request);
  void doRegistFinish(QLHttpRequest& request);
  void bindGameUserFinish(QLHttpRequest& request);
  void veskLoginFinish(QLHttpRequest& request);
  void endUpdateDevice(QLHttpRequest& request);
  void getInitDataFinish(QLHttpRequest& request);
  void downloadFinish(const std::string& bytes);
  void downloadFail();
  void loadUserList();
  void loggedIn(const QLDict& record);
  void legacyLogin();
  std::string legacyEmail() const;
  std::string legacyPassword() const;
  std::optional<std::string> legacyPidWithoutEmail() const;

  void pushWelcomeWindow();
  void setFrameWithAnimation(bool isStart);
  void welcomeAnimationStop();
  hostkit::Rect welcomeFrame(bool shown) const;

  hostkit::NotificationCenter::Token loginObserver_ = 0;
  hostkit::NotificationCenter::Token boundObserver_ = 0;
  hostkit::NotificationCenter::Token bindObserver_ = 0;
  // Lets downloads hold the facade weakly.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

#endif
