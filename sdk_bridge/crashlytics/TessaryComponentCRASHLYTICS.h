#ifndef SDK_BRIDGE_CRASHLYTICS_TESSARYCOMPONENTCRASHLYTICS_H
#define SDK_BRIDGE_CRASHLYTICS_TESSARYCOMPONENTCRASHLYTICS_H

#include "sdk_bridge/BaseComponent.h"

// Lets the scripts trigger a test crash of the crash-reporting client.
class TessaryComponentCRASHLYTICS : public BaseComponent {
 public:
  TessaryComponentCRASHLYTICS();

  static std::string componentStyle() { return "crashlytics"; }
  std::string style() const override { return componentStyle(); }
};

#endif
