/*
 * Implements the base action and two actions built on it: one steps an inner interval action on
 * scaled time, the other repositions its target from another node's position. A run goes from
 * startWithTarget through repeated steps to stop, and the target pointer is set just for that
 * span. Factories return autoreleased objects, while inner actions and followed nodes stay
 * retained until replaced or until the action is destroyed.
 */
#include "crane2d/actions/CCAction.h"

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/support/CCPointExtension.h"

namespace crane2d {

CCZone* CCAction::createZone(CCObject* object) { return new CCZone(object); }

// A derived class passes its own new object in through the zone and this level fills in its part;
// without one a plain CCAction is made. The tag is copied, the targets are not, so a copy has to
// be started by itself.
CCObject* CCAction::copyWithZone(CCZone* zone) {
  CCAction* copy = (zone && zone->m_pCopyObject) ? static_cast<CCAction*>(zone->m_pCopyObject)
                                                 : new CCAction();
  copy->m_nTag = m_nTag;
  return copy;
}

void CCAction::update(ccTime) {}

bool CCAction::isDone() { return true; }

void CCAction::startWithTarget(CCNode* target) { m_pOriginalTarget = m_pTarget = target; }

void CCAction::stop() { m_pTarget = nullptr; }

void CCAction::step(ccTime) {}

CCFiniteTimeAction* CCFiniteTimeAction::reverse() { return nullptr; }

// Speed

CCSpeed::~CCSpeed() {
  if (m_pInnerAction) m_pInnerAction->release();
}

CCSpeed* CCSpeed::actionWithAction(CCActionInterval* action, float speed) {
  if (actions::refuseNull(action, "CCSpeed::actionWithAction")) return nullptr;
  auto* result = new CCSpeed();
  result->initWithAction(action, speed);
  result->autorelease();
  return result;
}

bool CCSpeed::initWithAction(CCActionInterval* action, float speed) {
  if (!action) return false;
  // Retained before the old one goes, so passing the current inner action again does not destroy
  // it.
  action->retain();
  if (m_pInnerAction) m_pInnerAction->release();
  m_pInnerAction = action;
  m_fSpeed = speed;
  return true;
}

CCObject* CCSpeed::copyWithZone(CCZone* zone) {
  return actions::copyAction<CCSpeed, CCAction>(this, zone, [&](CCSpeed* copy) {
    auto* inner = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    copy->initWithAction(inner, m_fSpeed);
    // The copy came with one reference and initWithAction took a second; dropping the first leaves
    // the new CCSpeed as owner.
    inner->release();
  });
}

void CCSpeed::startWithTarget(CCNode* target) {
  CCAction::startWithTarget(target);
  m_pInnerAction->startWithTarget(target);
}

void CCSpeed::stop() {
  m_pInnerAction->stop();
  CCAction::stop();
}

// At speed 2 a frame of 0.1 moves the inner action on by 0.2.
void CCSpeed::step(ccTime dt) { m_pInnerAction->step(dt * m_fSpeed); }

bool CCSpeed::isDone() { return m_pInnerAction->isDone(); }

CCSpeed* CCSpeed::reverse() {
  CCActionInterval* reversed = m_pInnerAction->reverse();
  return reversed ? actionWithAction(reversed, m_fSpeed) : nullptr;
}

// Follow

CCFollow::~CCFollow() {
  if (m_pobFollowedNode) m_pobFollowedNode->release();
}

CCFollow* CCFollow::actionWithTarget(CCNode* followedNode) {
  auto* result = new CCFollow();
  if (!result->initWithTarget(followedNode)) {
    result->release();
    return nullptr;
  }
  result->autorelease();
  return result;
}

CCFollow* CCFollow::actionWithTarget(CCNode* followedNode, const CCRect& rect) {
  auto* result = new CCFollow();
  if (!result->initWithTarget(followedNode, rect)) {
    result->release();
    return nullptr;
  }
  result->autorelease();
  return result;
}

bool CCFollow::initWithTarget(CCNode* followedNode) {
  if (!followedNode) return false;
  followedNode->retain();
  if (m_pobFollowedNode) m_pobFollowedNode->release();
  m_pobFollowedNode = followedNode;
  m_bBoundarySet = false;
  m_bBoundaryFullyCovered = false;
  // The screen size is read once here; a later change of window size does not reach step.
  CCSize winSize = CCDirector::sharedDirector()->getWinSize();
  m_obFullScreenSize = CCPoint(winSize.width, winSize.height);
  m_obHalfScreenSize = ccpMult(m_obFullScreenSize, 0.5f);
  return true;
}

bool CCFollow::initWithTarget(CCNode* followedNode, const CCRect& rect) {
  if (!initWithTarget(followedNode)) return false;
  m_bBoundarySet = true;
  // The limits are positions of the target, not of the followed node. For a world of 1000 by 800
  // at the origin on a 480 by 320 screen, x may run from -520 to 0 and y from -480 to 0. A world
  // 300 wide gives left 180 and right 0, which the check below turns into 90 for both.
  m_fLeftBoundary = -((rect.origin.x + rect.size.width) - m_obFullScreenSize.x);
  m_fRightBoundary = -rect.origin.x;
  m_fTopBoundary = -rect.origin.y;
  m_fBottomBoundary = -((rect.origin.y + rect.size.height) - m_obFullScreenSize.y);
  // A world narrower (or lower) than the screen stays centred on that axis.
  if (m_fRightBoundary < m_fLeftBoundary) {
    m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
  }
  if (m_fTopBoundary < m_fBottomBoundary) {
    m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
  }
  if (m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary) {
    // Neither axis has room to move, so step returns without setting a position.
    m_bBoundaryFullyCovered = true;
  }
  return true;
}

CCObject* CCFollow::copyWithZone(CCZone* zone) {
  return actions::copyAction<CCFollow, CCAction>(this, zone, [&](CCFollow* copy) {
    actions::hold(copy->m_pobFollowedNode, m_pobFollowedNode);
    copy->m_bBoundarySet = m_bBoundarySet;
    copy->m_bBoundaryFullyCovered = m_bBoundaryFullyCovered;
    copy->m_obHalfScreenSize = m_obHalfScreenSize;
    copy->m_obFullScreenSize = m_obFullScreenSize;
    copy->m_fLeftBoundary = m_fLeftBoundary;
    copy->m_fRightBoundary = m_fRightBoundary;
    copy->m_fTopBoundary = m_fTopBoundary;
    copy->m_fBottomBoundary = m_fBottomBoundary;
  });
}

void CCFollow::step(ccTime) {
  // With half a screen of 240 by 160, a node at (100, 200) asks for (140, -40); a right boundary
  // of 0 then turns x into 0.
  CCPoint centred = ccpSub(m_obHalfScreenSize, m_pobFollowedNode->getPosition());
  if (!m_bBoundarySet) {
    m_pTarget->setPosition(centred);
    return;
  }
  if (m_bBoundaryFullyCovered) return;
  m_pTarget->setPosition(CCPoint(clampf(centred.x, m_fLeftBoundary, m_fRightBoundary),
                                 clampf(centred.y, m_fBottomBoundary, m_fTopBoundary)));
}

bool CCFollow::isDone() { return !m_pobFollowedNode->getIsRunning(); }

void CCFollow::stop() { CCAction::stop(); }

}  // namespace crane2d
