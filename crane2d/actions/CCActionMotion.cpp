/*
 * Interpolates a node's position, rotation, skew and scale over an interval. Starting an action
 * captures the node's current value; update(t) then computes the new value from that capture and
 * t, never from the previous frame, so rounding does not build up. The variants given an end value
 * turn it into a delta at the start, while the relative ones keep the delta or factor they were
 * given. Copies receive the given parameters but not the captured start, so a copy has to be
 * started before its updates mean anything.
 */
#include "crane2d/actions/CCActionMotion.h"

#include <cmath>

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/support/CCPointExtension.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

// An angle brought into (-period, period) keeping its sign, as fmodf does.
float reduced(float angle, float period) { return fmodf(angle, angle > 0 ? period : -period); }

// The short way from start to end.
float shortDelta(float end, float start) {
  // One turn at most is added or taken away, so the result lies within -180 to 180 as long as the
  // raw difference is within 540. From 350 to 10 the difference is -340, which becomes 20; exactly
  // 180 is left as it is.
  float delta = end - start;
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

// t is not clamped, so a time outside 0 to 1 extends the line: with a delta of 100, t = 1.1 lands
// at 110.
CCPoint along(const CCPoint& start, const CCPoint& delta, ccTime t) {
  return CCPoint(static_cast<float>(start.x + delta.x * t), static_cast<float>(start.y + delta.y * t));
}

// One coordinate of a cubic Bezier in Bernstein form. The weights add up to 1, and the curve is at
// a when t is 0 and at d when t is 1. For 0, 0, 100, 100 at t = 0.5 the last two terms give 37.5 +
// 12.5 = 50.
ccTime bezierAt(float a, float b, float c, float d, ccTime t) {
  return std::pow(1 - t, 3) * a + 3 * t * std::pow(1 - t, 2) * b + 3 * std::pow(t, 2) * (1 - t) * c +
         std::pow(t, 3) * d;
}

}  // namespace

// Move

CCMoveTo* CCMoveTo::actionWithDuration(ccTime duration, const CCPoint& position) {
  return made<CCMoveTo>([&](CCMoveTo* a) { return a->initWithDuration(duration, position); });
}

bool CCMoveTo::initWithDuration(ccTime duration, const CCPoint& position) {
  CCActionInterval::initWithDuration(duration);
  m_endPosition = position;
  return true;
}

// The lambda runs after the interval's own part is copied. It passes the end position on, not
// m_delta, because the delta depends on where the copy's own target will be.
CCObject* CCMoveTo::copyWithZone(CCZone* zone) {
  return copyAction<CCMoveTo, CCActionInterval>(
      this, zone, [&](CCMoveTo* copy) { copy->initWithDuration(m_fDuration, m_endPosition); });
}

// The delta is fixed here. If something else moves the node during the action, the next update
// puts it back on this line.
void CCMoveTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
  m_delta = ccpSub(m_endPosition, m_startPosition);
}

void CCMoveTo::update(ccTime t) {
  if (m_pTarget) m_pTarget->setPosition(along(m_startPosition, m_delta, t));
}

CCMoveBy* CCMoveBy::actionWithDuration(ccTime duration, const CCPoint& delta) {
  return made<CCMoveBy>([&](CCMoveBy* a) { return a->initWithDuration(duration, delta); });
}

// m_endPosition is left unset, since a relative move never uses the end that CCMoveTo computes
// with.
bool CCMoveBy::initWithDuration(ccTime duration, const CCPoint& delta) {
  CCActionInterval::initWithDuration(duration);
  m_delta = delta;
  return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* zone) {
  return copyAction<CCMoveBy, CCActionInterval>(
      this, zone, [&](CCMoveBy* copy) { copy->initWithDuration(m_fDuration, m_delta); });
}

// CCMoveTo's start captures the position but also overwrites m_delta with an end-minus-start value
// that has no meaning here. Saving and restoring the given delta lets the inherited update work
// and keeps later starts, copies and reverse() correct.
void CCMoveBy::startWithTarget(CCNode* target) {
  CCPoint delta = m_delta;
  CCMoveTo::startWithTarget(target);
  m_delta = delta;
}

// Can be called before or after a start, because m_delta holds the given value in both cases.
CCActionInterval* CCMoveBy::reverse() { return actionWithDuration(m_fDuration, ccpNeg(m_delta)); }

// Rotate

