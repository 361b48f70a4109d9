/*
 * Drives a node's visibility, opacity or colour from the action's progress t, which runs from 0 to
 * 1. Actions that begin at the node's present value read it in startWithTarget, and update then
 * blends from that stored value, so the start must come before the first update. The helpers below
 * do the writing: they look up the colour interface on every call and clamp each channel to a
 * byte. Copies carry only the settings, because a start reads the beginning values anew.
 */
#include "crane2d/actions/CCActionColor.h"

#include <cmath>

#include "crane2d/CCProtocols.h"
#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

// A cross-cast from the node to an interface it may not implement. It gives null for other nodes
// and for a null target, and every caller tests for that.
CCRGBAProtocol* colorOf(CCNode* target) { return dynamic_cast<CCRGBAProtocol*>(target); }

// Takes a double so that blends are converted to a byte only here, after the clamp; a value
// outside 0..255 would otherwise wrap or be undefined.
void setOpacity(CCNode* target, double opacity) {
  if (CCRGBAProtocol* rgba = colorOf(target)) rgba->setOpacity(hostkit::clampedFromDouble<GLubyte>(opacity));
}

void setColor(CCNode* target, double r, double g, double b) {
  if (CCRGBAProtocol* rgba = colorOf(target))
    rgba->setColor({hostkit::clampedFromDouble<GLubyte>(r), hostkit::clampedFromDouble<GLubyte>(g),
                    hostkit::clampedFromDouble<GLubyte>(b)});
}

}  // namespace

// Blink

CCBlink* CCBlink::actionWithDuration(ccTime duration, unsigned int blinks) {
  return made<CCBlink>([&](CCBlink* a) { return a->initWithDuration(duration, blinks); });
}

bool CCBlink::initWithDuration(ccTime duration, unsigned int blinks) {
  CCActionInterval::initWithDuration(duration);
  m_nTimes = blinks;
  return true;
}

CCObject* CCBlink::copyWithZone(CCZone* zone) {
  return copyAction<CCBlink, CCActionInterval>(
      this, zone, [&](CCBlink* copy) { copy->initWithDuration(m_fDuration, m_nTimes); });
}

// Each blink is one slice of the progress, hidden in its first half and visible in its second.
// With 2 blinks a slice is 0.5: the node is hidden up to t = 0.25, visible until 0.5, hidden again
// up to 0.75, then visible.
void CCBlink::update(ccTime t) {
  // The end (t = 1, also as a sequence or repeat gives it) leaves the node as
  // the last frame showed it. Worked in double: a t a hair below 1 would
  // round to 1 in float and hide the node on the last frame.
  if (!m_pTarget || isDone() || t >= 1) return;
  const double slice = 1.0 / m_nTimes;
  m_pTarget->setIsVisible(std::fmod(t, slice) > slice / 2);
}

// The same blink again, since the pattern has no direction of its own.
CCActionInterval* CCBlink::reverse() { return actionWithDuration(m_fDuration, m_nTimes); }

// Fades

CCFadeIn* CCFadeIn::actionWithDuration(ccTime duration) {
  return made<CCFadeIn>([&](CCFadeIn* a) { return a->initWithDuration(duration); });
}

CCObject* CCFadeIn::copyWithZone(CCZone* zone) {
  // There is no setting beyond the duration, so the copy step has nothing to add.
  return copyAction<CCFadeIn, CCActionInterval>(this, zone, [](CCFadeIn*) {});
}

// Starts from 0 whatever opacity the node had before, so an opaque node vanishes on the first
// update.
void CCFadeIn::update(ccTime t) { setOpacity(m_pTarget, t * 255); }

CCActionInterval* CCFadeIn::reverse() { return CCFadeOut::actionWithDuration(m_fDuration); }

CCFadeOut* CCFadeOut::actionWithDuration(ccTime duration) {
  return made<CCFadeOut>([&](CCFadeOut* a) { return a->initWithDuration(duration); });
}

CCObject* CCFadeOut::copyWithZone(CCZone* zone) {
  return copyAction<CCFadeOut, CCActionInterval>(this, zone, [](CCFadeOut*) {});
}

// Starts from 255 whatever opacity the node had; a half-transparent node jumps to opaque first.
void CCFadeOut::update(ccTime t) { setOpacity(m_pTarget, (1 - t) * 255); }

