/*
 * Keeps the view tree: a parent owns its children through shared pointers, a child points back
 * with a raw pointer, and adding or removing changes both sides together. Walks up the back
 * pointers find the window, test ancestry and place frames, while hit testing walks down the child
 * list, whose last entry is the frontmost.
 */
#include "hostkit/ui/View.h"

#include <algorithm>

#include "hostkit/ui/Window.h"

namespace hostkit {

View::~View() {
  // Children held elsewhere outlive this view, so their back pointers must not dangle.
  for (auto& child : subviews_) child->superview_ = nullptr;
}

void View::addSubview(std::shared_ptr<View> view) {
  // Adding an ancestor would close a loop, and the upward walks would never end.
  if (!view || view.get() == this || view->contains(this)) return;
  if (view->superview_ == this) {
    bringSubviewToFront(view.get());
    return;
  }
  view->removeFromSuperview();
  view->superview_ = this;
  subviews_.push_back(std::move(view));
  subviews_.back()->didMoveToSuperview();
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  endEditing();
  auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                         [this](const std::shared_ptr<View>& v) { return v.get() == this; });
  if (it == parent->subviews_.end()) return;
  std::shared_ptr<View> keep = *it;  // lives until this call ends
  parent->subviews_.erase(it);
  superview_ = nullptr;
  didMoveToSuperview();
}

void View::bringSubviewToFront(View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [view](const std::shared_ptr<View>& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // With A, B, C, bringing A forward gives B, C, A; the others keep their order.
  std::rotate(it, it + 1, subviews_.end());
}

Window* View::window() {
  View* top = this;
  while (top->superview_) top = top->superview_;
  return dynamic_cast<Window*>(top);
}

bool View::contains(const View* view) const {
  for (; view; view = view->superview_)
    if (view == this) return true;
  return false;
}

Rect View::frameInWindow() const {
  Rect rect = frame_;
  // The topmost view's own origin is left out: (5, 5) in a parent at (10, 20) gives (15, 25)
  // wherever the window stands.
  for (const View* up = superview_; up && up->superview_; up = up->superview_) {
    rect.x += up->frame_.x;
    rect.y += up->frame_.y;
  }
  if (!superview_) rect.x = rect.y = 0;
  return rect;
}

View* View::hitTest(const Point& point) {
  if (hidden_ || alpha_ < 0.01 || !interaction_) return nullptr;
  // The point is in this view's own coordinates. The right and bottom edges lie outside, and a
  // child cannot be hit where it sticks out of its parent.
  if (point.x < 0 || point.y < 0 || point.x >= frame_.width || point.y >= frame_.height) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const Rect& f = (*it)->frame_;
    if (View* hit = (*it)->hitTest(Point{point.x - f.x, point.y - f.y})) return hit;
  }
  return this;
}

void View::addTransition(const std::string& key, const Transition& transition) {
  for (auto& entry : transitions_) {
    if (entry.first == key) {
      entry.second = transition;
      return;
    }
  }
  transitions_.emplace_back(key, transition);
}

const Transition* View::transition(const std::string& key) const {
  for (const auto& entry : transitions_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

bool View::endEditing() {
  Responder* first = Responder::firstResponder();
  auto* view = dynamic_cast<View*>(first);
  if (!view || !contains(view)) return false;
  return view->resignFirstResponder();
}

}  // namespace hostkit
