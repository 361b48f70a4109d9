#include "hostkit/ui/input/TouchRouter.h"

#include <algorithm>
#include <cmath>

#include "hostkit/app/Clock.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/containers/Scrollable.h"
#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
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

// The innermost view from `view` outwards whose content can move, or null.
std::shared_ptr<View> scrollableAround(View* view) {
  for (; view; view = view->superview()) {
    auto* scrollable = dynamic_cast<Scrollable*>(view);
    if (scrollable && scrollable->canScrollContent()) return view->weak_from_this().lock();
  }
  return nullptr;
}

// A view whose own tapped() answers a finger: recognisers above it stay out.
bool takesTapsItself(View& view) {
  return dynamic_cast<Control*>(&view) || dynamic_cast<EditableText*>(&view) || dynamic_cast<TableCell*>(&view);
}

// Moves the content of a scrollable view under the screen point `at`.
void scroll(View& view, Point at, double dx, double dy) {
  dynamic_cast<Scrollable&>(view).scrollContentAt(toLocal(view, at), dx, dy);
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

void fireAll(const DragGestures::Recognitions& made) {
  for (const auto& recognition : made) recognition.fire();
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
    DragGestures gestures(*view);
    routes_.insert_or_assign(touch, Route{std::move(view), std::move(local), touch->location(),
                                          Clock::shared().uptime(), std::move(gestures)});
  }
  forward(touches, TouchPhase::Began, &Responder::touchesBegan);
}

void TouchRouter::touchesMoved(const Touches& touches) {
  // Fired once delivered: an action may take the views away.
  DragGestures::Recognitions made;
  forward(dragWith(touches, TouchPhase::Moved, made), TouchPhase::Moved, &Responder::touchesMoved);
  fireAll(made);
}

void TouchRouter::touchesEnded(const Touches& touches) {
  // Found first: the lifting fingers may take their views away.
  auto recognizers = tapRecognizers(touches);
  DragGestures::Recognitions made;
  forward(dragWith(touches, TouchPhase::Ended, made), TouchPhase::Ended, &Responder::touchesEnded);
  for (Touch* touch : touches) routes_.erase(touch);
  for (const auto& recognizer : recognizers) recognizer->fire();
  fireAll(made);
}

std::vector<std::shared_ptr<GestureRecognizer>> TouchRouter::tapRecognizers(const Touches& touches) const {
  std::vector<std::shared_ptr<GestureRecognizer>> found;
  for (Touch* touch : touches) {
    auto it = routes_.find(touch);
    if (it == routes_.end() || it->second.letGo) continue;
    if (distance(touch->location(), it->second.start) > DragGestures::kTapSlop) continue;
    for (View* view = it->second.view.get(); view; view = view->superview()) {
      bool any = false;
      for (const auto& recognizer : view->gestureRecognizers()) {
        if (!recognizer->isSingleTap()) continue;
        if (std::find(found.begin(), found.end(), recognizer) == found.end()) found.push_back(recognizer);
        any = true;
      }
      if (any || takesTapsItself(*view)) break;
    }
  }
  return found;
}

TouchRouter::Touches TouchRouter::dragWith(const Touches& touches, TouchPhase phase, DragGestures::Recognitions& made) {
  Touches rest;
  const double now = Clock::shared().uptime();
  for (Touch* touch : touches) {
    auto it = routes_.find(touch);
    if (it == routes_.end()) continue;
    Route& route = it->second;
    const Point at = touch->location();
    if (!route.dragging && distance(at, route.start) > DragGestures::kTapSlop) {
      // Who has the drag is settled once, when it starts.
      route.dragging = true;
      std::shared_ptr<View> scrolled = scrollableAround(route.view.get());
      if (scrolled && !route.gestures.keepsDragFrom(*scrolled)) {
        route.scrolled = std::move(scrolled);
        route.last = route.start;
      }
    }
    const Point moved = translation(route, at);
    const DragGestures::Recognitions recognized =
        phase == TouchPhase::Ended ? route.gestures.lifted(moved, now - route.startTime) : route.gestures.moved(moved);
    // It was no tap: a pan that began or a swipe made takes the finger, as scrolling does.
    if (!route.letGo && (route.scrolled || !recognized.empty())) letGo(route, at);
    made.insert(made.end(), recognized.begin(), recognized.end());
    if (route.scrolled) {
      // The content follows the finger.
      scroll(*route.scrolled, route.start, route.last.x - at.x, route.last.y - at.y);
      route.last = at;
    }
    if (!route.letGo) rest.push_back(touch);
  }
  return rest;
}

Point TouchRouter::translation(const Route& route, Point screen) {
  const View* view = route.gestures.view();
  if (!view) return {};
  const Point now = toLocal(*view, screen), start = toLocal(*view, route.start);
  return Point{now.x - start.x, now.y - start.y};
}

void TouchRouter::letGo(Route& route, Point screen) {
  route.local->moveTo(toLocal(*route.view, screen), TouchPhase::Cancelled);
  route.view->touchesCancelled({route.local.get()});
  route.letGo = true;
}

bool TouchRouter::scrollWheel(const Point& screen, int dx, int dy) {
  std::shared_ptr<View> under = frontmostAt(screen);
  std::shared_ptr<View> scrolled = scrollableAround(under.get());
  if (!scrolled) return false;
  dynamic_cast<Scrollable&>(*scrolled).scrollNotchesAt(toLocal(*scrolled, screen), dx, dy);
  return true;
}

void TouchRouter::touchesCancelled(const Touches& touches) {
  Touches delivered;  // a dragging finger's view may have let it go already
  DragGestures::Recognitions made;
  for (Touch* touch : touches) {
    auto it = routes_.find(touch);
    if (it == routes_.end()) continue;
    const DragGestures::Recognitions cancelled = it->second.gestures.cancelled();
    made.insert(made.end(), cancelled.begin(), cancelled.end());
    if (!it->second.letGo) delivered.push_back(touch);
  }
  forward(delivered, TouchPhase::Cancelled, &Responder::touchesCancelled);
  for (Touch* touch : touches) routes_.erase(touch);
  fireAll(made);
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
}

}  // namespace hostkit
