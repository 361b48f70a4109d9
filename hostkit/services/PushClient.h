#ifndef HOSTKIT_SERVICES_PUSHCLIENT_H
#define HOSTKIT_SERVICES_PUSHCLIENT_H

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hostkit {

// The local push-notification client. It keeps a registration id on its own
// server, known only once it has logged in there, and tells its state by
// notifications on the default centre. Setting tags is answered later
// through a callback, as the push server does. Main thread only.
class PushClient {
 public:
  using TagsCallback =
      std::function<void(int resultCode, const std::set<std::string>& tags, const std::optional<std::string>& alias)>;

  // The five notifications the client posts (no object, no user info).
  static constexpr const char* kNetworkDidSetup = "PushClientNetworkDidSetup";
  static constexpr const char* kNetworkDidClose = "PushClientNetworkDidClose";
  static constexpr const char* kNetworkDidRegister = "PushClientNetworkDidRegister";
  static constexpr const char* kNetworkDidLogin = "PushClientNetworkDidLogin";
  static constexpr const char* kNetworkDidReceiveMessage = "PushClientNetworkDidReceiveMessage";

  static PushClient& shared();

  void setupWithOption(const std::map<std::string, std::string>& launchOptions);
  // A mask of badge 1, sound 2, alert 4.
  void registerForRemoteNotificationTypes(int types);
  void registerDeviceToken(const std::string& tokenBytes);
  void handleRemoteNotification(const std::map<std::string, std::string>& payload);
  // "" until the client has logged in to its server.
  const std::string& registrationID() const { return registrationId_; }
  void setTags(const std::set<std::string>& tags, const std::optional<std::string>& alias, TagsCallback callback);

  // Test driver: what was handed over, the client's server logging it in
  // (registered, then logged in), a custom message, and the pending tag
  // requests answered oldest first. Payloads and tag requests are kept only
  // under a test driver.
  bool isSetUp() const { return setUp_; }
  const std::map<std::string, std::string>& launchOptions() const { return launchOptions_; }
  int notificationTypes() const { return types_; }
  const std::string& deviceToken() const { return token_; }
  const std::vector<std::map<std::string, std::string>>& received() const { return received_; }
  void logIn(const std::string& registrationId);
  void closeNetwork();
  void receiveMessage();
  struct TagRequest {
    std::set<std::string> tags;
    std::optional<std::string> alias;
  };
  // Every tag request so far, answered or not.
  const std::vector<TagRequest>& tagRequests() const { return tagRequests_; }
  std::size_t pendingTagAnswers() const { return pending_.size(); }
  // Answers the oldest pending request; false when none waits.
  bool answerTags(int resultCode);
  void resetForTests();

 private:
  PushClient() = default;
  struct Pending {
    TagRequest request;
    TagsCallback callback;
  };
  bool setUp_ = false;
  std::map<std::string, std::string> launchOptions_;
  int types_ = 0;
  std::string token_;
  std::string registrationId_;
  std::vector<std::map<std::string, std::string>> received_;
  std::vector<TagRequest> tagRequests_;
  std::vector<Pending> pending_;
};

}  // namespace hostkit

#endif
