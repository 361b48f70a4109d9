#ifndef HOSTKIT_UI_DRAGGESTURES_H
#define HOSTKIT_UI_DRAGGESTURES_H

#include <memory>
#include <vector>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/input/GestureRecognizer.h"

namespace hostkit {

class View;

// The swipe and pan recognisers one finger's drag drives, as a phone's do:
// those of the nearest view, from the one the finger went down on outwards,
// that has any. A pan begins once the finger is further from where it went
// down than a tap may move, changes as it moves (the translation since it
// went down) and ends when it is lifted; unless it is recognised
// simultaneously it then holds the drag and the swipes stay out. A swipe is
// recognised on the lift of a quick stroke long enough and mostly along its
// direction. Translations are in the recognisers' view's points. The touch
// router drives one per finger; the test driver's drag drives one too.
class DragGestures {
 public:
  // How far a finger may move and still tap, in points: a finger's jitter.
  static constexpr double kTapSlop = 10;
  // A swipe is a flick: at least this far (points) ...
  static constexpr double kSwipeMinDistance = 50;
  // ... from finger down to lift within this many seconds ...
  static constexpr double kSwipeMaxDuration = 0.5;
  // ... and straying sideways at most this part of its length (about 27°).
  static constexpr double kSwipeMaxSlant = 0.5;

  // A recogniser to fire, in the state and with the translation it is in.
  struct Recognition {
    std::shared_ptr<GestureRecognizer> recognizer;
    GestureRecognizer::State state;
    Point translation;
    void fire() const { recognizer->fire(state, translation); }
  };
  using Recognitions = std::vector<Recognition>;

  explicit DragGestures(View& touched);

  // The view of the recognisers, or null when no view on the way has any.
  View* view() const { return view_.get(); }

  // The drag goes over content that `scrolled` (the finger's view or one
  // around it) moves: the nearer of the two has it. True when the
  // recognisers' view lies inside `scrolled`: they keep the drag and nothing
  // scrolls. Otherwise the content scrolls and only the recognisers that are
  // recognised simultaneously stay.
  bool keepsDragFrom(const View& scrolled);

  // The finger is `translation` from where it went down: what that makes.
  Recognitions moved(Point translation);
  // The finger is lifted `seconds` after it went down: the pans end, and
  // the swipes the stroke makes are recognised.
  Recognitions lifted(Point translation, double seconds);
  // The finger is cancelled: the pans that began are cancelled.
  Recognitions cancelled();

 private:
  // The swipe direction of a stroke, or 0 when it is not a swipe.
  static unsigned swipeDirection(Point translation, double seconds);

  std::shared_ptr<View> view_;
  std::vector<std::shared_ptr<GestureRecognizer>> pans_;
  std::vector<std::shared_ptr<GestureRecognizer>> swipes_;
  bool panning_ = false;
};

}  // namespace hostkit

#endif
