/*
 * Reports user actions to a push-event server and passes the tags in its replies on to the push
 * client. Sending needs two values that arrive separately: networkDidLogin stores the registration
 * id and registerDeviceToken the device token. Each of them calls flushEvents, so whichever comes
 * last releases the queue, whatever the order. A reply goes through endSendEvent and tagsFromReply
 * to setTags, and the action's completion runs after that.
 */
#include "platform_sdk/QLPushNotification.h"

#include <utility>

#include "hostkit/app/Notifications.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/services/PushClient.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLBoolText.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

constexpr int kRemoteNotificationKinds = 7;  // badge, sound and alert

std::string lowerHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  // The byte must be unsigned: a negative char would index outside kDigits. For example 0xA7 gives
  // 10 and 7, so "a7".
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace

// Returns a reference so the base can be changed. httpServer_ holds a copy, so a change takes
// effect only with the next setWithAppid or resetForTests.
std::string& QLPushNotification::releaseServer() {
  static std::string base = QL_RELEASE_PUSH_SERVER;
  return base;
}

std::string& QLPushNotification::testServer() {
  static std::string base = QL_TEST_PUSH_SERVER;
  return base;
}

QLPushNotification& QLPushNotification::shareInstance() {
  static QLPushNotification push;
  return push;
}

QLPushNotification::QLPushNotification() : httpServer_(releaseServer()) {
  // The id logged below is not stored. registerId_ is filled by networkDidLogin, so these
  // observers must be in place before the push client announces its login.
  observePushClient();
  hostkit::systemLogLine("quorla push log:\n已登录 设备的registrionID =＝ " +
                         hostkit::PushClient::shared().registrationID());
}

void QLPushNotification::observePushClient() {
  hostkit::NotificationCenter& center = hostkit::NotificationCenter::defaultCenter();
  observers_.push_back(center.addObserver(hostkit::PushClient::kNetworkDidSetup,
                                          std::function<void()>([] { hostkit::systemLogLine("已连接"); })));
  observers_.push_back(center.addObserver(hostkit::PushClient::kNetworkDidClose,
                                          std::function<void()>([] { hostkit::systemLogLine("未连接。。。"); })));
  observers_.push_back(center.addObserver(hostkit::PushClient::kNetworkDidRegister,
                                          std::function<void()>([] { hostkit::systemLogLine("已注册"); })));
  observers_.push_back(
      center.addObserver(hostkit::PushClient::kNetworkDidLogin, std::function<void()>([this] { networkDidLogin(); })));
  observers_.push_back(
      center.addObserver(hostkit::PushClient::kNetworkDidReceiveMessage, std::function<void()>([] {})));
}

void QLPushNotification::setWithAppid(const std::optional<std::string>& appId, bool isDebug) {
  appId_ = appId.value_or("");
  // Read at sending time, so events still in the queue go to the server chosen here.
  httpServer_ = isDebug ? testServer() : releaseServer();
}

void QLPushNotification::setupWithOption(const std::map<std::string, std::string>& launchOptions) {
  hostkit::PushClient::shared().setupWithOption(launchOptions);
}

void QLPushNotification::registerForRemoteNotification() {
  hostkit::PushClient::shared().registerForRemoteNotificationTypes(kRemoteNotificationKinds);
}

void QLPushNotification::registerDeviceToken(const std::optional<std::string>& tokenBytes) {
  // Without a token the earlier text is kept, while the push client below is still told with an
  // empty string. The text must be set before flushEvents, which does nothing while it is empty.
  if (tokenBytes) deviceTokenString_ = lowerHex(*tokenBytes);
  flushEvents();
  hostkit::PushClient::shared().registerDeviceToken(tokenBytes.value_or(""));
  hostkit::systemLogLine("quorla push log:\n设备的registrionID =＝ " + registerId_);
}

void QLPushNotification::handleRemoteNotification(const std::map<std::string, std::string>& payload) {
  hostkit::PushClient::shared().handleRemoteNotification(payload);
}

