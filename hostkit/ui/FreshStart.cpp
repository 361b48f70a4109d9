#include "hostkit/ui/FreshStart.h"

#include <utility>

#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/KitState.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/input/Responder.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/RootWindow.h"

namespace hostkit {

void resetKitForFreshStart() {
  KitState& state = kitState();
  if (Responder* focused = state.firstResponder) focused->resignFirstResponder();
  Keyboard::shared().hide();
  Keyboard::shared().setOnScreen(true);  // the phone's, as at launch
  TouchRouter::shared().routes_.clear();
  setApplicationRootWindow(nullptr);
  // Moved out first: a view going with them may look at the lists.
  const auto alerts = std::exchange(state.alerts, {});
  const auto windows = std::exchange(state.windows, {});
  state.keyWindow = nullptr;
  state.firstResponder = nullptr;
  // Unrun, the answers are let go of, with whatever they hold.
  for (const auto& alert : alerts) alert->setDidDismiss(nullptr);
  clearPresentedAlerts();
  Pasteboard::generalPasteboard().resetForTests();
  ImagePickerController::setCameraAvailable(false);
  TextMeasure::setMetric(nullptr);
  if (!alerts.empty() || !windows.empty()) Compositor::shared().setNeedsDisplay();
}

}  // namespace hostkit
