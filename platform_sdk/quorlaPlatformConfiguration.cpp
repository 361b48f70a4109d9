// The configuration-time requests: device-id reconciliation, then the game
// configuration and its logo.
#include <cstdlib>

#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/foundation/Uuid.h"
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"

namespace {

// Holds the address of the last logo written to disk, not merely the last one announced by the
// server.
constexpr const char* kLogoUrlKey = "quorlaCurrentLogoUrl";

}  // namespace

// Three cases: with no stored id, an old one is derived from the device; with a stored id equal to
// the candidate, the update request is skipped; otherwise the stored id is sent as the old one.
// Each path leads on to getInitData, directly or through endUpdateDevice.
void quorlaPlatform::updateDeviceId(const std::string& candidate) {
  const QLUser& user = QLUser::sharedPlatform();
  QLDict body = QLDict::object();
  if (!user.deviceId) {
    std::string old;
    // Compared as a number, since as text "12.4" would sort before "6". "5.1.1" parses as 5.1 and
    // takes the MAC address.
    if (std::strtof(hostkit::DeviceIdentity::current().systemVersion.c_str(), nullptr) < 6) {
      old = getMacAddress();
    } else {
      old = hostkit::Identifiers::current().vendorIdentifier.value_or(hostkit::Identifiers::kZeroUuid);
      // An absent identifier and an all-zero one are treated alike: a fresh UUID stands in for
      // them.
      if (old == hostkit::Identifiers::kZeroUuid) old = hostkit::newUuidString();
    }
    body["old_device"] = old;
  } else if (*user.deviceId == candidate) {
    return getInitData();
  } else {
    body["old_device"] = *user.deviceId;
  }
  body["new_device"] = candidate;
  send(serverDomain, "api/update-device", body, &quorlaPlatform::endUpdateDevice);
}

void quorlaPlatform::endUpdateDevice(QLHttpRequest& request) {
  std::optional<std::string> result = QLUtility::safeString(request.result(), "result");
  // Both codes store the new id. After any other reply the old id stays, so the next configuration
  // tries the update again.
  if (result == "0" || result == "98") {
    QLUser& user = QLUser::sharedPlatform();
    std::string id = QLUtility::safeString(deviceInfo, "device_id").value_or("");
    user.deviceId = id;
    user.setUserLoginDicObject(id, QLUser::kDeviceId);
    user.saveDicInKeychain();
  }
  getInitData();
}

void quorlaPlatform::getInitData() {
  QLDict body = QLDict::object();
  body["appid"] = appId;
  send(serverDomain, "api/game-config", body, &quorlaPlatform::getInitDataFinish);
}

void quorlaPlatform::getInitDataFinish(QLHttpRequest& request) {
  const QLDict& reply = request.result();
  std::optional<std::string> status = QLUtility::safeString(reply, "check_status");
  // Set before the result check, so a failed reply updates it too: "2" gives true, while another
  // number or a missing field gives false.
  isTrueRegister = status && std::strtol(status->c_str(), nullptr, 10) == 2;
  if (QLUtility::safeString(reply, "result") != "0") return;
  std::optional<QLDict> data = QLUtility::safeObject(reply, "data");
  currentLogoUrl = data ? QLUtility::safeString(*data, "logo_url") : std::nullopt;
  // An address equal to the recorded one means its image has already been written, so nothing is
  // downloaded.
  if (!currentLogoUrl || hostkit::UserDefaults::standard().stringForKey(kLogoUrlKey) == currentLogoUrl) return;
  if (!ql::isWebAddress(*currentLogoUrl)) return;
  isGettingLogo = true;
  QLBase::sharedInstance().downtWithURL(
      *currentLogoUrl, lifetime_, [this](const std::string& bytes) { downloadFinish(bytes); },
      [this] { downloadFail(); });
}

void quorlaPlatform::downloadFinish(const std::string& bytes) {
  std::string path = QLFileManage::getApplicationDataFilePath("quorlaLogo" + appId + ".png");
  // The address is recorded only once the file is written; after a failed write the next
  // configuration fetches the logo again.
  if (hostkit::writeFileAtomically(path, bytes.data(), bytes.size(), 0644) && currentLogoUrl) {
    hostkit::UserDefaults::standard().setString(kLogoUrlKey, *currentLogoUrl);
  }
  // Cleared before posting, so observers of the notification no longer see a download in progress.
  // The post follows a failed write too.
  isGettingLogo = false;
  hostkit::NotificationCenter::defaultCenter().post("QLGet_logo", "quorlaPlatform");
}

void quorlaPlatform::downloadFail() { isGettingLogo = false; }
