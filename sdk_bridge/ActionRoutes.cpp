/*
 * Turns a request into a component and action pair by trying three sources in order. unifyRoute
 * works on the action text alone, listedRoute looks that text up in a property list, and
 * routeAction falls back to the request's own members. In the list lookup, missing or wrongly
 * typed values become null and then empty text, which routeAction checks for.
 */
#include "sdk_bridge/ActionRoutes.h"

#include <cctype>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/PropertyList.h"

namespace {

constexpr char kUnifyPrefix[] = "PlatformToolUnify";

// For example, "PlatformToolUnifyLogin" gives account and "login", while
// "PlatformToolUnifyOpenUserCenter" gives account and "userCenter".
std::optional<ActionRoute> unifyRoute(const std::string& action) {
  const std::string prefix = kUnifyPrefix;
  if (action.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string rest = action.substr(prefix.size());
  // The bare prefix names no action, so the later rules get their turn.
  if (rest.empty()) return std::nullopt;
  if (rest == "OpenUserCenter") {
    rest = "userCenter";
  } else {
    // The cast matters because tolower is undefined for negative char values.
    rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  }
  return ActionRoute{"account", rest};
}

const hostkit::PlistValue* entry(const hostkit::PlistValue& dictionary, const std::string& key) {
  if (dictionary.type != hostkit::PlistValue::Type::Dictionary) return nullptr;
  for (const auto& item : dictionary.entries)
    if (item.first == key) return &item.second;
  return nullptr;
}

std::string textOf(const hostkit::PlistValue* value) {
  return value && value->type == hostkit::PlistValue::Type::String ? value->text : "";
}

// nullopt: no entry for the action; a route with an empty part: an entry that
// lacks it, which leaves the request unrouted.
std::optional<ActionRoute> listedRoute(const std::string& action) {
  std::string path = hostkit::Bundle::mainBundle().pathForResource("actionList.plist", "");
  hostkit::PlistValue list;
  // A missing or unreadable list counts as having no entry, so the request's own component can
  // still be used.
  if (path.empty() || !hostkit::readPropertyListFile(path, list)) return std::nullopt;
  const hostkit::PlistValue* found = entry(list, action);
  if (!found) return std::nullopt;
  return ActionRoute{textOf(entry(*found, "component")), textOf(entry(*found, "action"))};
}

}  // namespace

std::optional<ActionRoute> routeAction(const BridgeMap& request) {
  std::string action = bridgeText(request, "action");
  if (auto route = unifyRoute(action)) return route;
  if (auto route = listedRoute(action)) {
    if (route->component.empty() || route->action.empty()) return std::nullopt;
    return route;
  }
  std::string component = bridgeText(request, "component");
  if (!component.empty() && !action.empty()) return ActionRoute{component, action};
  return std::nullopt;
}
