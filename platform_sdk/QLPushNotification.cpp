#include "platform_sdk/QLPushNotification.h"

QLPushNotification& QLPushNotification::shared() {
  static QLPushNotification push;
  return push;
}

void QLPushNotification::setWithAppid(const std::string& appId, bool isDebug) {
  appId_ = appId;
  debug_ = isDebug;
}

void QLPushNotification::setupWithOption(const std::map<std::string, std::string>&) { setUp_ = true; }

void QLPushNotification::registerForRemoteNotification() { registered_ = true; }

void QLPushNotification::registerDeviceToken(const std::optional<std::string>& token) {
  token_.clear();
  if (!token) return;
  for (char c : *token)
    if (c != '<' && c != '>' && c != ' ') token_ += c;
}

void QLPushNotification::handleRemoteNotification(const std::map<std::string, std::string>& userInfo) {
  received_.push_back(userInfo);
}

void QLPushNotification::sendAction(int action, const std::string& pid, Completion completion) {
  sent_.push_back(SentAction{action, pid});
  if (completion) completion();
}

void QLPushNotification::resetForTests() { *this = QLPushNotification(); }
