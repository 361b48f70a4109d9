/*
 * Holds the state of one push client and announces its changes through the default notification
 * centre. What the app hands over is stored for reading back, while tag requests wait in a queue
 * until answerTags runs their callbacks.
 */
#include "hostkit/services/PushClient.h"

#include <utility>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/TestDriver.h"

namespace hostkit {

PushClient& PushClient::shared() {
  static PushClient client;
  return client;
}

void PushClient::setupWithOption(const std::map<std::string, std::string>& launchOptions) {
  launchOptions_ = launchOptions;
  // The launch options are replaced on every call, but the notification goes out only on the
  // first.
  if (setUp_) return;
  setUp_ = true;
  NotificationCenter::defaultCenter().post(kNetworkDidSetup);
}

void PushClient::registerForRemoteNotificationTypes(int types) { types_ = types; }

void PushClient::registerDeviceToken(const std::string& tokenBytes) { token_ = tokenBytes; }

void PushClient::handleRemoteNotification(const std::map<std::string, std::string>& payload) {
  if (testDriverAttached()) received_.push_back(payload);
}

void PushClient::setTags(const std::set<std::string>& tags, const std::optional<std::string>& alias,
                         TagsCallback callback) {
  TagRequest request{tags, alias};
  if (testDriverAttached()) tagRequests_.push_back(request);
  pending_.push_back(Pending{std::move(request), std::move(callback)});
}

void PushClient::logIn(const std::string& registrationId) {
  // Stored before the posts, so an observer of either one can already read the id.
  registrationId_ = registrationId;
  NotificationCenter::defaultCenter().post(kNetworkDidRegister);
  NotificationCenter::defaultCenter().post(kNetworkDidLogin);
}

void PushClient::closeNetwork() { NotificationCenter::defaultCenter().post(kNetworkDidClose); }

void PushClient::receiveMessage() { NotificationCenter::defaultCenter().post(kNetworkDidReceiveMessage); }

bool PushClient::answerTags(int resultCode) {
  if (pending_.empty()) return false;
  // Taken out of the queue before the callback runs, so a callback that calls setTags or
  // answerTags finds the queue without this request.
  Pending pending = std::move(pending_.front());
  pending_.erase(pending_.begin());
  if (pending.callback) pending.callback(resultCode, pending.request.tags, pending.request.alias);
  return true;
}

// Waiting callbacks are dropped without being run, and the next setup posts again.
void PushClient::resetForTests() { *this = PushClient(); }

}  // namespace hostkit
