/*
 * Runs the opening of the user centre as a chain of requests whose replies decide the next step.
 * isPushingUsercenter_ stays set from userCenter until the chain ends in a block, a toast or an
 * empty reply, and blocks a second opening meanwhile. Sent requests are held in requestArray_
 * until their reply arrives or the manager is destroyed.
 */
#include "platform_sdk/Model/UserCenterModel/QLUserCenterManager.h"

#include <algorithm>

#include "hostkit/foundation/SystemLog.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

QLUserCenterManager::~QLUserCenterManager() {
  // The finish callbacks hold a bare this, so requests still under way have to be cancelled before
  // the manager goes.
  for (const auto& request : requestArray_) QLBase::sharedInstance().clearDelegatesAndCancelWithObject(request);
  requestArray_.clear();
}

void QLUserCenterManager::userCenter() {
  if (isPushingUsercenter_) return;
  isPushingUsercenter_ = true;
  reLoginUsed_ = false;
  const bool isLogin = QLPlatformSession::shared().isLogin;
  const QLUser& user = QLUser::sharedPlatform();
  if (isLogin) hostkit::systemLog("已经登录");
  hostkit::systemLog("username = %s", user.username.value_or("(null)").c_str());
  if (isLogin && isFilled(user.username)) {
    getUserInfo();
    return;
  }
  if (loginBlock) loginBlock();
  // Cleared after the block, so a userCenter call made from inside loginBlock is ignored.
  isPushingUsercenter_ = false;
}

void QLUserCenterManager::send(const char* path, const QLDict& body,
                               void (QLUserCenterManager::*finish)(QLHttpRequest&)) {
  // The address and header are built anew for each request, so one sent after a renewal uses the
  // settings as they stand then.
  const QLPlatformSettings& settings = QLPlatformSettings::shared();
  requestArray_.push_back(QLBase::sharedInstance().sendRequestWithURL(
      settings.serverDomain + path, body, settings.createHTTPHeader(),
      [this, finish](QLHttpRequest& request) { (this->*finish)(request); }));
}

void QLUserCenterManager::getUserInfo() {
  send("api/user-info", QLDict::object(), &QLUserCenterManager::getUserInfoFinish);
}

void QLUserCenterManager::forget(const QLHttpRequest& request) {
  requestArray_.erase(std::remove_if(requestArray_.begin(), requestArray_.end(),
                                     [&](const auto& held) { return held.get() == &request; }),
                      requestArray_.end());
}

void QLUserCenterManager::openLogin() {
  isPushingUsercenter_ = false;
  if (loginBlock) loginBlock();
}

void QLUserCenterManager::getUserInfoFinish(QLHttpRequest& request) {
  // The reply is copied out first, because forget drops the manager's hold on the request and the
  // reference may not outlive that.
  QLDict reply = request.result();
  forget(request);
  // An empty reply ends the opening without a message; the user can then try again.
  if (reply.empty()) {
    isPushingUsercenter_ = false;
    return;
  }
  std::optional<std::string> result = QLUtility::safeString(reply, "result");
  if (result == "0") {
    // A success without data still opens the user centre: the stored details are emptied and the
    // block gets an empty object.
    std::optional<QLDict> data = QLUtility::safeObject(reply, "data");
    QLUserInfoManager::sharedUserInfo().updateUserInfo(data);
    if (userCenterBlock) userCenterBlock(data.value_or(QLDict::object()));
    isPushingUsercenter_ = false;
  } else if (result == "97") {
    const QLUser& user = QLUser::sharedPlatform();
    // One renewal per opening: a session the server keeps refusing ends at the login screen.
    if (!isFilled(user.cookieToken) || reLoginUsed_) return openLogin();
    // Set before sending, so with replies 97, login 0, 97 the second 97 finds it true and goes to
    // openLogin.
    reLoginUsed_ = true;
    QLDict body = QLDict::object();
    body["username"] = user.username.value_or("");
    body["login_cookie_token"] = *user.cookieToken;
    send("api/cookie-token-login", body, &QLUserCenterManager::reLoginFinish);
  } else {
    isPushingUsercenter_ = false;
    ql::toastDescription(reply);
  }
}

void QLUserCenterManager::reLoginFinish(QLHttpRequest& request) {
  QLDict reply = request.result();
  forget(request);
  if (reply.empty()) {
    isPushingUsercenter_ = false;
    return;
  }
  if (QLUtility::safeString(reply, "result") == "0") {
    QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(QLUtility::safeObject(reply, "data"),
                                                                    QLUser::sharedPlatform().username);
    // Calls getUserInfo and not userCenter, which would return at once because
    // isPushingUsercenter_ is still set. reLoginUsed_ also stays true this way.
    getUserInfo();
  } else {
    isPushingUsercenter_ = false;
    ql::toastDescription(reply);
  }
}
