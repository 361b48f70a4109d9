/*
 * Answers action requests that arrive as JSON text and returns the answer as text. Each request is
 * logged with its secrets blanked, parsed, and matched by its "action" value against a fixed table
 * of local handlers; a name that is not in the table goes on to BaseTessary with the request text
 * unchanged. The small readers at the top let handlers accept a value as a boolean, a number or
 * text, with a fallback when the key is missing.
 */
#include <cstdlib>
#include <functional>
#include <map>

#include "Classes/VLMBProgressHUD.h"
#include "Classes/platform/DeviceIdentifiers.h"
#include "Classes/platform/GeneralWebViewDelegate.h"
#include "Classes/platform/PlatformToolDialogs.h"
#include "Classes/platform/VLQuickDialogController.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/IntegerRange.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/foundation/UrlOpener.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/BridgeJson.h"

namespace {

// Text is judged by its first character alone: "yes", "True" and "10" are true, while "0", "01",
// "-1" and empty text are false. A missing key, null, list or object is false too.
bool flag(const BridgeMap& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    return !text.empty() && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'T' || text[0] == 't' ||
                             (text[0] >= '1' && text[0] <= '9'));
  }
  return false;
}

// A key whose value is no text counts as missing.
bool hasText(const BridgeMap& request, const char* key) {
  auto it = request.find(key);
  return it != request.end() && it->is_string();
}

// Text is read as far as its leading decimal digits go, so "12ab" gives 12 and "ab" gives 0. A
// missing key or another kind of value also gives 0.
long long integer(const BridgeMap& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end()) return 0;
  if (it->is_number()) return *hostkit::clampedJsonInteger<long long>(*it);
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) return std::strtoll(it->get_ref<const std::string&>().c_str(), nullptr, 10);
  return 0;
}

// A request without "style" reads as 0 and so hides the indicator; 1 or more shows it.
void showLoading(const BridgeMap& request) {
  VLMBProgressHUD* hud = VLMBProgressHUD::getInstance();
  if (!hud) return;
  if (integer(request, "style") < 1)
    hud->hide(true);
  else
    hud->show(true);
}

using LocalAction = std::function<std::string(const BridgeMap&)>;

// The entry's own actions, tested in this order before the bridge.
const std::vector<std::pair<std::string, LocalAction>>& localActions() {
  // Built once, on the first call, and shared by later ones. Handlers that open a screen return an
  // empty string at once, without waiting for the user.
  static const std::vector<std::pair<std::string, LocalAction>> table = {
      {"PlatformToolLogin",
       [](const BridgeMap& r) {
         showPlatformToolLogin(bridgeText(r, "username"), bridgeText(r, "password"));
         return std::string();
       }},
      {"PlatformToolRegister",
       [](const BridgeMap& r) {
         showPlatformToolRegister(bridgeText(r, "username"), bridgeText(r, "password1"), bridgeText(r, "password2"));
         return std::string();
       }},
      {"PlatformToolShowQuickDialog",
       [](const BridgeMap& r) {
         auto it = r.find("quick_dialog");
         VLQuickDialogController::showDialog(it == r.end() ? BridgeMap() : *it, flag(r, "no_animation"),
                                             flag(r, "hide_navbar"), flag(r, "dissmiss_old_view"),
                                             flag(r, "push_view"));
         return std::string();
       }},
      {"PlatformToolHideQuickDialog",
       [](const BridgeMap& r) {
         // A missing "flag" becomes 0, which is no close code, so nothing closes.
         VLQuickDialogController::HideOrPopDialog(static_cast<int>(integer(r, "flag")));
         return std::string();
       }},
      {"BasePlatformToolShowLoading",
       [](const BridgeMap& r) {
         showLoading(r);
         return std::string();
       }},
      {"BasePlatformToolOpenURL",
       [](const BridgeMap& r) {
         if (hasText(r, "url")) hostkit::openURL(bridgeText(r, "url"));
         return std::string();
       }},
      {"BasePlatformToolOpenWebView",
       [](const BridgeMap& r) {
         if (hasText(r, "url")) showGeneralWebView(bridgeText(r, "url"));
         return std::string();
       }},
      {"PlatformToolGetIdfa", [](const BridgeMap&) { return advertisingIdentifierAnswer(); }},
      {"PlatformToolGetIdfv", [](const BridgeMap&) { return vendorIdentifierAnswer(); }},
      {"PlatformTool_GetMac", [](const BridgeMap&) { return mac_id_address(); }},
      {"PlatformToolExitGame",
       [](const BridgeMap&) {
         hostkit::terminate(0);
         return std::string();
       }},
  };
  return table;
}

}  // namespace

std::string PlatformTool::doAction(const std::string& request) {
  // The log line is written before parsing, so requests that fail to parse are logged as well. A
  // new action that carries a secret needs its key added to this list.
  hostkit::systemLog("PlatformTool::doAction %s",
                     blankJsonValues(request, {"app_key", "password", "password1", "password2"}).c_str());
  std::optional<BridgeMap> parsed = parseBridgeObject(request);
  if (!parsed) return "";
  std::string action = bridgeText(*parsed, "action");
  for (const auto& local : localActions())
    if (local.first == action) return local.second(*parsed);
  // The bridge gets the original text, not the parsed map.
  return BaseTessary::sharedBaseTessary()->doAction(request);
}