void QLPushNotification::sendAction(unsigned action, const std::string& pid, Completion completion) {
  // The completion belongs to this action alone, so a second action before
  // the first's reply cannot swallow the first one's completion.
  auto complete = [&completion] {
    if (completion) completion();
  };
  // Here the action is neither sent nor queued, so it will not be reported later either.
  if (!hostkit::Notifications::shared().isRegisteredForRemoteNotifications() || pid.empty()) {
    complete();
    return;
  }
  QLDict event = QLDict::object();
  event["action"] = action;
  event["pid"] = pid;
  if (!registerId_.empty() && !deviceTokenString_.empty()) {
    // The completion is moved away here, so complete must not be called after this line.
    sendEvent(event, std::move(completion));
    return;
  }
  // A queued action does not keep its caller waiting for an id or token that may never come.
  // flushEvents later sends it with a null completion, so this one does not run twice.
  complete();
  eventsArray_.push_back(std::move(event));
}

void QLPushNotification::flushEvents() {
  if (registerId_.empty() || deviceTokenString_.empty()) return;
  std::vector<QLDict> events;
  // The queue is emptied before sending, so an event added meanwhile does not disturb the loop and
  // a further flush does not send these again. They go out in the order they were queued.
  events.swap(eventsArray_);
  for (const QLDict& event : events) sendEvent(event, nullptr);
}

QLDict QLPushNotification::createHTTPHeader() const {
  QLDict header = QLDict::object();
  header["sdk-version"] = kSDKVersion;
  // The id and the token are left out while unknown and not sent as empty text.
  if (!registerId_.empty()) header["regist-id"] = registerId_;
  if (!deviceTokenString_.empty()) header["device-token"] = deviceTokenString_;
  const hostkit::DeviceIdentity& identity = hostkit::DeviceIdentity::current();
  QLDict info = QLDict::object();
  info["systemName"] = identity.systemName;
  info["systemVersion"] = identity.systemVersion;
  info["model"] = hostkit::Device::shared().facts().model;
  // Dumped to text, so the header value is a string and not a nested object.
  header["device-info"] = info.dump();
  header["appid"] = appId_;
  return header;
}

void QLPushNotification::sendEvent(const QLDict& event, Completion completion) {
  QLBase::sharedInstance().sendRequestWithURL(
      httpServer_ + "service/clientActionSend", event, createHTTPHeader(),
      [this, completion = std::move(completion)](QLHttpRequest& request) { endSendEvent(request, completion); });
}

// An empty set and nothing mean different things: an empty taglist gives an empty set, which
// endSendEvent still passes to setTags, while nothing skips that call. For a list of "vip", 12,
// true and "vip" the result is "12" and "vip": the number becomes text, the boolean is skipped and
// the set drops the duplicate.
std::optional<std::set<std::string>> QLPushNotification::tagsFromReply(const QLDict& result) {
  const std::optional<std::string> ret = QLUtility::safeString(result, "ret");
  if (!ret || !boolValueOfText(*ret)) return std::nullopt;
  const std::optional<QLDict> detail = QLUtility::safeObject(result, "detail");
  if (!detail || !detail->is_object()) return std::nullopt;
  const auto list = detail->find("taglist");
  if (list == detail->end() || !list->is_array()) return std::nullopt;
  std::set<std::string> tags;
  for (const QLDict& element : *list) {
    if (element.is_string())
      tags.insert(element.get<std::string>());
    else if (element.is_number())
      tags.insert(element.dump());
  }
  return tags;
}

void QLPushNotification::endSendEvent(QLHttpRequest& request, Completion completion) {
  const std::optional<std::set<std::string>> tags = tagsFromReply(request.result());
  if (!tags) {
    if (completion) completion();
    return;
  }
  // The completion now waits for the push client's answer and runs whatever result that reports,
  // as the callback ignores its arguments.
  hostkit::PushClient::shared().setTags(
      *tags, std::nullopt, [completion](int, const std::set<std::string>&, const std::optional<std::string>&) {
        if (completion) completion();
      });
}

void QLPushNotification::networkDidLogin() {
  // Stored before the flush, which returns early while registerId_ is empty.
  registerId_ = hostkit::PushClient::shared().registrationID();
  hostkit::systemLogLine("quorla push log:\n已登录 设备的registrionID =＝ " + registerId_);
  flushEvents();
}

void QLPushNotification::resetForTests() {
  // The old observers go first, because observePushClient adds a full new set and each login
  // notice would otherwise be handled twice.
  for (hostkit::NotificationCenter::Token token : observers_)
    hostkit::NotificationCenter::defaultCenter().removeObserver(token);
  observers_.clear();
  httpServer_ = releaseServer();
  appId_.clear();
  registerId_.clear();
  deviceTokenString_.clear();
  eventsArray_.clear();
  observePushClient();
}
