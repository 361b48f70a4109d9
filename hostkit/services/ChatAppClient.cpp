/*
 * Stands in for the chat app's side of sharing: it takes app ids, answers share requests and
 * parses the URLs that come back. registerApp must accept an id before sendReq can succeed or
 * handleOpenURL can recognise a scheme. Requests and URLs are recorded only while a test driver is
 * attached.
 */
#include "hostkit/services/ChatAppClient.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "hostkit/foundation/TestDriver.h"

namespace hostkit {

namespace {

bool isChatAppId(const std::string& id) {
  if (id.size() != 18 || id.compare(0, 2, "wx") != 0) return false;
  // The cast matters because the character tests are undefined for negative char values.
  for (std::size_t i = 2; i < id.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(id[i])) || std::isupper(static_cast<unsigned char>(id[i])))
      return false;
  return true;
}

}  // namespace

ChatAppClient& ChatAppClient::shared() {
  static ChatAppClient client;
  return client;
}

bool ChatAppClient::registerApp(const std::string& appId) {
  if (!isChatAppId(appId)) return false;
  appIds_.push_back(appId);
  return true;
}

bool ChatAppClient::sendReq(const ChatShareRequest& request) {
  if (!installed_ || appIds_.empty()) return false;
  // Recorded before the answer is given, so a refused request is listed too.
  if (testDriverAttached()) sent_.push_back(request);
  return accepts_;
}

bool ChatAppClient::handleOpenURL(const std::string& url, const std::function<void(const ChatResponse&)>& delegate) {
  std::string::size_type sep = url.find("://");
  if (sep == std::string::npos) return false;
  const std::string scheme = url.substr(0, sep);
  bool ours = false;
  // Any id registered so far counts, not just the latest; the comparison is case-sensitive.
  for (const auto& id : appIds_) ours = ours || id == scheme;
  if (!ours) return false;
  if (testDriverAttached()) handled_.push_back(url);
  ChatResponse response;
  const std::string rest = url.substr(sep + 3);
  // "send" and "send?errCode=0" match, "sender" does not.
  response.isSendMessage = rest.compare(0, 4, "send") == 0 && (rest.size() == 4 || rest[4] == '?');
  std::string::size_type code = rest.find("errCode=");
  // A missing code gives -1, and one without digits gives 0. Clamping comes before the cast, so
  // 99999999999 becomes INT_MAX instead of an unrelated number.
  response.errorCode = code == std::string::npos
                           ? -1
                           : static_cast<int>(std::clamp<long long>(std::strtoll(rest.c_str() + code + 8, nullptr, 10),
                                                                    INT_MIN, INT_MAX));
  if (delegate) delegate(response);
  return true;
}

void ChatAppClient::resetForTests() {
  appIds_.clear();
  handled_.clear();
  sent_.clear();
  installed_ = false;
  accepts_ = true;
}

}  // namespace hostkit
