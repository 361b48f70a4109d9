/*
 * Fills the component's action table in the constructor: each action takes a request map and
 * returns text, and those with no value to give return "ASYNC". Device facts are read from the
 * host on each call. Two things are kept between calls: the shared user record, which setUserInfo
 * overwrites and getPackageInfo reads, and the run's identifier, which cfuuid takes from memory,
 * the keychain or a new value, in that order.
 */
#include "sdk_bridge/CommonComponent.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/FileSystemSpace.h"
#include "hostkit/foundation/IntegerRange.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/foundation/Uuid.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/TessaryUser.h"

namespace {

// Under another text the stored identifier would not be found, and the device would get a new one.
const char kUuidKey[] = "tessary_cfuuid";

// A request value as text: texts as they are, numbers and the like as JSON.
std::string valueText(const BridgeMap& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end() || it->is_null()) return "";
  return it->is_string() ? it->get<std::string>() : bridgeJsonText(*it);
}

// Decimal byte count of the volume holding the documents folder; "-1" when the query fails, which
// keeps a failure apart from a full disk's "0".
std::string storageAnswer(bool total) {
  auto space = hostkit::fileSystemSpace(hostkit::Bundle::mainBundle().documentsPath());
  if (!space) return "-1";
  return std::to_string(total ? space->totalBytes : space->freeBytes);
}

// atof stops at the second point: "6.1.3" gives 6.1, and text without a leading number gives 0.
double systemVersion() { return std::atof(hostkit::DeviceIdentity::current().systemVersion.c_str()); }

std::string packageInfo() {
  TessaryUser* user = TessaryUser::currentUser();
  BridgeMap info = BridgeMap::object();
  info["package_name"] = hostkit::Bundle::mainBundle().infoValue("CFBundleIdentifier");
  info["channel_id"] = user->get_channel_id();
  info["channel"] = user->get_channel();
  info["app_id"] = user->get_app_id();
  return bridgeJsonText(info);
}

std::string identifier() {
  BridgeMap answer = BridgeMap::object();
  if (systemVersion() >= 6.0)
    answer["idfa"] = hostkit::Identifiers::current().advertisingIdentifier.value_or("");
  else
    answer["macAddress"] = CommonComponent::getMacAddress();
  return bridgeJsonText(answer);
}

// Reads the records anew and joins the last one as "channel,channel_id"; "" without any. The user
// record stays as it is.
std::string reloadChannel() {
  auto records = completeChannelRecords();
  return records.empty() ? "" : records.back().first + "," + records.back().second;
}

// Gives an array of one-entry objects, since a style with several actions would repeat its key in
// a single object: style "x" with "a" and "b" gives [{"x":"a"},{"x":"b"}].
std::string componentActions() {
  BridgeMap list = BridgeMap::array();
  for (const BaseComponent* component : BaseTessary::sharedBaseTessary()->components()) {
    if (component->style() == CommonComponent::componentStyle()) continue;
    for (const auto& action : component->actionList) {
      if (action == "login" || action == "init") continue;
      list.push_back(BridgeMap{{component->style(), action}});
    }
  }
  return bridgeJsonText(list);
}

std::string postSign(const char* name, const BridgeMap& request) {
  hostkit::UserInfo info;
  if (request.is_object())
    for (auto it = request.begin(); it != request.end(); ++it)
      info.set(it.key(), it->is_string() ? it->get<std::string>() : bridgeJsonText(*it));
  hostkit::NotificationCenter::defaultCenter().post(name, "", info);
  return "ASYNC";
}

// Overwrites all six fields: a request of just {"id": "9"} sets the uid and blanks the other five.
void setUserInfo(const BridgeMap& request) {
  TessaryUser* user = TessaryUser::currentUser();
  user->set_uid(valueText(request, "id"));
  user->set_name(valueText(request, "name"));
  user->set_level(valueText(request, "level"));
  user->set_vip(valueText(request, "vip"));
  user->set_sec(valueText(request, "sec"));
  user->set_sec_name(valueText(request, "sec_name"));
}

}  // namespace

