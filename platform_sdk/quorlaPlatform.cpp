#include "platform_sdk/quorlaPlatform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Uuid.h"
#include "platform_sdk/Controller/QLScreens.h"
#include "platform_sdk/Model/NetWork/QLNetwork.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterManager.h"
#include "platform_sdk/Utils/QLRegex.h"
#include "platform_sdk/Utils/QLUtility.h"

quorlaPlatform* quorlaPlatform::sharedPlatform() {
  static std::once_flag once;
  static quorlaPlatform* platform = nullptr;
  std::call_once(once, [] { platform = new quorlaPlatform(); });  // lives until the process ends
  return platform;
}

quorlaPlatform::quorlaPlatform() = default;
quorlaPlatform::~quorlaPlatform() = default;

quorlaPlatform::ServerSet& quorlaPlatform::releaseServers() {
  static ServerSet set{QL_RELEASE_SERVER, QL_RELEASE_HTTPS_SERVER, QL_RELEASE_SERVICE_SERVER};
  return set;
}

quorlaPlatform::ServerSet& quorlaPlatform::testServers() {
  static ServerSet set{QL_TEST_SERVER, QL_TEST_HTTPS_SERVER, QL_TEST_SERVICE_SERVER};
  return set;
}

void quorlaPlatform::initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype,
                                     bool isDebug, bool isiPadRotate, bool isShowService, bool isAccountBind) {
  const ServerSet& servers = isDebug ? testServers() : releaseServers();
  serverDomain = servers.serverDomain;
  httpsServerDomain = servers.httpsServerDomain;
  serviceCenterServer = servers.serviceCenterServer;
  this->isDebug = isDebug;
  this->appId = appId;
  this->isLandSpace = isLandSpace;
  this->isShowQL = isShowQL;
  this->logintype = logintype;
  ipadRotate = isiPadRotate;
  this->isShowService = isShowService;
  this->isAccountBind = isAccountBind;
  onlyOnePlay = true;
  getDevice();
  // Observed once, however often the facade is configured.
  if (!loginObserver_) {
    loginObserver_ = hostkit::NotificationCenter::defaultCenter().addObserver(
        "QLLogin_success", std::function<void()>([this] { loginSuccess(); }));
  }
}

void quorlaPlatform::initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype,
                                     bool isDebug) {
  initQLWithAppId(appId, isLandSpace, isShowQL, logintype, isDebug, false, false, false);
}

namespace {

float systemVersion() { return std::strtof(hostkit::DeviceIdentity::current().systemVersion.c_str(), nullptr); }

// An identifier, with the all-zero one (tracking switched off) replaced by a fresh id.
std::string usableIdentifier(const std::optional<std::string>& identifier) {
  std::string id = identifier.value_or(hostkit::Identifiers::kZeroUuid);
  return id == hostkit::Identifiers::kZeroUuid ? hostkit::newUuidString() : id;
}

}  // namespace

void quorlaPlatform::getDevice() {
  deviceInfo = QLDict::object();
  float version = systemVersion();
  std::string candidate;
  const hostkit::Identifiers& ids = hostkit::Identifiers::current();
  if (version < 6) {
    candidate = getMacAddress();
    deviceInfo["mac"] = candidate;
  } else {
    deviceInfo["idfa"] = ids.advertisingIdentifier.value_or("");
    deviceInfo["idfv"] = ids.vendorIdentifier.value_or("");
    candidate = ids.advertisingIdentifier.value_or("");
  }
  candidate = usableIdentifier(candidate);
  deviceInfo["device_id"] = candidate;
  deviceInfo["model"] = hostkit::Device::shared().facts().model;
  char os[64];
  std::snprintf(os, sizeof os, "ios%f", static_cast<double>(version));
  deviceInfo["os"] = os;
  updateDeviceId(candidate);
}

std::string quorlaPlatform::getMacAddress() {
  const hostkit::MacReading reading = hostkit::readPrimaryInterfaceMac();
  const char* failure = hostkit::macLookupFailureText(reading.outcome);
  if (*failure) {
    hostkit::systemLog("Error: %s", failure);
    return failure;
  }
  const std::string& mac = reading.digits;
  std::string text;
  for (size_t i = 0; i < 12; i += 2) {
    if (i) text += ":";
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(mac[i])));
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(mac[i + 1])));
  }
  hostkit::systemLog("Mac Address: %s", text.c_str());
  return text;
}

QLDict quorlaPlatform::createHTTPHeader() {
  quorlaPlatform* platform = sharedPlatform();
  QLDict header = QLDict::object();
  header["device"] = platform->deviceInfo.dump();
  header["appid"] = platform->appId;
  header["sdk_version"] = getQLPlatformSDKVersion();
  header["language"] = getPreferredLanguage();
  const QLUser::Field& session = QLUser::sharedPlatform().sessionId;
  if (isFilled(session)) header["Cookie"] = "quorla_go=" + *session;
  return header;
}

std::string quorlaPlatform::getQLPlatformSDKVersion() { return sharedPlatform()->isAccountBind ? "D1.0.5" : "1.1.1.0"; }

std::string quorlaPlatform::getPreferredLanguage() {
  std::vector<std::string> languages = hostkit::preferredLanguages();
  if (languages.empty()) return "s-cn";
  if (languages[0] == "en") return "en";
  if (languages[0] == "zh-Hant") return "t-cn";
  return "s-cn";
}

bool quorlaPlatform::isValidateEmail(const std::optional<std::string>& text) {
  return text && wholeMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", *text);
}

bool quorlaPlatform::isValidatePhone(const std::optional<std::string>& text) {
  static const char* const kPatterns[] = {
      "^1([0-9][0-9]|5[0-35-9]|8[025-9])\\d{8}$",
      "^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$",
      "^1(3[0-2]|5[256]|8[56])\\d{8}$",
      "^1((33|53|8[09]|7[09])[0-9]|349)\\d{7}$",
  };
  if (!text) return false;
  for (const char* pattern : kPatterns)
    if (wholeMatch(pattern, *text)) return true;
  return false;
}

bool quorlaPlatform::isValidatePassword(const std::optional<std::string>& text) {
  return text && wholeMatch("\\w{6,18}", *text);
}

hostkit::UserInfo quorlaPlatform::getQLUserInfo() {
  const QLUser& user = QLUser::sharedPlatform();
  hostkit::UserInfo info;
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
  return isLandSpace ? (kLandscapeLeft | kLandscapeRight) : (kPortrait | kUpsideDown);
}

void quorlaPlatform::resetForTests() {
  auto& center = hostkit::NotificationCenter::defaultCenter();
  for (auto* token : {&loginObserver_, &boundObserver_, &bindObserver_}) {
    if (*token) center.removeObserver(*token);
    *token = 0;
  }
  userCenterManager.reset();
  QLNetwork::sharedInstance().cancelAll();
  loginWindow.reset();
  welcomeWindow.reset();
  appId.clear();
  serverDomain.clear();
  httpsServerDomain.clear();
  serviceCenterServer.clear();
  logintype = 0;
  isLandSpace = isShowQL = ipadRotate = isShowService = isAccountBind = isDebug = false;
  onlyOnePlay = isLogin = isTrueRegister = isGettingLogo = false;
  currentIsShow = isShowWelcomeView = willPushWelcomeView = false;
  currentLogoUrl.reset();
  userList = QLDict::array();
  deviceInfo = QLDict::object();
  sqlUserData.reset();
  bindGameUserInfo = QLDict::object();
  lifetime_ = std::make_shared<int>(0);
}