CCRotateTo* CCRotateTo::actionWithDuration(ccTime duration, float angle) {
  return made<CCRotateTo>([&](CCRotateTo* a) { return a->initWithDuration(duration, angle); });
}

bool CCRotateTo::initWithDuration(ccTime duration, float angle) {
  CCActionInterval::initWithDuration(duration);
  m_fDstAngle = angle;
  return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* zone) {
  return copyAction<CCRotateTo, CCActionInterval>(
      this, zone, [&](CCRotateTo* copy) { copy->initWithDuration(m_fDuration, m_fDstAngle); });
}

// The start is reduced first because shortDelta corrects by a single turn. A node at 730 starts
// from 10; going to 350 the difference of 340 becomes -20, so the action ends at -10, the same
// direction as 350.
void CCRotateTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartAngle = reduced(target->getRotation(), 360);
  m_fDiffAngle = shortDelta(m_fDstAngle, m_fStartAngle);
}

void CCRotateTo::update(ccTime t) {
  if (m_pTarget) m_pTarget->setRotation(static_cast<float>(m_fStartAngle + m_fDiffAngle * t));
}

CCRotateBy* CCRotateBy::actionWithDuration(ccTime duration, float angle) {
  return made<CCRotateBy>([&](CCRotateBy* a) { return a->initWithDuration(duration, angle); });
}

bool CCRotateBy::initWithDuration(ccTime duration, float angle) {
  CCActionInterval::initWithDuration(duration);
  m_fAngle = angle;
  return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* zone) {
  return copyAction<CCRotateBy, CCActionInterval>(
      this, zone, [&](CCRotateBy* copy) { copy->initWithDuration(m_fDuration, m_fAngle); });
}

// Unlike CCRotateTo, neither the start nor the angle is reduced, so 720 really makes two turns and
// a node at 350 turned by 20 ends at 370.
void CCRotateBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartAngle = target->getRotation();
}

void CCRotateBy::update(ccTime t) {
  if (m_pTarget) m_pTarget->setRotation(static_cast<float>(m_fStartAngle + m_fAngle * t));
}

CCActionInterval* CCRotateBy::reverse() { return actionWithDuration(m_fDuration, -m_fAngle); }

// Skew

CCSkewTo* CCSkewTo::actionWithDuration(ccTime duration, float sx, float sy) {
  return made<CCSkewTo>([&](CCSkewTo* a) { return a->initWithDuration(duration, sx, sy); });
}

// The values are stored twice because CCSkewBy rewrites the m_fEnd fields when it starts, while
// m_fSkewX and m_fSkewY keep what was given for copies and reverse().
bool CCSkewTo::initWithDuration(ccTime duration, float sx, float sy) {
  CCActionInterval::initWithDuration(duration);
  m_fEndSkewX = m_fSkewX = sx;
  m_fEndSkewY = m_fSkewY = sy;
  return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* zone) {
  return copyAction<CCSkewTo, CCActionInterval>(
      this, zone, [&](CCSkewTo* copy) { copy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY); });
}

void CCSkewTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // X is reduced by half a turn: a skew acts through its tangent, which
  // repeats every 180 degrees, so the drawing is the same.
  m_fStartSkewX = reduced(target->getSkewX(), 180);
  // Y keeps a full-turn period, so 200 stays 200 here, whereas the X reduction above turns 200
  // into 20.
  m_fStartSkewY = reduced(target->getSkewY(), 360);
  // Both deltas take the short way: from Y = 200 to 0 the raw -200 becomes 160, and the skew ends
  // at 360 instead of 0.
  m_fDeltaX = shortDelta(m_fEndSkewX, m_fStartSkewX);
  m_fDeltaY = shortDelta(m_fEndSkewY, m_fStartSkewY);
}

void CCSkewTo::update(ccTime t) {
  if (!m_pTarget) return;
  m_pTarget->setSkewX(static_cast<float>(m_fStartSkewX + m_fDeltaX * t));
  m_pTarget->setSkewY(static_cast<float>(m_fStartSkewY + m_fDeltaY * t));
}

CCSkewBy* CCSkewBy::actionWithDuration(ccTime duration, float deltaSkewX, float deltaSkewY) {
  return made<CCSkewBy>(
      [&](CCSkewBy* a) { return a->initWithDuration(duration, deltaSkewX, deltaSkewY); });
}

CCObject* CCSkewBy::copyWithZone(CCZone* zone) {
  return copyAction<CCSkewBy, CCActionInterval>(
      this, zone, [&](CCSkewBy* copy) { copy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY); });
}

