/*
 * Collects the device's identifiers and facts and turns them into a record, its JSON text and the
 * Base64 of that text, each form built from the one before. The device id is chosen once and then
 * kept in a static for the run, backed by the keychain, so building a record can also write the
 * keychain. The system version decides which identifiers are used. The service host is a second
 * static, read when the network status is asked for.
 */
#include "client_sdk/BasicSDK/CRVDevice.h"

#include <cctype>
#include <cstdlib>

#include "client_sdk/BasicSDK/KeychainHelper.h"
#include "client_sdk/utils/CRVCrypto.h"
#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/net/Reachability.h"

namespace {

// Empty until getDeviceId settles on an id. Being a function-local static, it is made at first use
// and doesn't depend on the order in which files initialise their statics.
std::optional<std::string>& runDeviceId() {
  static std::optional<std::string> id;
  return id;
}

std::string& serviceHost() {
  static std::string host = "sdk.corvetta.example";
  return host;
}

// Compares as a number, since text order would put "10.0" before "6.0". atof stops at the second
// dot: "5.1.1" reads as 5.1 and "10.3.2" as 10.3. Text that isn't a number reads as 0 and counts
// as old.
bool systemAtLeast6() { return std::atof(hostkit::DeviceIdentity::current().systemVersion.c_str()) >= 6.0; }

}  // namespace

std::string CRVDevice::getDeviceId() {
  if (runDeviceId()) return *runDeviceId();
  // Worked out before the keychain is asked, so below version 6 a failed hardware address lookup
  // is logged even when a stored id is then used. A stored id wins over the candidate.
  std::optional<std::string> candidate =
      systemAtLeast6() ? hostkit::Identifiers::current().advertisingIdentifier : getMacAddress();
  if (auto stored = KeychainHelper::getValueForService(kService, kAccount)) {
    runDeviceId() = *stored;
  } else if (candidate && !candidate->empty()) {
    KeychainHelper::setValue(*candidate, kService, kAccount);
    runDeviceId() = *candidate;
  } else {
    // The failure isn't remembered, so the next call tries again.
    return "";
  }
  return *runDeviceId();
}

std::optional<std::string> CRVDevice::getMacAddress() {
  const hostkit::MacReading reading = hostkit::readPrimaryInterfaceMac();
  const char* failure = hostkit::macLookupFailureText(reading.outcome);
  // An empty failure text means the lookup succeeded; only then are the digits read.
  if (*failure) {
    hostkit::systemLog("Error: %s", failure);
    return std::nullopt;
  }
  const std::string& digits = reading.digits;
  std::string mac;
  // Takes the twelve digits in pairs, with a colon before each pair but the first: "a1b2c3d4e5f6"
  // becomes "A1:B2:C3:D4:E5:F6". The casts matter because toupper is undefined for negative char
  // values.
  for (size_t i = 0; i < 12; i += 2) {
    if (!mac.empty()) mac += ':';
    mac += static_cast<char>(std::toupper(static_cast<unsigned char>(digits[i])));
    mac += static_cast<char>(std::toupper(static_cast<unsigned char>(digits[i + 1])));
  }
  return mac;
}

std::optional<std::string> CRVDevice::getReachabilityStatus() {
  auto watcher = hostkit::Reachability::reachabilityWithHostName(serviceHost());
  switch (watcher->currentReachabilityStatus()) {
    case hostkit::NotReachable: return "NO_NET";
    case hostkit::ReachableViaWiFi: return "WIFI";
    case hostkit::ReachableViaWWAN: return "GPRS";
  }
  return std::nullopt;
}

CRVDict CRVDevice::deviceRecord() {
  const bool modern = systemAtLeast6();
  const hostkit::Identifiers& ids = hostkit::Identifiers::current();
  CRVDict record = CRVDict::object();
  if (auto mac = getMacAddress()) record["mac"] = *mac;
  // Unlike "mac", "device_id" and "network", these two keys are always present, with "" when there
  // is no value or the system is older than 6.
  record["idfa"] = modern ? ids.advertisingIdentifier.value_or("") : "";
  record["idfv"] = modern ? ids.vendorIdentifier.value_or("") : "";
  const std::string id = getDeviceId();
  if (!id.empty()) record["device_id"] = id;
  record["model"] = hostkit::Device::shared().facts().model;
  record["os_version"] = hostkit::DeviceIdentity::current().systemVersion;
  record["system_name"] = hostkit::DeviceIdentity::current().systemName;
  if (auto network = getReachabilityStatus()) record["network"] = *network;
  return record;
}

std::string CRVDevice::getDeviceInfo() { return crvJsonText(deviceRecord()); }

std::string CRVDevice::getBase64DeviceInfo() { return crvBase64(getDeviceInfo()); }

bool CRVDevice::isLandspace() {
  const auto orientation = hostkit::Application::shared().statusBarOrientation();
  return orientation == hostkit::InterfaceOrientation::LandscapeLeft ||
         orientation == hostkit::InterfaceOrientation::LandscapeRight;
}

bool CRVDevice::isiPadDevice() { return hostkit::Device::shared().isPad(); }

hostkit::Rect CRVDevice::screenBounds() {
  const auto& facts = hostkit::Device::shared().facts();
  // The facts hold the upright size, so landscape swaps the sides: 320 x 480 becomes 480 x 320.
  if (isLandspace()) return hostkit::Rect{0, 0, facts.screenHeight, facts.screenWidth};
  return hostkit::Rect{0, 0, facts.screenWidth, facts.screenHeight};
}

void CRVDevice::setServiceHost(const std::string& host) { serviceHost() = host; }

void CRVDevice::resetForTests() { runDeviceId().reset(); }