CCActionInterval* CCFadeOut::reverse() { return CCFadeIn::actionWithDuration(m_fDuration); }

CCFadeTo* CCFadeTo::actionWithDuration(ccTime duration, GLubyte opacity) {
  return made<CCFadeTo>([&](CCFadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool CCFadeTo::initWithDuration(ccTime duration, GLubyte opacity) {
  CCActionInterval::initWithDuration(duration);
  m_toOpacity = opacity;
  return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* zone) {
  return copyAction<CCFadeTo, CCActionInterval>(
      this, zone, [&](CCFadeTo* copy) { copy->initWithDuration(m_fDuration, m_toOpacity); });
}

void CCFadeTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Without a colour interface the stored opacity keeps its former value, which does no harm
  // because update then writes nothing either.
  if (CCRGBAProtocol* rgba = colorOf(target)) m_fromOpacity = rgba->getOpacity();
}

void CCFadeTo::update(ccTime t) {
  // The bytes are promoted to int before the subtraction, so fading down works: from 200 to 100 at
  // t = 0.25 gives 200 - 25 = 175.
  setOpacity(m_pTarget, m_fromOpacity + (m_toOpacity - m_fromOpacity) * t);
}

// Tints

CCTintTo* CCTintTo::actionWithDuration(ccTime duration, GLubyte red, GLubyte green, GLubyte blue) {
  return made<CCTintTo>([&](CCTintTo* a) { return a->initWithDuration(duration, red, green, blue); });
}

bool CCTintTo::initWithDuration(ccTime duration, GLubyte red, GLubyte green, GLubyte blue) {
  CCActionInterval::initWithDuration(duration);
  m_to = {red, green, blue};
  return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* zone) {
  return copyAction<CCTintTo, CCActionInterval>(
      this, zone, [&](CCTintTo* copy) { copy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b); });
}

void CCTintTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Read at the start rather than at creation, so a tint later in a sequence begins from the
  // colour the earlier actions left.
  if (CCRGBAProtocol* rgba = colorOf(target)) m_from = rgba->getColor();
}

void CCTintTo::update(ccTime t) {
  setColor(m_pTarget, m_from.r + (m_to.r - m_from.r) * t, m_from.g + (m_to.g - m_from.g) * t,
           m_from.b + (m_to.b - m_from.b) * t);
}

CCTintBy* CCTintBy::actionWithDuration(ccTime duration, GLshort deltaRed, GLshort deltaGreen,
                                       GLshort deltaBlue) {
  return made<CCTintBy>(
      [&](CCTintBy* a) { return a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool CCTintBy::initWithDuration(ccTime duration, GLshort deltaRed, GLshort deltaGreen,
                                GLshort deltaBlue) {
  CCActionInterval::initWithDuration(duration);
  m_deltaR = deltaRed;
  m_deltaG = deltaGreen;
  m_deltaB = deltaBlue;
  return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* zone) {
  return copyAction<CCTintBy, CCActionInterval>(this, zone, [&](CCTintBy* copy) {
    copy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
  });
}

void CCTintBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // The channels are widened to signed shorts here, matching the deltas, which may be negative.
  if (CCRGBAProtocol* rgba = colorOf(target)) {
    const ccColor3B& color = rgba->getColor();
    m_fromR = color.r;
    m_fromG = color.g;
    m_fromB = color.b;
  }
}

void CCTintBy::update(ccTime t) {
  // The sum may leave the byte range and is clamped when written: 200 with a delta of 100 reaches
  // 275 at t = 0.75 and shows as 255. The stored start is not changed by the clamp.
  setColor(m_pTarget, m_fromR + m_deltaR * t, m_fromG + m_deltaG * t, m_fromB + m_deltaB * t);
}

// Negates the deltas; the new action reads its own starting colour. After a clamped tint it does
// not lead back exactly: 200 plus 100 stops at 255, and the reverse ends at 155.
CCActionInterval* CCTintBy::reverse() {
  return actionWithDuration(m_fDuration, static_cast<GLshort>(-m_deltaR), static_cast<GLshort>(-m_deltaG),
                            static_cast<GLshort>(-m_deltaB));
}

}  // namespace crane2d
