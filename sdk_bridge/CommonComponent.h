#ifndef SDK_BRIDGE_COMMONCOMPONENT_H
#define SDK_BRIDGE_COMMONCOMPONENT_H

#include "sdk_bridge/BaseComponent.h"

// The device-services component, registered with the first component. Its
// actions come with the common services; until then it answers none.
class CommonComponent : public BaseComponent {
 public:
  static std::string componentStyle() { return "common"; }
  std::string style() const override { return componentStyle(); }
};

#endif