CommonComponent::CommonComponent() {
  actionList.push_back("setUserInfo");
  // For answers that need no request. The function pointer is captured by value because this
  // helper is gone once the constructor returns.
  auto fixed = [this](const char* name, std::string (*answer)()) {
    addAction(name, [answer](const BridgeMap&) { return answer(); });
  };
  addAction("setUserInfo", [](const BridgeMap& r) {
    setUserInfo(r);
    return std::string("ASYNC");
  });
  fixed("getPackageInfo", packageInfo);
  fixed("getDeviceName", [] { return deviceNameForModel(hostkit::Device::shared().facts().machine); });
  fixed("getSystemName", [] { return hostkit::DeviceIdentity::current().systemName; });
  fixed("getSystemVersion", [] { return hostkit::DeviceIdentity::current().systemVersion; });
  fixed("getSimOperatorName", [] { return hostkit::DeviceIdentity::current().carrierName; });
  // The external and internal names give the same figures, both from the documents volume.
  fixed("getExternalStorageTotalSize", [] { return storageAnswer(true); });
  fixed("getExternalStorageAvailableSize", [] { return storageAnswer(false); });
  fixed("getInternalStorageTotalSize", [] { return storageAnswer(true); });
  fixed("getInternalStorageAvailableSize", [] { return storageAnswer(false); });
  fixed("getExternalStorageState", [] { return std::string("mounted"); });
  fixed("getIdentifier", identifier);
  addAction("getCFUUID", [this](const BridgeMap&) { return cfuuid(); });
  addAction("openWebView", [this](const BridgeMap& r) { return openWebView(r); });
  fixed("reloadChannel", reloadChannel);
  fixed("conponentAction", componentActions);
  // A non-null request replaces the kept texts; the call made after a lookup passes nullptr and so
  // keeps them.
  addAction("rate", [this](const BridgeMap& r) { return rate(&r); });
  addAction("signRegister", [](const BridgeMap& r) { return postSign("sign_register", r); });
  addAction("signLogin", [](const BridgeMap& r) { return postSign("sign_login", r); });
  addAction("signCreateRole", [](const BridgeMap& r) { return postSign("sign_CreateRole", r); });
}

std::string CommonComponent::getMacAddress() {
  std::optional<std::string> mac = hostkit::primaryInterfaceMac();
  if (!mac) return "";
  for (char& c : *mac) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *mac;
}

// The key fills both name arguments, and getDataWithKey must use the same pair. The old item is
// removed before the new value is set.
void CommonComponent::saveDataKeyChain(const std::string& value, const std::string& key) {
  hostkit::Keychain& keychain = hostkit::Keychain::shared();
  keychain.remove(key, key);
  keychain.set(key, key, value);
}

std::optional<std::string> CommonComponent::getDataWithKey(const std::string& key) {
  hostkit::Keychain& keychain = hostkit::Keychain::shared();
  if (!keychain.has(key, key)) return std::nullopt;
  return keychain.get(key, key);
}

std::string CommonComponent::cfuuid() {
  // Kept for the run, so the answer holds even when the keychain cannot be written.
  if (!m_runUuid.empty()) return m_runUuid;
  std::optional<std::string> stored = getDataWithKey(kUuidKey);
  // An empty stored text counts as none and is replaced by a new identifier.
  if (stored && !stored->empty()) return m_runUuid = *stored;
  m_runUuid = hostkit::newUuidString();
  saveDataKeyChain(m_runUuid, kUuidKey);
  return m_runUuid;
}

std::string CommonComponent::openWebView(const BridgeMap& request) {
  int type = 0;
  auto it = request.find("type");
  if (it != request.end() && it->is_number()) type = *hostkit::clampedJsonInteger<int>(*it);
  // Text without leading digits gives 0. The clamp comes before the cast so that a large number
  // cannot wrap into a valid type: 4294967298 would otherwise narrow to 2 and open the system's
  // handler.
  if (it != request.end() && it->is_string())
    type = static_cast<int>(
        std::clamp<long long>(std::strtoll(it->get_ref<const std::string&>().c_str(), nullptr, 10), INT_MIN, INT_MAX));
  std::string url = bridgeText(request, "url");
  if (type == 2) {
    hostkit::openURL(url);
    return "ASYNC";
  }
  const hostkit::DeviceFacts& screen = hostkit::Device::shared().facts();
  const double width = std::trunc(screen.screenWidth), height = std::trunc(screen.screenHeight);
  // Type 0 fills the screen; other types leave a twentieth free on each side. A width of 320 then
  // gives a page at x 16 that is 288 wide.
  const double margin = type == 0 ? 0 : 0.05, scale = 1 - 2 * margin;
  auto page =
      std::make_shared<hostkit::WebView>(hostkit::Rect{margin * width, margin * height, scale * width, scale * height});
  page->setBackgroundColor(hostkit::Color{0, 0, 0, 0});
  page->setScalesPageToFit(true);
  page->loadRequest(url);
  // Placed in the page's own coordinates, flush with its right edge: at width 320 and scale 0.9 it
  // starts at 261 and is 27 wide, ending at 288.
  auto close = std::make_shared<hostkit::Button>(hostkit::Rect{scale * (width - 30), 0, scale * 30, scale * 30});
  close->setImage("tessry_close");
  close->addTarget([this](hostkit::Button& button) { closeWebView(button); });
  page->addSubview(close);
  std::vector<hostkit::Window*> windows = hostkit::Window::windows();
  if (!windows.empty()) windows.front()->addSubview(page);
  return "ASYNC";
}

// The button was added to the page itself, so its superview is the page to take down.
void CommonComponent::closeWebView(hostkit::Button& button) {
  if (hostkit::View* page = button.superview()) page->removeFromSuperview();
}
