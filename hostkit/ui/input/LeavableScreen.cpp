#include "hostkit/ui/input/LeavableScreen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {
namespace {

// The part of both rectangles, empty (zero wide or high) when they do not meet.
Rect common(const Rect& a, const Rect& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const double right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return Rect{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

bool holds(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Where a window's own view lies on the screen: within the window's frame,
// where the window shows and takes fingers.
Rect onScreen(const Window& window, const View& view) {
  Rect shown = view.frameInWindow();
  shown.x += window.frame().x;
  shown.y += window.frame().y;
  return common(shown, window.frame());
}

}  // namespace

bool leaveFrontScreen() {
  if (Responder::firstResponder() || !AlertView::shownAlerts().empty()) return false;
  // The windows' own views from the front: the first leavable one not
  // wholly hidden by one view in front of it is left.
  std::vector<Rect> inFront;
  const auto windows = Window::windows();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    const auto& views = (*window)->subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
      if ((*it)->isHidden()) continue;
      const Rect shown = onScreen(**window, **it);
      if (shown.width <= 0 || shown.height <= 0) continue;  // off its window: nothing of it shows
      auto* screen = dynamic_cast<LeavableScreen*>(it->get());
      const bool covered =
          std::any_of(inFront.begin(), inFront.end(), [&shown](const Rect& front) { return holds(front, shown); });
      if (screen && !covered) {
        // Leaving takes the screen away: it is kept for the call.
        const std::shared_ptr<View> keep = *it;
        screen->leave();
        return true;
      }
      inFront.push_back(shown);
    }
  }
  return false;
}

}  // namespace hostkit
