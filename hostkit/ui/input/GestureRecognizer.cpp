/*
 * Builds tap, swipe and pan recognisers through factories and runs their action when one is fired.
 * fire stores the state and translation first, so the action can read them from the recogniser it
 * is handed.
 */
#include "hostkit/ui/input/GestureRecognizer.h"

namespace hostkit {

std::shared_ptr<GestureRecognizer> GestureRecognizer::tap(Action action, int numberOfTaps) {
  // The constructor is private, which std::make_shared could not reach, so the object is made with
  // new.
  std::shared_ptr<GestureRecognizer> recognizer(new GestureRecognizer(Kind::Tap, std::move(action)));
  recognizer->taps_ = numberOfTaps;
  return recognizer;
}

std::shared_ptr<GestureRecognizer> GestureRecognizer::swipe(unsigned direction, Action action) {
  std::shared_ptr<GestureRecognizer> recognizer(new GestureRecognizer(Kind::Swipe, std::move(action)));
  recognizer->direction_ = direction;
  return recognizer;
}

std::shared_ptr<GestureRecognizer> GestureRecognizer::pan(Action action) {
  return std::shared_ptr<GestureRecognizer>(new GestureRecognizer(Kind::Pan, std::move(action)));
}

void GestureRecognizer::fire(State state, Point translation) {
  state_ = state;
  translation_ = translation;
  // A copy: the action may drop the view that owns this recogniser.
  Action action = action_;
  if (action) action(*this);
}

}  // namespace hostkit
