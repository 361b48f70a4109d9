/*
 * Maps a class name to its style and a factory, so a component can be made from text. The lookup
 * creates no component; calling make does, and hands ownership to the caller.
 */
#include "sdk_bridge/ComponentClasses.h"

#include <map>

#include "sdk_bridge/CommonComponent.h"
#include "sdk_bridge/crashlytics/TessaryComponentCRASHLYTICS.h"
#include "sdk_bridge/quorla/TessaryComponentQUORLA.h"
#include "sdk_bridge/weixin/TessaryComponentWEIXIN.h"

namespace {

// Needs a static componentStyle() and a default constructor; the style is thus known before any
// instance exists.
template <typename Component>
ComponentClass classOf() {
  return ComponentClass{Component::componentStyle(), [] { return std::make_unique<Component>(); }};
}

// Every component class of the bridge, by class name.
const std::map<std::string, ComponentClass>& classes() {
  static const std::map<std::string, ComponentClass> table = {
      {"CommonComponent", classOf<CommonComponent>()},
      {"AccountComponent", classOf<AccountComponent>()},
      {"TessaryComponentQUORLA", classOf<TessaryComponentQUORLA>()},
      {"TessaryComponentWEIXIN", classOf<TessaryComponentWEIXIN>()},
      {"TessaryComponentCRASHLYTICS", classOf<TessaryComponentCRASHLYTICS>()},
  };
  return table;
}

}  // namespace

// Points into a table that lives until the program ends; do not delete it.
const ComponentClass* findComponentClass(const std::string& className) {
  auto it = classes().find(className);
  return it == classes().end() ? nullptr : &it->second;
}
