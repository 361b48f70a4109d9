/*
 * Keeps the view tree, converts points between its coordinate spaces, finds the view under a
 * finger and tracks animated changes. A parent owns its children through shared pointers and a
 * child points back with a raw superview_; adding, removing and destruction keep the two in step.
 * frame_, alpha_ and transform_ take their final values at once, while the presented getters blend
 * towards them from what was shown when the motion began.
 */
#include "hostkit/ui/views/View.h"

#include <algorithm>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {
namespace {

// The box around the corners of `rect`, each placed by `place`.
template <typename Place>
Rect boxAroundCorners(const Rect& rect, const Place& place) {
  const double right = rect.x + rect.width, bottom = rect.y + rect.height;
  const Point corners[] = {place(Point{rect.x, rect.y}), place(Point{right, rect.y}), place(Point{rect.x, bottom}),
                           place(Point{right, bottom})};
  // Starts from a real corner rather than 0, so a box lying wholly at negative or large
  // coordinates is not stretched to the origin.
  double left = corners[0].x, top = corners[0].y, farRight = left, farBottom = top;
  for (const Point& p : corners) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    farRight = std::max(farRight, p.x);
    farBottom = std::max(farBottom, p.y);
  }
  return Rect{left, top, farRight - left, farBottom - top};
}

// The curve a transition's timing name stands for; any other name runs linear.
AnimationCurve curveNamed(const std::string& timing) {
  if (timing == "easeInEaseOut") return AnimationCurve::EaseInEaseOut;
  if (timing == "easeIn") return AnimationCurve::EaseIn;
  if (timing == "easeOut") return AnimationCurve::EaseOut;
  return AnimationCurve::Linear;
}

}  // namespace

// Children with other owners outlive this view, so their raw back pointers must be cleared.
View::~View() {
  for (auto& child : subviews_) child->superview_ = nullptr;
}

void View::setNeedsDisplay() const { Compositor::shared().setNeedsDisplay(); }

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  setNeedsDisplay();
}

void View::setBackgroundColor(const Color& color) {
  if (color == background_) return;
  background_ = color;
  setNeedsDisplay();
}

void View::setCornerRadius(double radius) {
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
  if (clips == clips_) return;
  clips_ = clips;
  setNeedsDisplay();
}

void View::setBoundsOrigin(const Point& origin) {
  boundsOrigin_ = origin;
  setNeedsDisplay();
}

void View::addSubview(std::shared_ptr<View> view) {
  // view->contains(this) refuses an ancestor: the cycle it would make leaves window() walking up
  // for ever.
  if (!view || view.get() == this || view->contains(this)) return;
  if (view->superview_ == this) {
    bringSubviewToFront(view.get());
    return;
  }
  // A view has one parent at a time. When it has an old one, didMoveToSuperview() runs twice: here
  // with no superview, then below with the new one.
  view->removeFromSuperview();
  view->superview_ = this;
  subviews_.push_back(std::move(view));
  setNeedsDisplay();
  subviews_.back()->didMoveToSuperview();
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // Done while the view is still attached, so a first responder inside it resigns before the tree
  // changes.
  endEditing();
  auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                         [this](const std::shared_ptr<View>& v) { return v.get() == this; });
  if (it == parent->subviews_.end()) return;
  std::shared_ptr<View> keep = *it;  // lives until this call ends
  parent->subviews_.erase(it);
  superview_ = nullptr;
  setNeedsDisplay();
  didMoveToSuperview();
}

