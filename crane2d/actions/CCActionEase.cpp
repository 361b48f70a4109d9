/*
 * Reshapes the progress of a wrapped interval action: an ease holds the inner action in m_pOther,
 * runs for the inner duration and, on update, passes a curve's value on instead of t. Start and
 * stop are forwarded too. A successful initWithAction has to come first, because the other methods
 * use m_pOther unchecked. A copy wraps a copy of the inner action, and a reverse, where there is
 * one, is a new ease around the inner reverse.
 */
#include "crane2d/actions/CCActionEase.h"

#include <cmath>

namespace crane2d {

using actions::copyAction;
using actions::hold;
using actions::made;
using actions::refuseNull;

namespace {

// Rate, exponential, sine and elastic eases compute in single precision.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
// Bounce and back eases compute in 64 bits with single-precision constants.
constexpr double kBackOvershoot = 1.70158f;
// Halving a back curve halves its dip, so this larger value is what keeps the dip near 0.1, the
// depth kBackOvershoot gives unhalved.
constexpr double kBackInOutOvershoot = 2.5949094f;

float narrow(ccTime t) { return static_cast<float>(t); }

// A sine with one full turn per period of u, shifted so that u = 0 gives -1; with that value the
// elastic curves meet 0, 0.5 or 1 there. The period is a divisor and must not be 0.
float elasticWave(float u, float period) {
  return sinf((u - period / 4) * (kPi * 2) / period);
}

// The ease's inner reverse in a new ease of class E; null (logged) when the
// inner action has no reverse.
template <typename E, typename... Params>
CCActionInterval* easedReverse(CCActionInterval* inner, Params... params) {
  return E::actionWithAction(inner->reverse(), params...);
}

}  // namespace

// Base

CCActionEase::~CCActionEase() { hold<CCActionInterval>(m_pOther, nullptr); }

CCActionEase* CCActionEase::actionWithAction(CCActionInterval* action) {
  if (refuseNull(action, "CCActionEase::actionWithAction")) return nullptr;
  return made<CCActionEase>([&](CCActionEase* ease) { return ease->initWithAction(action); });
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
  if (!action || !CCActionInterval::initWithDuration(action->getDuration())) return false;
  hold(m_pOther, action);
  return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* zone) {
  return copyAction<CCActionEase, CCActionInterval>(this, zone, [&](CCActionEase* copy) {
    // copy() returns a reference owned here; autorelease gives it up later, after initWithAction
    // has taken its own hold.
    CCObject* inner = m_pOther->copy();
    inner->autorelease();
    copy->CCActionEase::initWithAction(static_cast<CCActionInterval*>(inner));
  });
}

void CCActionEase::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pOther->startWithTarget(target);
}

void CCActionEase::stop() {
  m_pOther->stop();
  CCActionInterval::stop();
}

void CCActionEase::update(ccTime t) { m_pOther->update(t); }

// A plain ease that passes progress on unchanged; a subclass that does not override this is
// reversed without its curve.
CCActionInterval* CCActionEase::reverse() { return easedReverse<CCActionEase>(m_pOther); }

// Rate

CCEaseRateAction* CCEaseRateAction::actionWithAction(CCActionInterval* action, float rate) {
  if (refuseNull(action, "CCEaseRateAction::actionWithAction")) return nullptr;
  return made<CCEaseRateAction>([&](CCEaseRateAction* ease) { return ease->initWithAction(action, rate); });
}

bool CCEaseRateAction::initWithAction(CCActionInterval* action, float rate) {
  if (!CCActionEase::initWithAction(action)) return false;
  m_fRate = rate;
  return true;
}

CCObject* CCEaseRateAction::copyWithZone(CCZone* zone) {
  return copyAction<CCEaseRateAction, CCActionEase>(this, zone,
                                                    [&](CCEaseRateAction* copy) { copy->m_fRate = m_fRate; });
}

// The result does not apply its rate, only stores it: reversing twice turns 2 into 0.5 and back
// into 2. The rate must not be 0.
CCActionInterval* CCEaseRateAction::reverse() {
  return easedReverse<CCEaseRateAction>(m_pOther, 1 / m_fRate);
}

void CCEaseIn::update(ccTime t) { m_pOther->update(powf(narrow(t), m_fRate)); }

