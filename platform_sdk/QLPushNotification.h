#ifndef PLATFORM_SDK_QLPUSHNOTIFICATION_H
#define PLATFORM_SDK_QLPUSHNOTIFICATION_H

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// STAND-IN until the push events land: the platform's push client records
// every call. Nothing is sent, so an action's completion runs at once,
// exactly once, as it does while push is not registered.
class QLPushNotification {
 public:
  using Completion = std::function<void()>;
  struct SentAction {
    int action;  // 1 login, 0 logout or account change
    std::string pid;
  };

  static QLPushNotification& shared();

  void setWithAppid(const std::string& appId, bool isDebug);
  void setupWithOption(const std::map<std::string, std::string>& launchOptions);
  void registerForRemoteNotification();
  // The token's description ("<0a1b 2c3d>"), or none after a failure.
  void registerDeviceToken(const std::optional<std::string>& token);
  void handleRemoteNotification(const std::map<std::string, std::string>& userInfo);
  void sendAction(int action, const std::string& pid, Completion completion);

  // Test driver.
  const std::string& appId() const { return appId_; }
  bool isDebug() const { return debug_; }
  bool isSetUp() const { return setUp_; }
  bool isRegistered() const { return registered_; }
  // The last token as hexadecimal text ("" for none).
  const std::string& deviceToken() const { return token_; }
  const std::vector<std::map<std::string, std::string>>& received() const { return received_; }
  const std::vector<SentAction>& sentActions() const { return sent_; }
  void resetForTests();

 private:
  QLPushNotification() = default;
  std::string appId_;
  bool debug_ = false;
  bool setUp_ = false;
  bool registered_ = false;
  std::string token_;
  std::vector<std::map<std::string, std::string>> received_;
  std::vector<SentAction> sent_;
};

#endif