void View::bringSubviewToFront(View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [view](const std::shared_ptr<View>& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // Moves the view to the end and keeps the others in order: [a, b, c, d] with b becomes [a, c, d,
  // b]. The last child is the front one, which hitTest() asks first.
  std::rotate(it, it + 1, subviews_.end());
  setNeedsDisplay();
}

Window* View::window() {
  View* top = this;
  while (top->superview_) top = top->superview_;
  // Null when the topmost ancestor is not a Window, as for a detached tree.
  return dynamic_cast<Window*>(top);
}

// Walks up from the given view, so a view contains itself, and null is contained by none.
bool View::contains(const View* view) const {
  for (; view; view = view->superview_)
    if (view == this) return true;
  return false;
}

// Undoes convertToSuperview() in reverse: adds the parent's scroll, measures from the frame's
// centre, inverts the transform, then measures from the corner again. With the parent scrolled to
// y 100 and an untransformed frame at (10, 120), the point (20, 30) becomes (10, 10).
Point View::convertFromSuperview(const Point& point) const {
  const Point scroll = superview_ ? superview_->boundsOrigin_ : Point{};
  double x = point.x + scroll.x - frame_.x - frame_.width / 2;
  double y = point.y + scroll.y - frame_.y - frame_.height / 2;
  const Transform& t = transform_;
  if (!t.isIdentity()) {
    const double det = t.a * t.d - t.b * t.c;
    // A transform that flattens the view has no inverse; a negative point lies outside the bounds,
    // so hitTest() misses the view.
    if (det == 0) return Point{-1, -1};
    const double dx = x - t.tx, dy = y - t.ty;
    x = (t.d * dx - t.c * dy) / det;
    y = (t.a * dy - t.b * dx) / det;
  }
  return Point{x + frame_.width / 2, y + frame_.height / 2};
}

// The transform acts about the frame's centre, so half the size comes off before it and goes back
// after. In a 40 by 20 view at the origin, turned a quarter, (40, 10) is (20, 0) from the centre,
// turns to (0, 20) and lands at (20, 30).
Point View::convertToSuperview(const Point& point) const {
  const Point scroll = superview_ ? superview_->boundsOrigin_ : Point{};
  const double x = point.x - frame_.width / 2, y = point.y - frame_.height / 2;
  const Transform& t = transform_;
  return Point{t.a * x + t.c * y + t.tx + frame_.width / 2 + frame_.x - scroll.x,
               t.b * x + t.d * y + t.ty + frame_.height / 2 + frame_.y - scroll.y};
}

Point View::convertFromWindow(const Point& point) const {
  // The topmost view's own space serves as window space, so its frame and transform do not count.
  if (!superview_) return point;
  return convertFromSuperview(superview_->convertFromWindow(point));
}

Point View::convertToWindow(const Point& point) const {
  if (!superview_) return point;
  return superview_->convertToWindow(convertToSuperview(point));
}

Rect View::convertToWindow(const Rect& rect) const {
  return boxAroundCorners(rect, [this](const Point& p) { return convertToWindow(p); });
}

// Built from the final frame and transform, not from those shown midway through an animation. A 40
// by 20 view turned a quarter gives a box 20 by 40.
Rect View::frameInWindow() const { return convertToWindow(Rect{0, 0, frame_.width, frame_.height}); }

// Passes through the topmost ancestor's space, so the result has meaning only when both views
// share that ancestor.
Rect View::frameIn(const View& other) const {
  return boxAroundCorners(Rect{0, 0, frame_.width, frame_.height},
                          [this, &other](const Point& p) { return other.convertFromWindow(convertToWindow(p)); });
}

// Asks children from front to back, so the deepest view under the point wins. A view that is
// hidden, almost transparent or closed to interaction shuts out its whole subtree, and so does a
// point outside its bounds, even where a child sticks out.
View* View::hitTest(const Point& point) {
  if (hidden_ || alpha_ < 0.01 || !interaction_) return nullptr;
  if (point.x < 0 || point.y < 0 || point.x >= frame_.width || point.y >= frame_.height) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if (View* hit = (*it)->hitTest((*it)->convertFromSuperview(point))) return hit;
  }
  return this;
}

void View::setFrame(const Rect& frame) {
  const bool moved = frame.x != frame_.x || frame.y != frame_.y;
  const bool resized = frame.width != frame_.width || frame.height != frame_.height;
  if (const Timing* timing = Animation::current()) {
    // Starts from what is shown now and must read it before frame_ changes: a view caught at x 50
    // on its way to 100, then sent to 200, moves on from 50 without a jump.
    frameMotion_.emplace(presentedFrame(), *timing);
  } else if (frameMotion_ || moved || resized) {
    frameMotion_.reset();  // outside an animation a change shows at once
  } else {
    return;  // already there: nothing to lay out or draw
  }
  frame_ = frame;
  setNeedsDisplay();
  // Runs once frame_ holds the final size; a plain move needs no layout.
  if (resized) layoutSubviews();
}

// Follows the same three cases as setFrame(): start a motion from the shown value, drop a running
// one, or return when nothing changes.
void View::setAlpha(double alpha) {
  if (const Timing* timing = Animation::current()) {
    alphaMotion_.emplace(presentedAlpha(), *timing);
  } else if (alphaMotion_ || alpha != alpha_) {
    alphaMotion_.reset();
  } else {
    return;
  }
  alpha_ = alpha;
  setNeedsDisplay();
}

