/*
 * Measures animations against the shared clock and tells code that runs inside a change block
 * which timing applies. Nothing here ticks: progress works out the eased share afresh whenever it
 * is asked.
 */
#include "hostkit/ui/input/Animation.h"

#include <algorithm>
#include <cmath>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"

namespace hostkit {
namespace {

const Timing* g_current = nullptr;

}  // namespace

Timing Timing::startingNow(double duration, AnimationCurve curve) {
  return Timing{Clock::shared().uptime(), std::max(0.0, duration), curve};
}

double Timing::progress() const {
  if (duration <= 0) return 1;
  const double elapsed = Clock::shared().uptime() - start;
  // A reading within kTimeSlack of the end counts as finished, so rounding cannot leave the change
  // a hair short of 1.
  if (elapsed >= duration - Clock::kTimeSlack) return 1;
  // The lower bound serves a start that is still ahead: progress stays 0 until then.
  const double t = std::clamp(elapsed / duration, 0.0, 1.0);
  // The eased curves are quarter and half waves of the same cosine.
  switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return 1 - std::cos(t * M_PI / 2);
    case AnimationCurve::EaseOut: return std::sin(t * M_PI / 2);
    case AnimationCurve::EaseInEaseOut: break;
  }
  return (1 - std::cos(t * M_PI)) / 2;
}

double interpolate(double from, double to, double progress) { return from + (to - from) * progress; }

Rect interpolate(const Rect& from, const Rect& to, double progress) {
  return Rect{interpolate(from.x, to.x, progress), interpolate(from.y, to.y, progress),
              interpolate(from.width, to.width, progress), interpolate(from.height, to.height, progress)};
}

void Animation::animate(double duration, const std::function<void()>& changes, std::function<void()> completion,
                        AnimationCurve curve) {
  const Timing timing = Timing::startingNow(duration, curve);
  animate(timing, changes);
  if (completion) RunLoop::main().schedule(timing.duration, std::move(completion));
}

void Animation::animate(const Timing& timing, const std::function<void()>& changes) {
  // g_current points at the caller's timing, so it holds only while `changes` runs. Putting back
  // `outer` lets an animation started inside another end without losing the outer one's timing for
  // the changes that follow.
  const Timing* outer = g_current;
  g_current = &timing;
  if (changes) changes();
  g_current = outer;
}

const Timing* Animation::current() { return g_current; }

}  // namespace hostkit
