/*
 * Drives views directly, with no touch routed from the screen. Searches walk the windows and then
 * the shown alerts, and hand back raw pointers that the view tree still owns. tap and drag ask
 * isTappable before doing anything, and typeInto goes through tap. Alert buttons are pressed
 * through dismiss instead, on the last entry of AlertView::shownAlerts(), which is taken as the
 * frontmost.
 */
#include "hostkit/ui/input/UiDriver.h"

#include "hostkit/ui/input/DragGestures.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {
namespace {

// Pre-order: a view is listed before its subviews, so when several views share a tag findByTag
// returns the outer or earlier one.
void collect(View& view, const std::function<bool(const View&)>& match, std::vector<View*>& out) {
  if (match(view)) out.push_back(&view);
  for (const auto& child : view.subviews()) collect(*child, match, out);
}

View* root(View& view) {
  View* top = &view;
  while (top->superview()) top = top->superview();
  return top;
}

}  // namespace

std::vector<View*> UiDriver::find(const std::function<bool(const View&)>& match) {
  std::vector<View*> found;
  for (Window* window : Window::windows()) collect(*window, match, found);
  for (const auto& alert : AlertView::shownAlerts()) collect(*alert, match, found);
  return found;
}

std::vector<View*> UiDriver::findByClass(const std::string& className) {
  return find([&](const View& v) { return v.className() == className; });
}

std::vector<View*> UiDriver::findByText(const std::string& text) {
  return find([&](const View& v) { return v.displayedText() == text; });
}

View* UiDriver::findByTag(int tag) {
  auto found = find([&](const View& v) { return v.tag() == tag; });
  return found.empty() ? nullptr : found.front();
}

bool UiDriver::isTappable(View& view) {
  // Starts at the view itself and climbs to the root, so one hidden or non-interactive ancestor is
  // enough to refuse.
  for (View* up = &view; up; up = up->superview())
    if (up->isHidden() || up->alpha() < 0.01 || !up->isUserInteractionEnabled()) return false;
  if (auto* button = dynamic_cast<Button*>(&view); button && !button->isEnabled()) return false;
  View* top = root(view);
  auto* alert = dynamic_cast<AlertView*>(top);
  // Inside an alert no hit test is made; being in the frontmost alert is enough.
  if (alert) {
    auto front = topAlert();
    return front.get() == alert;
  }
  // A root that is not a Window means the view is detached, and any shown alert blocks the windows
  // behind it.
  if (!dynamic_cast<Window*>(top) || !AlertView::shownAlerts().empty()) return false;
  // A frame at (10, 20) sized 100 by 40 is probed at (60, 40). The hit may be something inside the
  // view.
  Rect frame = view.frameInWindow();
  View* hit = top->hitTest(Point{frame.x + frame.width / 2, frame.y + frame.height / 2});
  return view.contains(hit);
}

bool UiDriver::tap(View& view) {
  if (!isTappable(view)) return false;
  // The view's single-tap recognisers see the same tap; taken first, since
  // the tap may remove the view.
  const auto recognizers = view.gestureRecognizers();
  view.tapped();
  for (const auto& recognizer : recognizers)
    if (recognizer->isSingleTap()) recognizer->fire();
  return true;
}

bool UiDriver::drag(View& view, Point translation, double seconds) {
  if (!isTappable(view)) return false;
  // A few moves on the way, as the platform reports a moving finger.
  constexpr int kMoves = 4;
  DragGestures gestures(view);
  // A translation of 40 is reported as 10, 20, 30 and 40, so the last move already covers the
  // whole way before the lift.
  for (int i = 1; i <= kMoves; ++i) {
    for (const auto& recognition : gestures.moved(Point{translation.x * i / kMoves, translation.y * i / kMoves}))
      recognition.fire();
  }
  for (const auto& recognition : gestures.lifted(translation, seconds)) recognition.fire();
  return true;
}

bool UiDriver::typeInto(EditableText& field, const std::string& utf8) {
  if (!tap(field)) return false;
  // The keyboard is given no field, so the tap above must have moved the focus first.
  return KeyboardDriver::type(utf8);
}

GestureRecognizer* UiDriver::recognizer(View& view, GestureRecognizer::Kind kind, unsigned direction) {
  for (const auto& recognizer : view.gestureRecognizers())
    if (recognizer->kind() == kind && (kind != GestureRecognizer::Kind::Swipe || recognizer->direction() == direction))
      return recognizer.get();
  return nullptr;
}

std::shared_ptr<AlertView> UiDriver::topAlert() {
  auto alerts = AlertView::shownAlerts();
  return alerts.empty() ? nullptr : alerts.back();
}

bool UiDriver::pressAlertButton(const std::string& title) {
  auto alert = topAlert();
  if (!alert) return false;
  const auto& buttons = alert->buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == title) {
      // The local shared_ptr keeps the alert alive through dismiss. With duplicate titles the
      // first button wins.
      alert->dismiss(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

bool UiDriver::pressAlertButton(int index) {
  auto alert = topAlert();
  if (!alert || index < 0 || static_cast<size_t>(index) >= alert->buttons().size()) return false;
  alert->dismiss(index);
  return true;
}

}  // namespace hostkit
