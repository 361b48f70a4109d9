#ifndef HOSTKIT_SERVICES_CHATAPPCLIENT_H
#define HOSTKIT_SERVICES_CHATAPPCLIENT_H

#include <string>
#include <vector>

namespace hostkit {

// The local chat-app sharing client: records the registered app id and the
// URLs the chat app handed back.
class ChatAppClient {
 public:
  static ChatAppClient& shared();

  void registerApp(const std::string& appId) { appId_ = appId; }
  const std::string& registeredAppId() const { return appId_; }
  void handleOpenURL(const std::string& url) { handled_.push_back(url); }
  const std::vector<std::string>& handledURLs() const { return handled_; }
  void resetForTests();

 private:
  ChatAppClient() = default;
  std::string appId_;
  std::vector<std::string> handled_;
};

}  // namespace hostkit

#endif
