/*
 * Computes values along a curve and writes them to a modifier's target. Below time 1 modify() asks
 * the interpolator; from 1 on it writes the end value itself, so the target lands on it exactly.
 */
#include "CraneSound/CDPropertyModifier.h"

#include <cmath>

float CDFloatInterpolator::interpolate(float t) const {
  if (!(t < 1.0f)) return end_;
  switch (interpolationType_) {
    case kIT_Linear:
      return start_ + (end_ - start_) * t;
    case kIT_SCurve: {
      // Slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625, and t = 0.5 gives 0.5.
      const float s = t * t * (3.0f - 2.0f * t);
      return start_ + (end_ - start_) * s;
    }
    case kIT_Exponential:
      // Rises start slowly and falls start fast: at t = 0.5 a rise has covered 0.03025 of the way,
      // a fall 0.96875.
      if (end_ > start_) {
        const float a = t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
        return start_ + (end_ - start_) * a;
      }
      return start_ + (1.0f - std::pow(2.0f, -10.0f * t)) * (end_ - start_);
    default:
      return 0;
  }
}

CDPropertyModifier::CDPropertyModifier(std::shared_ptr<void> target, int interpolationType, float startVal,
                                       float endVal)
    : interpolator_(interpolationType, startVal, endVal),
      startValue_(startVal),
      endValue_(endVal),
      target_(std::move(target)) {}

void CDPropertyModifier::modify(float t) {
  if (t < 1.0f) {
    setTargetProperty(interpolator_.interpolate(t));
    return;
  }
  setTargetProperty(endValue_);
  if (stopTargetWhenComplete_) stopTarget();
}

void CDPropertyModifier::setStartValue(float value) {
  startValue_ = value;
  interpolator_.setStart(value);
}

void CDPropertyModifier::setEndValue(float value) {
  endValue_ = value;
  interpolator_.setEnd(value);
}
