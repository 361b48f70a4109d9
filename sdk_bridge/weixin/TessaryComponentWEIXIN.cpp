/*
 * Sends share requests to the chat app and turns its replies into share events. The constructor
 * registers the bundle's app schemes first, then listens for the notification that carries the
 * reply URL. A share is answered at once with "ASYNC", and its outcome follows by way of
 * handleOpenUrl, onResp and dispatchOutcome. The member lastShareKind links the two halves: it is
 * set when the share begins and read when the outcome is dispatched.
 */
#include "sdk_bridge/weixin/TessaryComponentWEIXIN.h"

#include <fstream>
#include <sstream>

#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/PropertyList.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/services/ChatAppClient.h"
#include "hostkit/ui/alerts/AlertRecord.h"

namespace {

// Searches in file order and returns the first match, or null. The pointer refers into the given
// dictionary, so it is valid only as long as that value lives.
const hostkit::PlistValue* entry(const hostkit::PlistValue& dictionary, const std::string& key) {
  for (const auto& item : dictionary.entries)
    if (item.first == key) return &item.second;
  return nullptr;
}

// Registers the first acceptable "wx" scheme of each URL type of the bundle's Info.plist.
void registerBundleSchemes() {
  std::string path = hostkit::Bundle::mainBundle().pathForResource("Info.plist", "");
  hostkit::PlistValue info;
  if (path.empty() || !hostkit::readPropertyListFile(path, info)) return;
  const hostkit::PlistValue* types = entry(info, "CFBundleURLTypes");
  if (!types || types->type != hostkit::PlistValue::Type::Array) return;
  for (const auto& type : types->items) {
    const hostkit::PlistValue* schemes = entry(type, "CFBundleURLSchemes");
    if (!schemes || schemes->type != hostkit::PlistValue::Type::Array) continue;
    for (const auto& scheme : schemes->items) {
      // Comparing the first two characters is safe for short texts: "wx12" passes, while "w" and
      // an empty text compare unequal and are skipped.
      if (scheme.type != hostkit::PlistValue::Type::String || scheme.text.compare(0, 2, "wx") != 0) continue;
      if (hostkit::ChatAppClient::shared().registerApp(scheme.text)) {
        hostkit::systemLogLine("WXApi registerApp is OK!");
        // Leaves only the inner loop, so the next URL type is still searched. A refused scheme
        // does not get here, and the one after it is tried.
        break;
      }
    }
  }
}

// Leaves bytes untouched on failure. An empty file is no failure: it yields true and empty bytes,
// because the stream checked afterwards is the input, not the string stream.
bool readWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return false;
  bytes = content.str();
  return true;
}

}  // namespace

TessaryComponentWEIXIN::TessaryComponentWEIXIN() {
  registerBundleSchemes();
  m_observer = hostkit::NotificationCenter::defaultCenter().addObserver(
      "WX_NOTIFICATION", [this](const hostkit::Notification& note) { handleOpenUrl(note.object); });
  actionList.push_back("share");
  addAction("share", [this](const BridgeMap& request) { return share(request); });
}

TessaryComponentWEIXIN::~TessaryComponentWEIXIN() {
  hostkit::NotificationCenter::defaultCenter().removeObserver(m_observer);
}

std::string TessaryComponentWEIXIN::share(const BridgeMap& request) {
  hostkit::ChatAppClient& client = hostkit::ChatAppClient::shared();
  // The one path that answers with an empty string: the user sees an alert, and no share event is
  // dispatched.
  if (!client.isAppInstalled()) {
    hostkit::presentAlert({std::string("温馨提示"), std::string("你还没有安装微信，请安装后再分享"), {"确定"}});
    return "";
  }
  hostkit::ChatShareRequest message;
  message.title = bridgeText(request, "title");
  message.description = bridgeText(request, "description");
  message.thumbnail = "Icon";
  message.scene = 1;
  const std::string path = bridgeText(request, "path");
  if (!path.empty()) {
    // Must be set before the file is read, since dispatchOutcome picks its label from it: an
    // unreadable picture then reports EVT_WEIXIN_SHARE_FAIL with "photo".
    lastShareKind = 2;
    message.isPicture = true;
    if (!readWholeFile(path, message.imageData)) {
      // An unreadable picture is a failed share, not an empty one.
      hostkit::systemLogLine("share fail");
      dispatchOutcome(false);
      return "ASYNC";
    }
  } else {
    lastShareKind = 1;
    message.url = bridgeText(request, "url");
    message.fileDataSize = 100 * 1024;
  }
  // True means only that the request was handed over, so no success event is raised here; that
  // waits for the reply in onResp. A refusal gets no reply and is reported at once.
  if (client.sendReq(message)) {
    hostkit::systemLogLine("sendReq success!");
  } else {
    hostkit::systemLogLine("share fail");
    dispatchOutcome(false);
  }
  return "ASYNC";
}

void TessaryComponentWEIXIN::handleOpenUrl(const std::string& url) {
  hostkit::ChatAppClient::shared().handleOpenURL(url, [this](const hostkit::ChatResponse& response) {
    if (response.isSendMessage)
      onResp(response);
    else
      onReq();
  });
}

void TessaryComponentWEIXIN::onReq() { hostkit::systemLogLine("req = ChatRequest"); }

void TessaryComponentWEIXIN::onResp(const hostkit::ChatResponse& response) {
  // Error code 0 is the only success; every other code is reported as a failed share.
  hostkit::systemLogLine(response.errorCode != 0 ? "share fail" : "share success");
  dispatchOutcome(response.errorCode == 0);
}

void TessaryComponentWEIXIN::dispatchOutcome(bool ok) {
  VLBaseEventDispatcher::eventContextDispatcher()->dispatchEvent(
      VLEvent::gerVLEvent(ok ? EVT_WEIXIN_SHARE_OK : EVT_WEIXIN_SHARE_FAIL, lastShareKind == 2 ? "photo" : "url"));
}
