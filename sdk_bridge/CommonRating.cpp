// The common component's App Store rating road: the kept request texts, the
// App Store id (found by a lookup when unknown), the rating alert and the
// ratings page.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <thread>

#include "hostkit/app/RunLoop.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/net/FormEncoding.h"
#include "hostkit/net/UrlConnection.h"
#include "hostkit/ui/alerts/Alert.h"
#include "sdk_bridge/BridgeSettings.h"
#include "sdk_bridge/CommonComponent.h"

namespace {

const char kAppStoreIdKey[] = "APPSTORE_ID";

// Runs the task on the main run loop and waits for it.
void runOnMain(const std::function<void()>& task) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  hostkit::RunLoop::main().post([task, done] {
    task();
    done->set_value();
  });
  finished.wait();
}

// The region of the preferred locale ("zh-Hans-CN" gives "CN"); "US" when it names none.
std::string countryCode() {
  std::vector<std::string> languages = hostkit::preferredLanguages();
  std::string locale = languages.empty() ? "" : languages.front();
  std::string::size_type start = 0;
  while (start <= locale.size()) {
    std::string::size_type end = locale.find_first_of("-_@", start);
    if (end == std::string::npos) end = locale.size();
    std::string part = locale.substr(start, end - start);
    if (start > 0 && part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
        std::isalpha(static_cast<unsigned char>(part[1]))) {
      for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return part;
    }
    if (end == locale.size() || locale[end] == '@') break;
    start = end + 1;
  }
  return "US";
}

std::optional<std::string> optionalText(const BridgeMap& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<std::string> lookupTrackId(const std::string& reply) {
  BridgeMap root = BridgeMap::parse(reply, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  auto results = root.find("results");
  if (results == root.end() || !results->is_array() || results->empty()) return std::nullopt;
  const BridgeMap& first = results->front();
  if (!first.is_object()) return std::nullopt;
  auto id = first.find("trackId");
  if (id == first.end()) return std::nullopt;
  if (id->is_number_unsigned()) return std::to_string(id->get<std::uint64_t>());
  if (id->is_number_integer() && id->get<std::int64_t>() > 0) return std::to_string(id->get<std::int64_t>());
  if (id->is_string() && !id->get<std::string>().empty()) return id->get<std::string>();
  return std::nullopt;
}

std::string CommonComponent::appstoreID() {
  if (m_appstoreID.empty()) m_appstoreID = hostkit::UserDefaults::standard().stringForKey(kAppStoreIdKey).value_or("");
  return m_appstoreID;
}

void CommonComponent::setAppStoreIDOnMainThread(const std::string& id) {
  m_appstoreID = id;
  hostkit::UserDefaults::standard().setString(kAppStoreIdKey, id);
}

std::string CommonComponent::rate(const BridgeMap* request) {
  if (request && request->is_object()) rateMsg = *request;
  if (!appstoreID().empty()) {
    if (rateMsg.contains("message"))
      showAlert();
    else
      hostkit::openURL(ratingsURL());
    return "ASYNC";
  }
  // One lookup at a time: a "rate" during one only replaces the kept texts.
  if (m_lookingUp.exchange(true)) return "ASYNC";
  std::string url = BridgeSettings::load().appStoreLookupUrl + "/" + countryCode() + "/lookup?bundleId=" +
                    hostkit::percentEscape(hostkit::Bundle::mainBundle().infoValue("CFBundleIdentifier"));
  std::thread([this, url] {
    m_lookupURL = url;
    checkForConnectivityInBackground();
  }).detach();
  return "ASYNC";
}

void CommonComponent::checkForConnectivityInBackground() {
  bool known = false;
  runOnMain([&] { known = !appstoreID().empty(); });
  if (!known) {
    std::lock_guard<std::mutex> hold(m_lookupLock);
    hostkit::UrlRequest request;
    request.url = m_lookupURL;
    request.timeout = lookupTimeout;
    request.cachePolicy = hostkit::CachePolicy::UseProtocolCache;
    hostkit::UrlConnection::Result reply = hostkit::UrlConnection::sendSynchronousRequest(request);
    std::optional<std::string> id = reply.ok ? lookupTrackId(reply.body) : std::nullopt;
    if (id) runOnMain([&] { setAppStoreIDOnMainThread(*id); });
  }
  // The id known by now follows the same rule as "rate": the alert when a
  // message is kept, else the ratings page.
  runOnMain([&] {
    m_lookingUp = false;
    if (!appstoreID().empty()) rate(nullptr);
  });
}

void CommonComponent::showAlert() {
  std::optional<std::string> cancel = optionalText(rateMsg, "cancelTitle");
  std::optional<std::string> other = optionalText(rateMsg, "otherTitle");
  // An alert without any button could never be closed.
  if (!cancel && !other) cancel = "取消";
  auto alert =
      std::make_shared<hostkit::AlertView>(optionalText(rateMsg, "title"), optionalText(rateMsg, "message"), cancel,
                                           other ? std::vector<std::string>{*other} : std::vector<std::string>{});
  // The rate button is the further button, wherever it stands.
  const int rateIndex = other ? (cancel ? 1 : 0) : -1;
  alert->setDidDismiss([this, rateIndex](hostkit::AlertView&, int index) {
    if (index == rateIndex) hostkit::openURL(ratingsURL());
  });
  alert->show();
}

std::string CommonComponent::ratingsURL() {
  const std::string base = "itms-apps://" + BridgeSettings::load().appStoreRatingsHost;
  if (std::atof(hostkit::DeviceIdentity::current().systemVersion.c_str()) >= 7.0)
    return base + "/WebObjects/MZStore.woa/wa/viewSoftware?id=" + appstoreID();
  return base + "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + appstoreID();
}
