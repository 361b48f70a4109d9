#ifndef PLATFORM_SDK_QUORLAPLATFORM_H
#define PLATFORM_SDK_QUORLAPLATFORM_H

#include <string>
#include <vector>

// STAND-IN until the platform core lands: the facade the SDK bridge's
// account component drives. It keeps the configuration and records each
// call; the platform's screens do not exist yet, so login and the user
// centre only record. logout posts "QLLogout_success" as the real one does.
class quorlaPlatform {
 public:
  struct Configuration {
    std::string appId;
    bool landscape = false;
    bool showBrand = false;
    int loginType = 0;
    bool debug = false;
    bool iPadRotate = false;
    bool showService = false;
    bool accountBind = false;
  };

  static quorlaPlatform* sharedPlatform();

  void initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, int logintype, bool isDebug,
                       bool isiPadRotate, bool isShowService, bool isAccountBind);
  void accountBindQLPlatform();
  void logout();
  void pushToUserCenter();

  // Test driver.
  const Configuration& configuration() const { return configuration_; }
  // Call names in order ("init", "accountBind", "logout", "userCenter").
  const std::vector<std::string>& calls() const { return calls_; }
  void resetForTests();

 private:
  quorlaPlatform() = default;
  Configuration configuration_;
  std::vector<std::string> calls_;
};

#endif
