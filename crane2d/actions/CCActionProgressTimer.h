#ifndef CRANE2D_ACTIONS_CCACTIONPROGRESSTIMER_H
#define CRANE2D_ACTIONS_CCACTIONPROGRESSTIMER_H

// Interval actions that drive a progress timer's percentage. On any other
// target they do nothing.
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCProgressTo : public CCActionInterval {
 public:
  static CCProgressTo* actionWithDuration(ccTime duration, float percent);
  bool initWithDuration(ccTime duration, float percent);

  CCObject* copyWithZone(CCZone* zone) override;
  // Starts from the timer's percentage, but from 0 when it is at exactly 100.
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  float m_fTo = 0;
  float m_fFrom = 0;
};

class CCProgressFromTo : public CCActionInterval {
 public:
  static CCProgressFromTo* actionWithDuration(ccTime duration, float fromPercentage, float toPercentage);
  bool initWithDuration(ccTime duration, float fromPercentage, float toPercentage);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  float m_fTo = 0;
  float m_fFrom = 0;
};

}  // namespace crane2d

#endif
