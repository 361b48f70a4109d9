#ifndef HOSTKIT_UI_ANIMATION_H
#define HOSTKIT_UI_ANIMATION_H

#include <functional>

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

// How a change is spread over its time: evenly, or slow at the start and the
// end (EaseInEaseOut), at the start only (EaseIn) or at the end only (EaseOut).
enum class AnimationCurve { Linear, EaseInEaseOut, EaseIn, EaseOut };

// A stretch of hostkit's clock over which a change is shown.
struct Timing {
  double start = 0;
  double duration = 0;
  AnimationCurve curve = AnimationCurve::EaseInEaseOut;

  // Starts now on the shared clock.
  static Timing startingNow(double duration, AnimationCurve curve);
  // The eased share of the change shown now, 0 to 1.
  double progress() const;
  bool isRunning() const { return progress() < 1; }
};

double interpolate(double from, double to, double progress);
Rect interpolate(const Rect& from, const Rect& to, double progress);

// View animations. The frames and alphas that `changes` sets take their new
// values at once (so layout and hit tests see them), while what is shown
// moves from the shown value to the new one over `duration` seconds of
// hostkit's clock. `completion` runs on the main run loop once the duration
// has passed (on its next turn for a duration of 0). Main thread only.
class Animation {
 public:
  static void animate(double duration, const std::function<void()>& changes,
                      std::function<void()> completion = {},
                      AnimationCurve curve = AnimationCurve::EaseInEaseOut);
  // Shows the changes over a given stretch (one that may start later).
  static void animate(const Timing& timing, const std::function<void()>& changes);
  // The timing that changes made now are shown with, or null outside
  // `animate`.
  static const Timing* current();
};

}  // namespace hostkit

#endif
