/*
 * Carries JSON requests to the components and their answers back. doAction routes the text through
 * actionToTessary, finds the component by style and runs the action with the original request as
 * its argument. Answers arrive at callBackCompoennt, which builds a record, sends it and then
 * updates the current user's pid. componentDic is null until the first registerComponent call, so
 * a request made earlier ends as "NOT FOUND".
 */
#include "sdk_bridge/BaseTessary.h"

#include <memory>

#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/ui/alerts/Alert.h"
#include "sdk_bridge/ActionRoutes.h"
#include "sdk_bridge/CommonComponent.h"
#include "sdk_bridge/ComponentClasses.h"
#include "sdk_bridge/TessaryUser.h"

BaseTessary* BaseTessary::sharedBaseTessary() {
  // Made once, under the runtime's lock, and never destroyed: components
  // outlive every static that might still call them at exit.
  static BaseTessary* instance = new BaseTessary;
  return instance;
}

void BaseTessary::registerComponent(const std::string& className) {
  if (!componentDic) {
    componentDic = std::make_unique<std::map<std::string, std::unique_ptr<BaseComponent>>>();
    (*componentDic)[CommonComponent::componentStyle()] = std::make_unique<CommonComponent>();
  }
  // The common component is already in the map here, so even an unknown class name leaves it
  // registered.
  const ComponentClass* type = findComponentClass(className);
  // Tested before make(), so a style that is already taken never has a second component built for
  // it.
  if (!type || componentDic->count(type->style)) return;
  (*componentDic)[type->style] = type->make();
}

BaseComponent* BaseTessary::component(const std::string& style) const {
  if (!componentDic) return nullptr;
  auto it = componentDic->find(style);
  return it == componentDic->end() ? nullptr : it->second.get();
}

std::vector<const BaseComponent*> BaseTessary::components() const {
  std::vector<const BaseComponent*> all;
  if (componentDic)
    for (const auto& entry : *componentDic) all.push_back(entry.second.get());
  return all;
}

bool BaseTessary::hasComponent(const std::string& style) const { return component(style) != nullptr; }

std::optional<BridgeMap> BaseTessary::actionToTessary(const std::string& request) {
  std::optional<BridgeMap> parsed = parseBridgeObject(request);
  if (!parsed) return std::nullopt;
  std::optional<ActionRoute> route = routeAction(*parsed);
  if (!route) return std::nullopt;
  BridgeMap routed = BridgeMap::object();
  routed["component"] = route->component;
  routed["action"] = route->action;
  // The whole request becomes the message. It is moved last, once the route holds its own strings,
  // and parsed must not be read afterwards.
  routed["msg"] = std::move(*parsed);
  return routed;
}

std::string BaseTessary::doAction(const std::string& request) {
  std::optional<BridgeMap> routed = actionToTessary(request);
  // A request that cannot be parsed or routed ends as a null target, just like an unregistered
  // style.
  BaseComponent* target = routed ? component(bridgeText(*routed, "component")) : nullptr;
  if (!target) {
    hostkit::systemLogLine("no component support!");
    return "NOT FOUND";
  }
  std::string action = bridgeText(*routed, "action");
  if (!target->hasAction(action)) {
    hostkit::systemLogLine("no selector support!");
    return "NOT FOUND";
  }
  return target->runAction(action, (*routed)["msg"]);
}

// A request with the action "PlatformToolUnifyLogin" and no component gives false here, though
// doAction would look for "login" under account.
bool BaseTessary::isActionAllowed(const std::string& request) const {
  std::optional<BridgeMap> parsed = parseBridgeObject(request);
  if (!parsed) return false;
  BaseComponent* target = component(bridgeText(*parsed, "component"));
  return target && target->hasAction(bridgeText(*parsed, "action"));
}

void BaseTessary::callBackCompoennt(const std::string& style, const std::string& action, const std::string& status,
                                    const BridgeMap& msg) {
  BridgeMap record = BridgeMap::object();
  record["component"] = style;
  record["action"] = action;
  record["status"] = status;
  // A null, non-object or empty message is left out of the record.
  const bool hasEntries = msg.is_object() && !msg.empty();
  if (hasEntries) record["msg"] = msg;
  TessaryUser* user = TessaryUser::currentUser();
  // A successful init has a msg member even when the component gave none. The user's channel
  // values go in first and the component's entries after, so a "channel" in msg replaces the
  // user's, while channel_id stays unless msg has that too.
  if (action == "init" && status == "success") {
    BridgeMap merged = BridgeMap::object();
    if (!user->get_channel().empty()) {
      merged["channel"] = user->get_channel();
      merged["channel_id"] = user->get_channel_id();
    }
    if (hasEntries)
      for (const auto& entry : msg.items()) merged[entry.key()] = entry.value();
    record["msg"] = std::move(merged);
  }
  // Sent before the pid changes below, so code that reads the pid during the send still sees the
  // previous one.
  tessarySendMessage(bridgeJsonText(record));
  if ((action == "login" || action == "switchUser") && status == "success") {
    // A successful login whose message has no text pid clears the earlier pid.
    user->set_pid(hasEntries ? bridgeText(msg, "pid") : "");
  } else if (action == "logout" && status == "success") {
    user->set_pid("");
    sharedBaseTessary()->showLogoutAlert();
  }
}

void BaseTessary::showLogoutAlert() {
  auto alert = std::make_shared<hostkit::AlertView>(std::string("温馨提示"), std::string("您已注销登录，需要退出后重新登录！"),
                                                    std::string("确定"));
  // The game cannot go on after a logout: any dismissal ends the process.
  alert->setDidDismiss([](hostkit::AlertView&, int) { hostkit::terminate(0); });
  alert->show();
}

std::string BaseTessary::getIPAddress() const {
  return hostkit::primaryInterfaceIPv4().value_or("error");
}
