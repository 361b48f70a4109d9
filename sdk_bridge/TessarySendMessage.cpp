/*
 * Turns a result record into an event for the scripts, logs it and returns the integer of their
 * callback. A record that does not parse still sends an event, with an empty name.
 */
#include <cctype>

#include "hostkit/foundation/SystemLog.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/ScriptCallback.h"

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int tessarySendMessage(const std::string& record) {
  std::optional<BridgeMap> parsed = parseBridgeObject(record);
  BridgeMap callback = parsed ? *parsed : BridgeMap::object();
  std::string action = bridgeText(callback, "action");
  std::string status = bridgeText(callback, "status");
  BridgeMap event = BridgeMap::object();
  // "login" with "success" gives "LOGIN_SUCCESS"; without a status the action keeps its case.
  event["event"] = status.empty() ? action : upper(action) + "_" + upper(status);
  auto msg = callback.find("msg");
  // Merged after the name is set, so an "event" entry in msg replaces it.
  if (msg != callback.end() && msg->is_object())
    for (const auto& entry : msg->items()) event[entry.key()] = entry.value();
  std::string text = bridgeJsonText(event);
  // The token is blanked for the log only.
  hostkit::systemLog("[dic JSONString] = %s", blankJsonValues(text, {"token"}).c_str());
  return callPlatformToolCallback(text);
}