// The base start has to run first, as it supplies the start skews. Its deltas are then replaced by
// the given ones without shortening, so a skew by 270 goes through 270 degrees and not back
// through 90.
void CCSkewBy::startWithTarget(CCNode* target) {
  CCSkewTo::startWithTarget(target);
  m_fDeltaX = m_fSkewX;
  m_fDeltaY = m_fSkewY;
  // The ends are derived from the reduced start, which keeps them consistent with the deltas; the
  // inherited update reads just the start and the delta.
  m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
  m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

CCActionInterval* CCSkewBy::reverse() { return actionWithDuration(m_fDuration, -m_fSkewX, -m_fSkewY); }

// Jump

CCJumpBy* CCJumpBy::actionWithDuration(ccTime duration, const CCPoint& delta, ccTime height,
                                       unsigned int jumps) {
  return made<CCJumpBy>([&](CCJumpBy* a) { return a->initWithDuration(duration, delta, height, jumps); });
}

bool CCJumpBy::initWithDuration(ccTime duration, const CCPoint& delta, ccTime height, double jumps) {
  CCActionInterval::initWithDuration(duration);
  m_delta = delta;
  m_height = height;
  m_jumps = jumps;
  return true;
}

CCObject* CCJumpBy::copyWithZone(CCZone* zone) {
  return copyAction<CCJumpBy, CCActionInterval>(this, zone, [&](CCJumpBy* copy) {
    copy->initWithDuration(m_fDuration, m_delta, m_height, m_jumps);
  });
}

void CCJumpBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
}

// f is the fraction of the current hop that is done, and 4 * f * (1 - f) is a parabola that is 0
// at both ends of the hop and 1 in the middle. With 2 jumps and t = 0.25, f is 0.5 and the node is
// the full height above the straight line. With a whole number of jumps f is 0 at t = 1, so the
// node lands exactly on start plus delta.
void CCJumpBy::update(ccTime t) {
  if (!m_pTarget) return;
  const ccTime f = fmodf(static_cast<float>(m_jumps * t), 1.0f);
  CCPoint on = along(m_startPosition, m_delta, t);
  on.y = static_cast<float>(on.y + m_height * 4 * f * (1 - f));
  m_pTarget->setPosition(on);
}

// The height keeps its sign, so the way back hops upwards as well.
CCActionInterval* CCJumpBy::reverse() {
  return made<CCJumpBy>([&](CCJumpBy* a) {
    return a->initWithDuration(m_fDuration, ccpNeg(m_delta), m_height, m_jumps);
  });
}

// The target position is kept in m_position because m_delta, which the initialiser also fills with
// it, is replaced at the start.
CCJumpTo* CCJumpTo::actionWithDuration(ccTime duration, const CCPoint& position, ccTime height,
                                       int jumps) {
  return made<CCJumpTo>([&](CCJumpTo* a) {
    a->m_position = position;
    return a->initWithDuration(duration, position, height, jumps);
  });
}

// Reads m_position and not m_delta: once this action has started, m_delta is relative to its own
// node and would send the copy elsewhere.
CCObject* CCJumpTo::copyWithZone(CCZone* zone) {
  return copyAction<CCJumpTo, CCActionInterval>(this, zone, [&](CCJumpTo* copy) {
    copy->m_position = m_position;
    copy->initWithDuration(m_fDuration, m_position, m_height, m_jumps);
  });
}

// The base start captures m_startPosition, so the subtraction has to follow it. Each new start
// recomputes the delta from the node's place at that time.
void CCJumpTo::startWithTarget(CCNode* target) {
  CCJumpBy::startWithTarget(target);
  m_delta = ccpSub(m_position, m_startPosition);
}

// Bezier

CCBezierBy* CCBezierBy::actionWithDuration(ccTime duration, const ccBezierConfig& config) {
  return made<CCBezierBy>([&](CCBezierBy* a) { return a->initWithDuration(duration, config); });
}

bool CCBezierBy::initWithDuration(ccTime duration, const ccBezierConfig& config) {
  CCActionInterval::initWithDuration(duration);
  m_sConfig = config;
  return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* zone) {
  return copyAction<CCBezierBy, CCActionInterval>(
      this, zone, [&](CCBezierBy* copy) { copy->initWithDuration(m_fDuration, m_sConfig); });
}

void CCBezierBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
}

