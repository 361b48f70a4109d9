#ifndef HOSTKIT_UI_GESTURERECOGNIZER_H
#define HOSTKIT_UI_GESTURERECOGNIZER_H

#include <functional>
#include <memory>

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

class View;

// A tap, swipe or pan recogniser attached to a view. A finger's tap fires the
// single-tap ones (see TouchRouter), its drag the swipes and pans
// (DragGestures); the test driver may also fire one with a state and a
// translation.
class GestureRecognizer {
 public:
  enum class Kind { Tap, Swipe, Pan };
  enum class State { Possible, Began, Changed, Ended, Cancelled };
  enum Direction : unsigned { kRight = 1, kLeft = 2, kUp = 4, kDown = 8 };
  using Action = std::function<void(GestureRecognizer&)>;

  static std::shared_ptr<GestureRecognizer> tap(Action action, int numberOfTaps = 1);
  static std::shared_ptr<GestureRecognizer> swipe(unsigned direction, Action action);
  static std::shared_ptr<GestureRecognizer> pan(Action action);

  Kind kind() const { return kind_; }
  State state() const { return state_; }
  unsigned direction() const { return direction_; }
  int numberOfTapsRequired() const { return taps_; }
  // What one tap fires.
  bool isSingleTap() const { return kind_ == Kind::Tap && taps_ == 1; }
  // The pan's movement since its finger went down, in the view's coordinates.
  Point translation() const { return translation_; }
  // Whether it is recognised together with the view's other recognisers.
  bool recognizesSimultaneously() const { return simultaneous_; }
  void setRecognizesSimultaneously(bool on) { simultaneous_ = on; }
  View* view() const { return view_; }

  // Test driver: the gesture is recognised in `state` with `translation`.
  void fire(State state = State::Ended, Point translation = {});

 private:
  friend class View;
  GestureRecognizer(Kind kind, Action action) : kind_(kind), action_(std::move(action)) {}

  Kind kind_;
  Action action_;
  State state_ = State::Possible;
  unsigned direction_ = kRight;
  int taps_ = 1;
  Point translation_;
  bool simultaneous_ = false;
  View* view_ = nullptr;
};

}  // namespace hostkit

#endif
