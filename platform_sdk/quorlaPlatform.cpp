#include "platform_sdk/quorlaPlatform.h"

#include "hostkit/foundation/NotificationCenter.h"

quorlaPlatform* quorlaPlatform::sharedPlatform() {
  static quorlaPlatform platform;
  return &platform;
}

void quorlaPlatform::initQLWithAppId(const std::string& appId, bool isLandSpace, bool isShowQL, int logintype,
                                     bool isDebug, bool isiPadRotate, bool isShowService, bool isAccountBind) {
  configuration_ = Configuration{appId,   isLandSpace,  isShowQL,      logintype,
                                 isDebug, isiPadRotate, isShowService, isAccountBind};
  calls_.push_back("init");
}

void quorlaPlatform::accountBindQLPlatform() { calls_.push_back("accountBind"); }

void quorlaPlatform::logout() {
  calls_.push_back("logout");
  hostkit::NotificationCenter::defaultCenter().post("QLLogout_success");
}

void quorlaPlatform::pushToUserCenter() { calls_.push_back("userCenter"); }

void quorlaPlatform::resetForTests() {
  configuration_ = Configuration{};
  calls_.clear();
}
