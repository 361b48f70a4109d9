#include "hostkit/ui/input/LeavableScreen.h"

#include <memory>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {

bool leaveFrontScreen() {
  if (Responder::firstResponder() || !AlertView::shownAlerts().empty()) return false;
  const auto windows = Window::windows();
  if (windows.empty()) return false;
  const auto& views = windows.back()->subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    if ((*it)->isHidden()) continue;
    auto* screen = dynamic_cast<LeavableScreen*>(it->get());
    if (!screen) return false;
    // Leaving takes the screen away: it is kept for the call.
    const std::shared_ptr<View> keep = *it;
    screen->leave();
    return true;
  }
  return false;
}

}  // namespace hostkit
