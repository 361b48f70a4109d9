#ifndef CLIENT_SDK_BASICSDK_CRVDEVICE_H
#define CLIENT_SDK_BASICSDK_CRVDEVICE_H

#include <optional>
#include <string>

#include "client_sdk/utils/CRVJson.h"
#include "hostkit/foundation/Geometry.h"

// The device's identifiers and facts as the framework sends them.
class CRVDevice {
 public:
  static constexpr const char* kService = "CRV_SERVICE";
  static constexpr const char* kAccount = "CRV_DEVICE_ID";

  // The keychain device id: the advertising id (the hardware address before
  // system version 6) stored at the first call; "" when there is neither.
  // The first id of a run stays the id for the run even when the keychain
  // could not store it.
  static std::string getDeviceId();
  // The record: "mac", "idfa", "idfv", "device_id", "model", "os_version",
  // "system_name", "network"; entries that cannot be had are left out.
  static CRVDict deviceRecord();
  static std::string getDeviceInfo();
  static std::string getBase64DeviceInfo();
  // "AA:BB:CC:DD:EE:FF", or none without the primary interface.
  static std::optional<std::string> getMacAddress();
  // "NO_NET", "WIFI", "GPRS", or none for a status the watcher does not know.
  static std::optional<std::string> getReachabilityStatus();
  static bool isLandspace();
  static bool isiPadDevice();
  // The screen in points as the status bar's orientation turns it.
  static hostkit::Rect screenBounds();

  // The SDK service's host whose reachability is reported.
  static void setServiceHost(const std::string& host);
  // Forgets the id of this run (tests: a restart).
  static void resetForTests();
};

#endif
