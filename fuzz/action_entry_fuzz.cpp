// The native action entry on arbitrary request texts, dialogs dismissed after
// each request and process exits caught.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/platform/RootWindowSetup.h"
#include "Classes/platform/VLQuickDialogController.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"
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
  // Quick dialogs and web pages stay on screen until closed, each new one
  // over the last.
  VLQuickDialogController::HideOrPopDialog(1);
  if (hostkit::Window* root = hostkit::applicationRootWindow()) {
    const auto shown = root->subviews();  // a copy: closing edits the list
    for (const auto& view : shown)
      if (dynamic_cast<hostkit::WebView*>(view.get()) != nullptr) view->removeFromSuperview();
  }
  return 0;
}
