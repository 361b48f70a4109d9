#ifndef PLATFORM_SDK_MODEL_PLATFORM_QLPLATFORMSETTINGS_H
#define PLATFORM_SDK_MODEL_PLATFORM_QLPLATFORMSETTINGS_H

#include <optional>
#include <string>

#include "platform_sdk/Utils/QLJson.h"

// What the game configured and what every request and screen reads: the
// server bases, the display flags, the game configuration fetched after it,
// the device record and the request header built from them. Filled by the
// facade's configuration; main thread only.
class QLPlatformSettings {
 public:
  // The three server bases of one set, each ending in "/".
  struct ServerSet {
    std::string serverDomain;
    std::string httpsServerDomain;
    std::string serviceCenterServer;
  };
  static constexpr double kStatusBarWindowLevel = 1000;

  static QLPlatformSettings& shared();
  // Deployment settings: the release and the test server sets.
  static ServerSet& releaseServers();
  static ServerSet& testServers();

  // Chooses the server set by `isDebug`, then stores the flags.
  void configure(const std::string& appId, bool isLandSpace, bool isShowQL, unsigned logintype, bool isDebug,
                 bool isiPadRotate, bool isShowService, bool isAccountBind);
  // Rebuilds deviceInfo and answers the device id it holds.
  std::string buildDeviceRecord();

  QLDict createHTTPHeader() const;
  std::string getQLPlatformSDKVersion() const;
  static std::string getPreferredLanguage();
  // The MAC text of the primary interface, or the failure text.
  static std::string getMacAddress();

  // Configuration.
  std::string appId;
  std::string serverDomain;
  std::string httpsServerDomain;
  std::string serviceCenterServer;
  unsigned logintype = 0;
  bool isLandSpace = false;
  bool isShowQL = false;
  bool ipadRotate = false;
  bool isShowService = false;
  bool isAccountBind = false;
  bool isDebug = false;
  // The game configuration fetched after it.
  bool isTrueRegister = false;
  std::optional<std::string> currentLogoUrl;
  bool isGettingLogo = false;
  QLDict deviceInfo = QLDict::object();

  // Back to launch state (tests).
  void resetForTests();

 private:
  QLPlatformSettings() = default;
};

#endif
