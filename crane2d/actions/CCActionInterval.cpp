#include "crane2d/actions/CCActionInterval.h"

#include <algorithm>

namespace crane2d {

bool CCActionInterval::initWithDuration(ccTime duration) {
  m_fDuration = duration == 0 ? kMinimumDuration : duration;
  m_fElapsed = 0;
  m_bFirstTick = true;
  return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
  CCZone* ownZone = nullptr;
  CCActionInterval* copy = nullptr;
  if (zone && zone->m_pCopyObject) {
    copy = static_cast<CCActionInterval*>(zone->m_pCopyObject);
  } else {
    copy = new CCActionInterval();
    zone = ownZone = createZone(copy);
  }
  CCFiniteTimeAction::copyWithZone(zone);
  copy->initWithDuration(m_fDuration);
  delete ownZone;
  return copy;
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
  update(std::min<ccTime>(1, m_fElapsed / m_fDuration));
}

CCActionInterval* CCActionInterval::reverse() { return nullptr; }

}  // namespace crane2d
