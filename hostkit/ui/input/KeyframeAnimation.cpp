/*
 * Turns shares of a stretch into absolute timings and hands them to Animation. animate() publishes
 * its stretch in g_stretch while keyframes runs, and addKeyframe() reads it there, so key frames
 * must be added synchronously inside that call.
 */
#include "hostkit/ui/input/KeyframeAnimation.h"

#include <algorithm>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/Animation.h"

namespace hostkit {
namespace {

// The stretch of the key-frame animation being built, or null.
const Timing* g_stretch = nullptr;

}  // namespace

void KeyframeAnimation::animate(double duration, double delay, const std::function<void()>& keyframes,
                                std::function<void()> completion) {
  delay = std::max(0.0, delay);
  Timing stretch = Timing::startingNow(duration, AnimationCurve::Linear);
  stretch.start += delay;
  // Put back afterwards, so a nested stretch leaves the outer one in force and the pointer does
  // not outlive this local.
  const Timing* outer = g_stretch;
  g_stretch = &stretch;
  Animation::animate(stretch, keyframes);
  g_stretch = outer;
  if (completion) RunLoop::main().schedule(delay + stretch.duration, std::move(completion));
}

void KeyframeAnimation::addKeyframe(double relativeStart, double relativeDuration,
                                    const std::function<void()>& changes) {
  if (!g_stretch) {
    if (changes) changes();
    return;
  }
  const double start = std::clamp(relativeStart, 0.0, 1.0);
  // Cut to end with the stretch: in 2 seconds, start 0.5 and length 0.8 give one second, beginning
  // one second in.
  const double length = std::clamp(relativeDuration, 0.0, 1.0 - start);
  const Timing frame{g_stretch->start + start * g_stretch->duration, length * g_stretch->duration,
                     AnimationCurve::Linear};
  Animation::animate(frame, changes);
}

}  // namespace hostkit
