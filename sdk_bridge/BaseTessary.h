#ifndef SDK_BRIDGE_BASETESSARY_H
#define SDK_BRIDGE_BASETESSARY_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk_bridge/BaseComponent.h"

// The bridge: components registered by style, requests routed to their
// actions, and the one road by which components answer the scripts.
// One instance for the process. Main thread only (creation is locked).
class BaseTessary {
 public:
  static BaseTessary* sharedBaseTessary();

  // Registers the component class of that name; the first call also
  // registers the common component. The first class of a style wins.
  void registerComponent(const std::string& className);
  bool hasComponent(const std::string& style) const;
  // The component registered under the style, or null.
  BaseComponent* component(const std::string& style) const;
  // Every registered component, by style.
  std::vector<const BaseComponent*> components() const;

  // Routes and runs one request; "NOT FOUND" when nothing handles it.
  std::string doAction(const std::string& request);
  // The routed request {"component", "action", "msg"}, or nullopt.
  static std::optional<BridgeMap> actionToTessary(const std::string& request);
  // Whether the request's own component has its own action (no routing rules).
  bool isActionAllowed(const std::string& request) const;

  // The components' answer to the scripts (the name is spelled so).
  static void callBackCompoennt(const std::string& style, const std::string& action, const std::string& status,
                                const BridgeMap& msg);

  // IPv4 address of the primary interface, or "error".
  std::string getIPAddress() const;

  // Drops every component: the next registration starts anew (tests).
  void resetForTests() { componentDic.reset(); }

 private:
  BaseTessary() = default;
  void showLogoutAlert();

  std::unique_ptr<std::map<std::string, std::unique_ptr<BaseComponent>>> componentDic;
};

// Sends a callback record (JSON text) to the scripts as a bridge event and
// returns what "PlatformToolCallback" returned.
int tessarySendMessage(const std::string& record);

#endif
