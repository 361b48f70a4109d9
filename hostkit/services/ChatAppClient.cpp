#include "hostkit/services/ChatAppClient.h"

namespace hostkit {

ChatAppClient& ChatAppClient::shared() {
  static ChatAppClient client;
  return client;
}

void ChatAppClient::reset() {
  appId_.clear();
  handled_.clear();
}

}  // namespace hostkit
