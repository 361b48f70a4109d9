#include "crane2d/effects/CCGrid.h"

#include "crane2d/CCDirector.h"

namespace crane2d {

void CCGridBase::setActive(bool active) {
  m_bActive = active;
  if (!active) {
    CCDirector* director = CCDirector::sharedDirector();
    director->setProjection(director->getProjection());
  }
}

void CCGridBase::beforeDraw() {}

void CCGridBase::afterDraw(CCNode*) {}

}  // namespace crane2d
