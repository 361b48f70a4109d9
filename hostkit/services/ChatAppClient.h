#ifndef HOSTKIT_SERVICES_CHATAPPCLIENT_H
#define HOSTKIT_SERVICES_CHATAPPCLIENT_H

#include <functional>
#include <string>
#include <vector>

namespace hostkit {

// A share request as the chat app would receive it.
struct ChatShareRequest {
  std::string title;
  std::string description;
  std::string thumbnail;   // image resource name
  bool isPicture = false;  // picture share (imageData) or link share (url, fileDataSize)
  std::string imageData;
  std::string url;
  std::size_t fileDataSize = 0;
  int scene = 0;  // 0 chat, 1 timeline
  bool textOnly = false;
};

// What the chat app answers when it hands control back.
struct ChatResponse {
  bool isSendMessage = false;  // the answer to a sent share, not a request of its own
  int errorCode = 0;
};

// The local chat-app sharing client. No chat app exists on this platform, so
// it reads as not installed until a test driver installs one. The chat app
// hands control back with a URL of our own form: "<app id>://send?errCode=<n>"
// answers a share (any other path is a request from the chat app). Main
// thread only.
class ChatAppClient {
 public:
  static ChatAppClient& shared();

  // Accepts ids of the form "wx" and 16 lower-case hex digits.
  bool registerApp(const std::string& appId);
  // The last id accepted ("" before any).
  std::string registeredAppId() const { return appIds_.empty() ? "" : appIds_.back(); }
  const std::vector<std::string>& registeredAppIds() const { return appIds_; }

  bool isAppInstalled() const { return installed_; }
  // Hands the request to the chat app; false when it refuses it.
  bool sendReq(const ChatShareRequest& request);

  // Handles a URL the chat app handed back; false when it is none of ours.
  bool handleOpenURL(const std::string& url, const std::function<void(const ChatResponse&)>& delegate);

  // Test driver: whether the chat app is installed and accepts requests;
  // the requests sent and the URLs handled while it was attached.
  const std::vector<std::string>& handledURLs() const { return handled_; }
  void setAppInstalled(bool installed) { installed_ = installed; }
  void setAcceptsRequests(bool accepts) { accepts_ = accepts; }
  const std::vector<ChatShareRequest>& sentRequests() const { return sent_; }
  void resetForTests();

 private:
  ChatAppClient() = default;
  std::vector<std::string> appIds_;
  std::vector<std::string> handled_;
  std::vector<ChatShareRequest> sent_;
  bool installed_ = false;
  bool accepts_ = true;
};

}  // namespace hostkit

#endif
