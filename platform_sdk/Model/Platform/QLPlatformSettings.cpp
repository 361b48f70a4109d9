/*
 * Holds the configuration and turns it, with facts about the device, into the header dictionary
 * for requests. The configuration step copies one server set and the flags into the shared object,
 * and the device step fills deviceInfo; the header is then put together from both and from the
 * user's session. Both steps must run before a header is created, as it takes whatever the fields
 * hold at that moment.
 */
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Uuid.h"
#include "platform_sdk/Model/User/QLUser.h"

QLPlatformSettings& QLPlatformSettings::shared() {
  static QLPlatformSettings* settings = new QLPlatformSettings();  // lives until the process ends
  return *settings;
}

// The set is handed out by reference and can be changed, but configure copies its strings, so a
// change takes effect at the next configure.
QLPlatformSettings::ServerSet& QLPlatformSettings::releaseServers() {
  static ServerSet set{QL_RELEASE_SERVER, QL_RELEASE_HTTPS_SERVER, QL_RELEASE_SERVICE_SERVER};
  return set;
}

QLPlatformSettings::ServerSet& QLPlatformSettings::testServers() {
  static ServerSet set{QL_TEST_SERVER, QL_TEST_HTTPS_SERVER, QL_TEST_SERVICE_SERVER};
  return set;
}

void QLPlatformSettings::configure(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype,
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
}

namespace {

// Reads the leading number only: "5.1.1" gives 5.1, and a text without a number gives 0, which
// selects the MAC branch below.
float systemVersion() { return std::strtof(hostkit::DeviceIdentity::current().systemVersion.c_str(), nullptr); }

// An identifier, with the all-zero one (tracking switched off) replaced by a fresh id.
std::string usableIdentifier(const std::optional<std::string>& identifier) {
  std::string id = identifier.value_or(hostkit::Identifiers::kZeroUuid);
  return id == hostkit::Identifiers::kZeroUuid ? hostkit::newUuidString() : id;
}

}  // namespace

std::string QLPlatformSettings::buildDeviceRecord() {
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
  // A replacement goes into device_id and the return value, while idfa keeps what the system
  // reported. The fresh id is made anew on each rebuild, so device_id can then differ from one
  // call to the next.
  candidate = usableIdentifier(candidate);
  deviceInfo["device_id"] = candidate;
  deviceInfo["model"] = hostkit::Device::shared().facts().model;
  char os[64];
  // "%f" writes six decimals, so version 7 becomes "ios7.000000" and 5.1 becomes "ios5.100000".
  // The largest float has 39 digits before the point, so the text fits in 64 bytes.
  std::snprintf(os, sizeof os, "ios%f", static_cast<double>(version));
  deviceInfo["os"] = os;
  return candidate;
}

std::string QLPlatformSettings::getMacAddress() {
  const hostkit::MacReading reading = hostkit::readPrimaryInterfaceMac();
  const char* failure = hostkit::macLookupFailureText(reading.outcome);
  // An empty failure text means the lookup succeeded; only then are the digits read.
  if (*failure) {
    hostkit::systemLog("Error: %s", failure);
    return failure;
  }
  const std::string& mac = reading.digits;
  std::string text;
  // Takes the twelve digits two at a time, with a colon before every pair but the first:
  // "a1b2c3d4e5f6" becomes "A1:B2:C3:D4:E5:F6". The cast to unsigned char is needed because
  // toupper is undefined for negative values.
  for (size_t i = 0; i < 12; i += 2) {
    if (i) text += ":";
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(mac[i])));
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(mac[i + 1])));
  }
  hostkit::systemLog("Mac Address: %s", text.c_str());
  return text;
}

QLDict QLPlatformSettings::createHTTPHeader() const {
  QLDict header = QLDict::object();
  // The device record travels as JSON text inside one header field, not as a nested object.
  header["device"] = deviceInfo.dump();
  header["appid"] = appId;
  header["sdk_version"] = getQLPlatformSDKVersion();
  header["language"] = getPreferredLanguage();
  const QLUser::Field& session = QLUser::sharedPlatform().sessionId;
  if (isFilled(session)) header["Cookie"] = "quorla_go=" + *session;
  return header;
}

std::string QLPlatformSettings::getQLPlatformSDKVersion() const { return isAccountBind ? "D1.0.5" : "1.1.1.0"; }

std::string QLPlatformSettings::getPreferredLanguage() {
  std::vector<std::string> languages = hostkit::preferredLanguages();
  // Only the first preference decides: a list of "fr" then "en" gives "s-cn", the same as an empty
  // list.
  if (languages.empty()) return "s-cn";
  if (languages[0] == "en") return "en";
  if (languages[0] == "zh-Hant") return "t-cn";
  return "s-cn";
}

// The two server sets are left alone, so a test that changes them has to restore them itself.
void QLPlatformSettings::resetForTests() {
  appId.clear();
  serverDomain.clear();
  httpsServerDomain.clear();
  serviceCenterServer.clear();
  logintype = 0;
  isLandSpace = isShowQL = ipadRotate = isShowService = isAccountBind = isDebug = false;
  isTrueRegister = isGettingLogo = false;
  currentLogoUrl.reset();
  deviceInfo = QLDict::object();
}
