#ifndef CRANE2D_ACTIONS_CCACTIONINTERVAL_H
#define CRANE2D_ACTIONS_CCACTIONINTERVAL_H

#include "crane2d/actions/CCAction.h"

namespace crane2d {

// An action that runs over its duration: each step turns the elapsed time
// into t = elapsed / duration (at most 1) and applies it with `update`.
class CCActionInterval : public CCFiniteTimeAction {
 public:
  // What a duration of exactly 0 is stored as, so t never divides by zero.
  static constexpr ccTime kMinimumDuration = 1.1920928955078125e-7;

  bool initWithDuration(ccTime duration);

  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override;
  void startWithTarget(CCNode* target) override;
  void step(ccTime dt) override;
  CCActionInterval* reverse() override;

  ccTime getElapsed() const { return m_fElapsed; }
  // Does nothing here; grid effects scale their amplitude with it.
  virtual void setAmplitudeRate(float) {}
  virtual float getAmplitudeRate() { return 0; }

 protected:
  ccTime m_fElapsed = 0;
  bool m_bFirstTick = true;
};

}  // namespace crane2d

#endif
