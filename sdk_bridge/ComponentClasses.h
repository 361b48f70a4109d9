#ifndef SDK_BRIDGE_COMPONENTCLASSES_H
#define SDK_BRIDGE_COMPONENTCLASSES_H

#include <functional>
#include <memory>
#include <string>

#include "sdk_bridge/BaseComponent.h"

// A component class known by name: its style and how to make one.
struct ComponentClass {
  std::string style;
  std::function<std::unique_ptr<BaseComponent>()> make;
};

// The component class of that name, or null when no class has it.
const ComponentClass* findComponentClass(const std::string& className);

#endif