void CCEaseOut::update(ccTime t) { m_pOther->update(powf(narrow(t), 1 / m_fRate)); }

void CCEaseInOut::update(ccTime t) {
  // u runs from 0 to 2, one unit per half. At rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t =
  // 0.75 gives 1 - 0.5 * 0.25 = 0.875; the halves meet at 0.5.
  const float u = narrow(t) * 2;
  // The second half as 1 - 0.5 (2 - u)^rate: the same as the usual signed
  // form for whole rates, and no negative base under a fractional rate.
  m_pOther->update(u < 1 ? 0.5f * powf(u, m_fRate) : 1.0f - 0.5f * powf(2 - u, m_fRate));
}

CCActionInterval* CCEaseInOut::reverse() { return easedReverse<CCEaseInOut>(m_pOther, m_fRate); }

// Exponential

void CCEaseExponentialIn::update(ccTime t) {
  // At the start the formula would give 2^-10 - 0.001, just below 0, so that end has an exact case
  // as well.
  const float p = narrow(t);
  // Exactly 1 at the end, so the inner action lands on its end.
  m_pOther->update(p == 0 ? 0.0f : p == 1 ? 1.0f : powf(2, 10 * (p - 1)) - 0.001f);
}

CCActionInterval* CCEaseExponentialIn::reverse() { return easedReverse<CCEaseExponentialOut>(m_pOther); }

void CCEaseExponentialOut::update(ccTime t) {
  const float p = narrow(t);
  m_pOther->update(p == 1 ? 1.0f : 1 - powf(2, -10 * p));
}

CCActionInterval* CCEaseExponentialOut::reverse() { return easedReverse<CCEaseExponentialIn>(m_pOther); }

void CCEaseExponentialInOut::update(ccTime t) {
  const float p = narrow(t);
  const float u = p * 2;
  float eased = u < 1 ? 0.5f * powf(2, 10 * (u - 1)) : 0.5f * (2 - powf(2, -10 * (u - 1)));
  // Without this the run would end near 0.9995. The start is not pinned: p = 0 gives about 0.0005.
  if (p == 1) eased = 1;
  m_pOther->update(eased);
}

// Sine

void CCEaseSineIn::update(ccTime t) { m_pOther->update(1 - cosf(narrow(t) * kHalfPi)); }

// Playing this curve backwards equals playing the inner reverse along the Out curve, as 1 - In(1 -
// t) = Out(t): for t = 0.25, In(0.75) is about 0.617 and Out(0.25) about 0.383.
CCActionInterval* CCEaseSineIn::reverse() { return easedReverse<CCEaseSineOut>(m_pOther); }

void CCEaseSineOut::update(ccTime t) { m_pOther->update(sinf(narrow(t) * kHalfPi)); }

CCActionInterval* CCEaseSineOut::reverse() { return easedReverse<CCEaseSineIn>(m_pOther); }

void CCEaseSineInOut::update(ccTime t) { m_pOther->update(-0.5f * (cosf(kPi * narrow(t)) - 1)); }

// Elastic

CCEaseElastic* CCEaseElastic::actionWithAction(CCActionInterval* action) {
  return actionWithAction(action, kDefaultPeriod);
}

CCEaseElastic* CCEaseElastic::actionWithAction(CCActionInterval* action, float period) {
  if (refuseNull(action, "CCEaseElastic::actionWithAction")) return nullptr;
  return made<CCEaseElastic>([&](CCEaseElastic* ease) { return ease->initWithAction(action, period); });
}

bool CCEaseElastic::initWithAction(CCActionInterval* action, float period) {
  if (!CCActionEase::initWithAction(action)) return false;
  m_fPeriod = period;
  return true;
}

CCObject* CCEaseElastic::copyWithZone(CCZone* zone) {
  return copyAction<CCEaseElastic, CCActionEase>(this, zone,
                                                 [&](CCEaseElastic* copy) { copy->m_fPeriod = m_fPeriod; });
}

CCActionInterval* CCEaseElastic::reverse() { return nullptr; }

