#include "hostkit/services/ChatAppClient.h"

namespace hostkit {

ChatAppClient& ChatAppClient::shared() {
  static ChatAppClient client;
  return client;
}

void ChatAppClient::resetForTests() {
  appId_.clear();
  handled_.clear();
}

}  // namespace hostkit
