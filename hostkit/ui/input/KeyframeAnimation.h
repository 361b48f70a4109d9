#ifndef HOSTKIT_UI_KEYFRAMEANIMATION_H
#define HOSTKIT_UI_KEYFRAMEANIMATION_H

#include <functional>

namespace hostkit {

// Key-frame view animations. The stretch runs `duration` seconds of
// hostkit's clock, starting `delay` seconds from now. Inside `keyframes`,
// each `addKeyframe` shows its changes over its share of the stretch (start
// and length relative to it, 0 to 1, linear); other changes are shown over
// the whole stretch. As with `Animation`, new values are set at once.
// `completion` runs on the main run loop once the stretch has ended. Main
// thread only.
class KeyframeAnimation {
 public:
  static void animate(double duration, double delay, const std::function<void()>& keyframes,
                      std::function<void()> completion = {});
  // Outside `animate` the changes show at once.
  static void addKeyframe(double relativeStart, double relativeDuration, const std::function<void()>& changes);
};

}  // namespace hostkit

#endif
