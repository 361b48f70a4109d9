#include "hostkit/ui/input/TouchRouter.h"

#include <algorithm>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {
namespace {

// The top of the view's tree: a window, or a view shown on its own (an alert).
const View& rootOf(const View& view) {
  const View* top = &view;
  while (top->superview()) top = top->superview();
  return *top;
}

// A screen point in the view's own points, through every frame, scroll
// offset and transform on the way: a finger reaches what is drawn under it.
Point toLocal(const View& view, Point screen) {
  return view.convertFromWindow(rootOf(view).convertFromSuperview(screen));
}

// The receiver is held while the finger is down; a view nobody shares cannot be.
std::shared_ptr<View> hitIn(View& root, Point screen) {
  View* hit = root.hitTest(root.convertFromSuperview(screen));
  return hit ? hit->weak_from_this().lock() : nullptr;
}

std::shared_ptr<View> frontmostAt(Point screen) {
  if (auto alert = AlertView::shownAlerts(); !alert.empty()) {
    // An alert is modal: a finger beside it still goes to it.
    std::shared_ptr<View> hit = hitIn(*alert.back(), screen);
    return hit ? hit : alert.back();
  }
  auto windows = Window::windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (auto hit = hitIn(**it, screen)) return hit;
  }
  return nullptr;
}

}  // namespace

TouchRouter& TouchRouter::shared() {
  static TouchRouter router;
  return router;
}

View* TouchRouter::receiver(const Touch* touch) const {
  auto it = routes_.find(touch);
  return it == routes_.end() ? nullptr : it->second.view.get();
}

void TouchRouter::touchesBegan(const Touches& touches) {
  for (Touch* touch : touches) {
    std::shared_ptr<View> view = frontmostAt(touch->location());
    if (!view) continue;  // nothing there takes fingers
    auto local = std::make_unique<Touch>(toLocal(*view, touch->location()));
    routes_[touch] = Route{std::move(view), std::move(local)};
  }
  forward(touches, TouchPhase::Began, &Responder::touchesBegan);
}

void TouchRouter::touchesMoved(const Touches& touches) {
  forward(touches, TouchPhase::Moved, &Responder::touchesMoved);
}

void TouchRouter::touchesEnded(const Touches& touches) {
  forward(touches, TouchPhase::Ended, &Responder::touchesEnded);
}

void TouchRouter::touchesCancelled(const Touches& touches) {
  forward(touches, TouchPhase::Cancelled, &Responder::touchesCancelled);
}

void TouchRouter::forward(const Touches& touches, TouchPhase phase, Delivery deliver) {
  // One event per receiving view, carrying its fingers in the order given.
  std::vector<std::pair<std::shared_ptr<View>, Touches>> events;
  for (Touch* touch : touches) {
    auto it = routes_.find(touch);
    if (it == routes_.end()) continue;
    Route& route = it->second;
    if (phase != TouchPhase::Began) route.local->moveTo(toLocal(*route.view, touch->location()), phase);
    auto event = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.first == route.view; });
    if (event == events.end()) event = events.insert(events.end(), {route.view, {}});
    event->second.push_back(route.local.get());
  }
  for (auto& [view, local] : events) ((*view).*deliver)(local);
  if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return;
  for (Touch* touch : touches) routes_.erase(touch);
}

}  // namespace hostkit
