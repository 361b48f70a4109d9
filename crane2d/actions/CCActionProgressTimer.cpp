/*
 * Animates the percentage of a progress timer by linear interpolation between two values. One
 * action reads its starting value from the timer when it starts, the other is given both ends.
 * Both pass through the same helper, which checks the target's type on each update.
 */
#include "crane2d/actions/CCActionProgressTimer.h"

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/misc_nodes/CCProgressTimer.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

// The cast yields null for a null target as well as for a node of another type, and both callers
// test for that.
CCProgressTimer* timerOf(CCNode* target) { return dynamic_cast<CCProgressTimer*>(target); }

// Going from 20 to 80 at t = 0.5 sets 50. A falling range works the same way.
void setPercentage(CCNode* target, float from, float to, ccTime t) {
  if (CCProgressTimer* timer = timerOf(target)) timer->setPercentage(static_cast<float>(from + (to - from) * t));
}

}  // namespace

CCProgressTo* CCProgressTo::actionWithDuration(ccTime duration, float percent) {
  return made<CCProgressTo>([&](CCProgressTo* a) { return a->initWithDuration(duration, percent); });
}

// m_fFrom is not a parameter here; startWithTarget fills it in.
bool CCProgressTo::initWithDuration(ccTime duration, float percent) {
  CCActionInterval::initWithDuration(duration);
  m_fTo = percent;
  return true;
}

CCObject* CCProgressTo::copyWithZone(CCZone* zone) {
  return copyAction<CCProgressTo, CCActionInterval>(
      this, zone, [&](CCProgressTo* copy) { copy->initWithDuration(m_fDuration, m_fTo); });
}

// Because of the restart from empty, a timer at 100 sent to 50 rises from 0 to 50 instead of
// falling.
void CCProgressTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  CCProgressTimer* timer = timerOf(target);
  m_fFrom = timer ? timer->getPercentage() : 0;
  // A repeated progress-to starts again from empty.
  if (m_fFrom == 100) m_fFrom = 0;
}

void CCProgressTo::update(ccTime t) { setPercentage(m_pTarget, m_fFrom, m_fTo, t); }

CCProgressFromTo* CCProgressFromTo::actionWithDuration(ccTime duration, float fromPercentage,
                                                       float toPercentage) {
  return made<CCProgressFromTo>(
      [&](CCProgressFromTo* a) { return a->initWithDuration(duration, fromPercentage, toPercentage); });
}

bool CCProgressFromTo::initWithDuration(ccTime duration, float fromPercentage, float toPercentage) {
  CCActionInterval::initWithDuration(duration);
  m_fFrom = fromPercentage;
  m_fTo = toPercentage;
  return true;
}

CCObject* CCProgressFromTo::copyWithZone(CCZone* zone) {
  return copyAction<CCProgressFromTo, CCActionInterval>(
      this, zone, [&](CCProgressFromTo* copy) { copy->initWithDuration(m_fDuration, m_fFrom, m_fTo); });
}

// The timer's current percentage is not consulted, so the first update jumps to m_fFrom plus its
// share of the range.
void CCProgressFromTo::update(ccTime t) { setPercentage(m_pTarget, m_fFrom, m_fTo, t); }

CCActionInterval* CCProgressFromTo::reverse() { return actionWithDuration(m_fDuration, m_fTo, m_fFrom); }

}  // namespace crane2d