void View::setTransform(const Transform& transform) {
  if (const Timing* timing = Animation::current()) {
    transformMotion_.emplace(presentedTransform(), *timing);
  } else if (transformMotion_ || !(transform == transform_)) {
    transformMotion_.reset();
  } else {
    return;
  }
  transform_ = transform;
  setNeedsDisplay();
}

Transform View::presentedTransform() const {
  if (!transformMotion_) return transform_;
  const Transform& from = transformMotion_->first;
  const double p = transformMotion_->second.progress();
  // Blends the six coefficients separately; the angle itself is not what is interpolated.
  return Transform{interpolate(from.a, transform_.a, p),   interpolate(from.b, transform_.b, p),
                   interpolate(from.c, transform_.c, p),   interpolate(from.d, transform_.d, p),
                   interpolate(from.tx, transform_.tx, p), interpolate(from.ty, transform_.ty, p)};
}

// Goes through setFrame(), so it animates like a frame change. A 20 by 10 view centred on (50, 50)
// gets its origin at (40, 45).
void View::setCenter(const Point& center) {
  Rect moved = frame_;
  moved.x = center.x - frame_.width / 2;
  moved.y = center.y - frame_.height / 2;
  setFrame(moved);
}

void View::sendSubviewToBack(View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [view](const std::shared_ptr<View>& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // Moves the view to the start and keeps the others in order: [a, b, c, d] with c becomes [c, a,
  // b, d].
  std::rotate(subviews_.begin(), it, it + 1);
  setNeedsDisplay();
}

Rect View::presentedFrame() const {
  if (!frameMotion_) return frame_;
  return interpolate(frameMotion_->first, frame_, frameMotion_->second.progress());
}

double View::presentedAlpha() const {
  if (!alphaMotion_) return alpha_;
  return interpolate(alphaMotion_->first, alpha_, alphaMotion_->second.progress());
}

void View::addTransition(const std::string& key, const Transition& transition, std::function<void()> completion) {
  const Timing timing = Timing::startingNow(transition.duration, curveNamed(transition.timing));
  auto it = std::find_if(transitions_.begin(), transitions_.end(), [&](const auto& e) { return e.key == key; });
  // A key holds one transition: adding it again replaces the entry in place and restarts its
  // timing.
  if (it != transitions_.end()) {
    it->transition = transition;
    it->timing = timing;
  } else {
    transitions_.push_back(ShownTransition{key, transition, timing});
  }
  setNeedsDisplay();
  if (!completion) return;
  // A weak reference lets the view die before the timer fires. The view must be owned by a
  // shared_ptr, or this is empty and the completion never runs. Replacing or removing the
  // transition does not cancel the completion.
  std::weak_ptr<View> self = weak_from_this();
  RunLoop::main().schedule(timing.duration, [self, done = std::move(completion)] {
    if (!self.expired()) done();
  });
}

// The pointer leads into transitions_, so use it before transitions are next added or removed.
const Transition* View::transition(const std::string& key) const {
  for (const auto& entry : transitions_)
    if (entry.key == key) return &entry.transition;
  return nullptr;
}

bool View::isTransitionRunning(const std::string& key) const {
  for (const auto& entry : transitions_)
    if (entry.key == key) return entry.timing.isRunning();
  return false;
}

double View::transitionProgress(const std::string& key) const {
  for (const auto& entry : transitions_)
    if (entry.key == key) return entry.timing.progress();
  // An unknown key reads as finished.
  return 1;
}

void View::removeTransition(const std::string& key) {
  const auto gone =
      std::remove_if(transitions_.begin(), transitions_.end(), [&](const auto& e) { return e.key == key; });
  if (gone == transitions_.end()) return;
  transitions_.erase(gone, transitions_.end());
  setNeedsDisplay();
}

void View::touchesEnded(const Touches& touches) {
  const Rect inside = bounds();
  for (const Touch* touch : touches) {
    const Point at = touch->location();
    if (at.x >= 0 && at.y >= 0 && at.x < inside.width && at.y < inside.height) {
      tapped();
      // One tap at most per call, however many fingers lifted inside.
      return;
    }
  }
}

bool View::endEditing() {
  Responder* first = Responder::firstResponder();
  auto* view = dynamic_cast<View*>(first);
  // Only a first responder that is this view or lies below it is asked to resign; another keeps
  // its place and the result is false.
  if (!view || !contains(view)) return false;
  return view->resignFirstResponder();
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  // Set before the move below empties the pointer. The recognizer must not be null, and its link
  // back is this view's raw address.
  recognizer->view_ = this;
  recognizers_.push_back(std::move(recognizer));
}

}  // namespace hostkit
