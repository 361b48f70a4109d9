/*
 * Keeps the clock of actions that last for a time: startWithTarget rewinds it, step advances it
 * and hands update a fraction, and isDone compares it with the duration.
 */
#include "crane2d/actions/CCActionInterval.h"

#include <algorithm>

#include "crane2d/actions/CCActionSupport.h"

namespace crane2d {

bool CCActionInterval::initWithDuration(ccTime duration) {
  m_fDuration = duration == 0 ? kMinimumDuration : duration;
  m_fElapsed = 0;
  m_bFirstTick = true;
  return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
  // The copy gets the duration but a fresh clock, so copying a half-run action gives one that
  // starts from zero.
  return actions::copyAction<CCActionInterval, CCFiniteTimeAction>(
      this, zone, [&](CCActionInterval* copy) { copy->initWithDuration(m_fDuration); });
}

bool CCActionInterval::isDone() { return m_fElapsed >= m_fDuration; }

void CCActionInterval::startWithTarget(CCNode* target) {
  CCFiniteTimeAction::startWithTarget(target);
  m_fElapsed = 0;
  m_bFirstTick = true;
}

void CCActionInterval::step(ccTime dt) {
  if (m_bFirstTick) {
    // The first step after a start applies t = 0; its delta is dropped.
    m_bFirstTick = false;
    m_fElapsed = 0;
  } else {
    m_fElapsed += dt;
  }
  // With a duration of 2 and steps of 0.5, t goes 0, 0.25, 0.5 and so on; an elapsed time of 2.3
  // would give 1.15 and is cut to 1.
  update(std::min<ccTime>(1, m_fElapsed / m_fDuration));
}

CCActionInterval* CCActionInterval::reverse() { return nullptr; }

}  // namespace crane2d
