/*
 * Creates the facade, configures it and forwards its simple queries to the objects that hold the
 * state. Its reference members are bound to fields of the settings, session and window singletons,
 * so writing one here changes what the screens read. Configuring stores the settings first, then
 * builds the device record, whose id sets off the start-up requests, and finally subscribes to the
 * login notification. The reset for tests undoes these subscriptions and clears the shared objects
 * along with the facade's own state.
 */
#include "platform_sdk/quorlaPlatform.h"

#include <mutex>

#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Model/NetWork/QLNetwork.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterManager.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/Utils/QLValidators.h"


// The instance is never deleted, which is what lets callbacks throughout the facade capture a
// plain this.
quorlaPlatform* quorlaPlatform::sharedPlatform() {
  static std::once_flag once;
  static quorlaPlatform* platform = nullptr;
  std::call_once(once, [] { platform = new quorlaPlatform(); });  // lives until the process ends
  return platform;
}

// A reference member can't be bound again later, so the singletons named here must outlive the
// facade. A new shared field needs both a declaration in the header and an entry in this list.
quorlaPlatform::quorlaPlatform()
    : appId(QLPlatformSettings::shared().appId),
      serverDomain(QLPlatformSettings::shared().serverDomain),
      httpsServerDomain(QLPlatformSettings::shared().httpsServerDomain),
      serviceCenterServer(QLPlatformSettings::shared().serviceCenterServer),
      logintype(QLPlatformSettings::shared().logintype),
      isLandSpace(QLPlatformSettings::shared().isLandSpace),
      isShowQL(QLPlatformSettings::shared().isShowQL),
      ipadRotate(QLPlatformSettings::shared().ipadRotate),
      isShowService(QLPlatformSettings::shared().isShowService),
      isAccountBind(QLPlatformSettings::shared().isAccountBind),
      isDebug(QLPlatformSettings::shared().isDebug),
      isTrueRegister(QLPlatformSettings::shared().isTrueRegister),
      currentLogoUrl(QLPlatformSettings::shared().currentLogoUrl),
      isGettingLogo(QLPlatformSettings::shared().isGettingLogo),
      deviceInfo(QLPlatformSettings::shared().deviceInfo),
      onlyOnePlay(QLPlatformSession::shared().onlyOnePlay),
      isLogin(QLPlatformSession::shared().isLogin),
      userList(QLPlatformSession::shared().userList),
      loginWindow(QLSDKWindow::shared().loginWindow),
      currentIsShow(QLSDKWindow::shared().currentIsShow) {
  // A silent login opens no window, yet its banner still waits for the next close.
  QLSDKWindow::shared().onClose = [this] {
    // The flag is cleared before the banner is pushed, so one pending request gives one banner
    // even if another close happens meanwhile.
    if (!willPushWelcomeView) return;
    willPushWelcomeView = false;
    pushWelcomeView();
  };
}

// Defined here, where QLUserCenterManager is a complete type; the header only forward-declares it,
// and the unique_ptr member can't destroy an incomplete type.
quorlaPlatform::~quorlaPlatform() = default;

quorlaPlatform::ServerSet& quorlaPlatform::releaseServers() { return QLPlatformSettings::releaseServers(); }

quorlaPlatform::ServerSet& quorlaPlatform::testServers() { return QLPlatformSettings::testServers(); }

void quorlaPlatform::initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype,
                                     bool isDebug, bool isiPadRotate, bool isShowService, bool isAccountBind) {
  // Must come before getDevice, because the requests that follow read the server domain and app id
  // from these settings.
  QLPlatformSettings::shared().configure(appId, isLandSpace, isShowQL, logintype, isDebug, isiPadRotate, isShowService,
                                         isAccountBind);
  // Opens the guard that accountBindQLPlatform tests, so a login can start after each
  // configuration.
  onlyOnePlay = true;
  getDevice();
  // Observed once, however often the facade is configured.
  if (!loginObserver_) {
    // A zero token means "not subscribed"; resetForTests puts it back to zero so a later
    // configuration subscribes again.
    loginObserver_ = hostkit::NotificationCenter::defaultCenter().addObserver(
        "QLLogin_success", std::function<void()>([this] { loginSuccess(); }));
  }
}

