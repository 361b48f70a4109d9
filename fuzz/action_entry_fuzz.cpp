// The native action entry on arbitrary request texts, dialogs dismissed after
// each request and process exits caught.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/platform/RootWindowSetup.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/ui/alerts/Alert.h"
#include "sdk_bridge/BaseTessary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    hostkit::setTerminateHook([](int) {});
    makeRootWindow(hostkit::Rect{0, 0, 320, 480});
    BaseTessary::sharedBaseTessary()->registerComponent("TessaryComponentQUORLA");
    return true;
  }();
  (void)ready;
  PlatformTool::doAction(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& alert : hostkit::AlertView::shownAlerts()) alert->dismiss(0);
  return 0;
}
