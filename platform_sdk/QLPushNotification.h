#ifndef PLATFORM_SDK_QLPUSHNOTIFICATION_H
#define PLATFORM_SDK_QLPUSHNOTIFICATION_H

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "platform_sdk/Utils/QLJson.h"

class QLHttpRequest;

// Joins the application to the push client and to the platform's push-event
// server: every login (action 1) and logout or account change (action 0) is
// sent with the pid, once the push client's registration id and the device
// token are both known (events wait in a queue until then); tags in the
// server's answer are set on the push client. Each action's completion runs
// exactly once, on the main thread. Main thread only.
class QLPushNotification {
 public:
  using Completion = std::function<void()>;
  static constexpr const char* kSDKVersion = "1.0.1";

  static QLPushNotification& shareInstance();

  void setWithAppid(const std::optional<std::string>& appId, bool isDebug);
  void setupWithOption(const std::map<std::string, std::string>& launchOptions);
  void registerForRemoteNotification();
  // The token's bytes; none after a failed registration.
  void registerDeviceToken(const std::optional<std::string>& tokenBytes);
  void handleRemoteNotification(const std::map<std::string, std::string>& payload);
  // An empty pid stands for none: nothing is sent, the completion runs.
  void sendAction(unsigned action, const std::string& pid, Completion completion);
  static const char* getQLPushSDKVersion() { return kSDKVersion; }

  const std::string& httpServer() const { return httpServer_; }
  const std::string& appId() const { return appId_; }
  const std::string& registerId() const { return registerId_; }
  const std::string& deviceTokenString() const { return deviceTokenString_; }
  const std::vector<QLDict>& eventsArray() const { return eventsArray_; }
  QLDict createHTTPHeader() const;

  // The tags in a push-event reply: the texts and numbers (as text) under
  // "detail"."taglist" when "ret" reads as true; nothing otherwise.
  static std::optional<std::set<std::string>> tagsFromReply(const QLDict& result);

  // Deployment settings: the release and test push-event bases, each ending in "/".
  static std::string& releaseServer();
  static std::string& testServer();
  // Back to launch state, observing the push client again (tests).
  void resetForTests();

 private:
  QLPushNotification();
  void observePushClient();
  void sendEvent(const QLDict& event, Completion completion);
  void endSendEvent(QLHttpRequest& request, Completion completion);
  void flushEvents();
  void networkDidLogin();

  std::string httpServer_;
  std::string appId_;
  std::string registerId_;
  std::string deviceTokenString_;
  std::vector<QLDict> eventsArray_;
  std::vector<hostkit::NotificationCenter::Token> observers_;
};

#endif