void quorlaPlatform::initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype,
                                     bool isDebug) {
  // The short form leaves iPad rotation, the service entry and account binding off, so
  // accountBindQLPlatform takes the plain doLogin path.
  initQLWithAppId(appId, isLandSpace, isShowQL, logintype, isDebug, false, false, false);
}

// The record builder returns this device's current id, which updateDeviceId compares with the
// stored one.
void quorlaPlatform::getDevice() { updateDeviceId(QLPlatformSettings::shared().buildDeviceRecord()); }

std::string quorlaPlatform::getMacAddress() { return QLPlatformSettings::getMacAddress(); }

QLDict quorlaPlatform::createHTTPHeader() { return QLPlatformSettings::shared().createHTTPHeader(); }

std::string quorlaPlatform::getQLPlatformSDKVersion() { return QLPlatformSettings::shared().getQLPlatformSDKVersion(); }

std::string quorlaPlatform::getPreferredLanguage() { return QLPlatformSettings::getPreferredLanguage(); }

bool quorlaPlatform::isValidateEmail(const std::optional<std::string>& text) { return ql::isValidateEmail(text); }

bool quorlaPlatform::isValidatePhone(const std::optional<std::string>& text) { return ql::isValidatePhone(text); }

bool quorlaPlatform::isValidatePassword(const std::optional<std::string>& text) { return ql::isValidatePassword(text); }

hostkit::UserInfo quorlaPlatform::getQLUserInfo() {
  const QLUser& user = QLUser::sharedPlatform();
  hostkit::UserInfo info;
  // Without a pid the result stays empty, even when a username is known.
  if (!user.pid) return info;
  info.set("pid", *user.pid);
  if (user.username) info.set("username", *user.username);
  return info;
}

std::optional<std::string> quorlaPlatform::getUserUid() { return QLUser::sharedPlatform().uid; }

std::string quorlaPlatform::frameworkBundle() { return QLUtility::frameworkBundle(); }

std::optional<std::string> quorlaPlatform::imageInBundleWithName(const std::string& name) {
  return QLUtility::imageInBundleWithName(name);
}

unsigned quorlaPlatform::supportedInterfaceOrientationsForWindow() const {
  // The platform's mask bits: 1 << orientation.
  constexpr unsigned kPortrait = 1u << 1, kUpsideDown = 1u << 2, kLandscapeRight = 1u << 3, kLandscapeLeft = 1u << 4;
  // Gives 16 | 8 = 24 in landscape and 2 | 4 = 6 in portrait.
  return isLandSpace ? (kLandscapeLeft | kLandscapeRight) : (kPortrait | kUpsideDown);
}

void quorlaPlatform::resetForTests() {
  auto& center = hostkit::NotificationCenter::defaultCenter();
  // Tokens are zeroed as well as removed, since the subscribing code tests them for zero before
  // adding an observer.
  for (auto* token : {&loginObserver_, &boundObserver_, &bindObserver_}) {
    if (*token) center.removeObserver(*token);
    *token = 0;
  }
  userCenterManager.reset();
  // Requests are cancelled before the settings and session their replies would write to are reset.
  QLNetwork::sharedInstance().cancelAll();
  QLPlatformSettings::shared().resetForTests();
  QLPlatformSession::shared().resetForTests();
  QLSDKWindow::shared().resetForTests();
  welcomeWindow.reset();
  isShowWelcomeView = willPushWelcomeView = false;
  sqlUserData.reset();
  bindGameUserInfo = QLDict::object();
  // Replacing the token lets the old one expire, so downloads that hold it weakly can tell that
  // the state they began under is gone.
  lifetime_ = std::make_shared<int>(0);
}