void CCEaseElasticIn::update(ccTime t) {
  const float p = narrow(t);
  // The ends pass through exactly; with a period of 0.3 the formula would leave about -0.0005 at
  // the start.
  if (p == 0 || p == 1) {
    m_pOther->update(p);
    return;
  }
  const float u = p - 1;
  m_pOther->update(-powf(2, 10 * u) * elasticWave(u, m_fPeriod));
}

CCActionInterval* CCEaseElasticIn::reverse() {
  return easedReverse<CCEaseElasticOut>(m_pOther, m_fPeriod);
}

void CCEaseElasticOut::update(ccTime t) {
  const float p = narrow(t);
  if (p == 0 || p == 1) {
    m_pOther->update(p);
    return;
  }
  m_pOther->update(powf(2, -10 * p) * elasticWave(p, m_fPeriod) + 1);
}

CCActionInterval* CCEaseElasticOut::reverse() {
  return easedReverse<CCEaseElasticIn>(m_pOther, m_fPeriod);
}

void CCEaseElasticInOut::update(ccTime t) {
  const float p = narrow(t);
  if (p == 0 || p == 1) {
    m_pOther->update(p);
    return;
  }
  // Has to precede elasticWave, which divides by the period. An update at exactly 0 or 1 has
  // returned above and leaves a period of 0 as it is.
  if (m_fPeriod == 0) m_fPeriod = 0.45f;
  const float u = p * 2 - 1;
  m_pOther->update(u < 0 ? -0.5f * powf(2, 10 * u) * elasticWave(u, m_fPeriod)
                         : 0.5f * powf(2, -10 * u) * elasticWave(u, m_fPeriod) + 1);
}

CCActionInterval* CCEaseElasticInOut::reverse() {
  return easedReverse<CCEaseInOut>(m_pOther, m_fPeriod);
}

// Bounce

ccTime CCEaseBounce::bounceTime(ccTime t) {
  // Four parabolas of equal steepness that join at 1; after the first rise they dip to 0.75,
  // 0.9375 and 0.984375. t is reused as the distance from the dip: 0.5 becomes about -0.045, which
  // gives 0.0156 + 0.75 = 0.7656.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 0.54545456f;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 0.8181818f;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 0.95454544f;
  return 7.5625 * t * t + 0.984375;
}

void CCEaseBounceIn::update(ccTime t) { m_pOther->update(1 - bounceTime(1 - t)); }

CCActionInterval* CCEaseBounceIn::reverse() { return easedReverse<CCEaseBounceOut>(m_pOther); }

void CCEaseBounceOut::update(ccTime t) { m_pOther->update(bounceTime(t)); }

CCActionInterval* CCEaseBounceOut::reverse() { return easedReverse<CCEaseBounceIn>(m_pOther); }

void CCEaseBounceInOut::update(ccTime t) {
  // Each half is a whole bounce curve at double speed and half height, and the two join at 0.5.
  m_pOther->update(t < 0.5 ? 0.5 * (1 - bounceTime(1 - t * 2)) : 0.5 * bounceTime(t * 2 - 1) + 0.5);
}

// Back

void CCEaseBackIn::update(ccTime t) {
  // Negative for t between 0 and about 0.63, so the inner action first moves backwards: t = 0.5
  // gives 0.25 * (1.351 - 1.702), about -0.088.
  m_pOther->update(t * t * ((kBackOvershoot + 1) * t - kBackOvershoot));
}

CCActionInterval* CCEaseBackIn::reverse() { return easedReverse<CCEaseBackOut>(m_pOther); }

void CCEaseBackOut::update(ccTime t) {
  const ccTime u = t - 1;
  m_pOther->update(u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}

CCActionInterval* CCEaseBackOut::reverse() { return easedReverse<CCEaseBackIn>(m_pOther); }

void CCEaseBackInOut::update(ccTime t) {
  const ccTime u = t * 2;
  if (u < 1) {
    m_pOther->update(0.5 * u * u * ((kBackInOutOvershoot + 1) * u - kBackInOutOvershoot));
  } else {
    // v runs from -1 to 0 over the second half; at the join both branches give 0.5.
    const ccTime v = u - 2;
    m_pOther->update(0.5 * v * v * ((kBackInOutOvershoot + 1) * v + kBackInOutOvershoot) + 1);
  }
}

}  // namespace crane2d
