#ifndef PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERCENTERMANAGER_H
#define PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERCENTERMANAGER_H

#include <functional>
#include <memory>
#include <vector>

#include "platform_sdk/Model/NetWork/QLHttpRequest.h"

// Opens the user centre with fresh user details when a user is signed in,
// else the login screen. An expired session ("97") is renewed by one silent
// cookie-token login per opening; a second "97" opens the login screen.
class QLUserCenterManager {
 public:
  QLUserCenterManager() = default;
  ~QLUserCenterManager();
  QLUserCenterManager(const QLUserCenterManager&) = delete;
  QLUserCenterManager& operator=(const QLUserCenterManager&) = delete;

  std::function<void()> loginBlock;
  std::function<void(const QLDict& details)> userCenterBlock;

  void userCenter();
  void getUserInfo();
  bool isPushingUsercenter() const { return isPushingUsercenter_; }
  const std::vector<std::shared_ptr<QLHttpRequest>>& requestArray() const { return requestArray_; }

 private:
  void getUserInfoFinish(QLHttpRequest& request);
  void reLoginFinish(QLHttpRequest& request);
  void send(const char* path, const QLDict& body, void (QLUserCenterManager::*finish)(QLHttpRequest&));
  void forget(const QLHttpRequest& request);
  void openLogin();

  std::vector<std::shared_ptr<QLHttpRequest>> requestArray_;
  bool isPushingUsercenter_ = false;
  bool reLoginUsed_ = false;
};

#endif