// The curve is evaluated from 0, with the start position added afterwards, so one configuration
// works wherever the node begins.
void CCBezierBy::update(ccTime t) {
  if (!m_pTarget) return;
  const ccBezierConfig& c = m_sConfig;
  const ccTime x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
  const ccTime y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
  m_pTarget->setPosition(CCPoint(static_cast<float>(m_startPosition.x + x),
                                 static_cast<float>(m_startPosition.y + y)));
}

// Runs the same curve backwards from its end: the control points swap places and become relative
// to the old end. With end (100, 0) and controls (20, 50) and (80, 50), the result has end (-100,
// 0) and controls (-20, 50) and (-80, 50).
CCActionInterval* CCBezierBy::reverse() {
  ccBezierConfig r;
  r.endPosition = ccpNeg(m_sConfig.endPosition);
  r.controlPoint_1 = ccpAdd(m_sConfig.controlPoint_2, ccpNeg(m_sConfig.endPosition));
  r.controlPoint_2 = ccpAdd(m_sConfig.controlPoint_1, ccpNeg(m_sConfig.endPosition));
  return CCBezierBy::actionWithDuration(m_fDuration, r);
}

CCBezierTo* CCBezierTo::actionWithDuration(ccTime duration, const ccBezierConfig& config) {
  return made<CCBezierTo>([&](CCBezierTo* a) {
    a->m_sToConfig = config;
    return a->initWithDuration(duration, config);
  });
}

CCObject* CCBezierTo::copyWithZone(CCZone* zone) {
  return copyAction<CCBezierTo, CCActionInterval>(this, zone, [&](CCBezierTo* copy) {
    copy->m_sToConfig = m_sToConfig;
    copy->initWithDuration(m_fDuration, m_sToConfig);
  });
}

// Rebuilds the relative configuration from the untouched absolute one, so starting again from
// another place still leads to the same end point.
void CCBezierTo::startWithTarget(CCNode* target) {
  CCBezierBy::startWithTarget(target);
  m_sConfig.endPosition = ccpSub(m_sToConfig.endPosition, m_startPosition);
  m_sConfig.controlPoint_1 = ccpSub(m_sToConfig.controlPoint_1, m_startPosition);
  m_sConfig.controlPoint_2 = ccpSub(m_sToConfig.controlPoint_2, m_startPosition);
}

// Scale

CCScaleTo* CCScaleTo::actionWithDuration(ccTime duration, float scale) {
  return actionWithDuration(duration, scale, scale);
}

CCScaleTo* CCScaleTo::actionWithDuration(ccTime duration, float sx, float sy) {
  return made<CCScaleTo>([&](CCScaleTo* a) { return a->initWithDuration(duration, sx, sy); });
}

bool CCScaleTo::initWithDuration(ccTime duration, float sx, float sy) {
  CCActionInterval::initWithDuration(duration);
  m_fEndScaleX = sx;
  m_fEndScaleY = sy;
  return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* zone) {
  return copyAction<CCScaleTo, CCActionInterval>(this, zone, [&](CCScaleTo* copy) {
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
  });
}

void CCScaleTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartScaleX = target->getScaleX();
  m_fStartScaleY = target->getScaleY();
  m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
  m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(ccTime t) {
  if (!m_pTarget) return;
  m_pTarget->setScaleX(static_cast<float>(m_fStartScaleX + m_fDeltaX * t));
  m_pTarget->setScaleY(static_cast<float>(m_fStartScaleY + m_fDeltaY * t));
}

CCScaleBy* CCScaleBy::actionWithDuration(ccTime duration, float scale) {
  return actionWithDuration(duration, scale, scale);
}

CCScaleBy* CCScaleBy::actionWithDuration(ccTime duration, float sx, float sy) {
  return made<CCScaleBy>([&](CCScaleBy* a) { return a->initWithDuration(duration, sx, sy); });
}

CCObject* CCScaleBy::copyWithZone(CCZone* zone) {
  return copyAction<CCScaleBy, CCActionInterval>(this, zone, [&](CCScaleBy* copy) {
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
  });
}

// Here the m_fEnd fields are factors, so the plain differences from the base start are replaced. A
// scale of 2 with a factor of 3 gets a delta of 2 * 3 - 2 = 4 and ends at 6.
void CCScaleBy::startWithTarget(CCNode* target) {
  CCScaleTo::startWithTarget(target);
  m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
  m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

// Undoes the factor by its reciprocal: after a scale by 4, the reverse scales by 0.25.
CCActionInterval* CCScaleBy::reverse() {
  return actionWithDuration(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

}  // namespace crane2d
