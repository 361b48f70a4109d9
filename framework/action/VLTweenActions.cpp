/*
 * Moves a node's alpha or colour multiplier from its value at the start to a fixed target over a
 * duration. Init stores the target, startWithTarget reads the starting value from the node, and
 * update interpolates linearly between the two. startWithTarget has to run before update, or the
 * defaults serve as the starting value.
 */
#include "framework/action/VLTweenActions.h"

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"

using crane2d::CCNode;
using crane2d::CCObject;
using crane2d::CCZone;
using crane2d::ccColor4F;
using crane2d::ccTime;
using crane2d::actions::copyAction;
using crane2d::actions::made;

namespace vortlane {

VLAlphaTo* VLAlphaTo::actionWithDuration(ccTime duration, float alpha) {
  return made<VLAlphaTo>([&](VLAlphaTo* a) { return a->initWithDuration(duration, alpha); });
}

bool VLAlphaTo::initWithDuration(ccTime duration, float alpha) {
  if (!CCActionInterval::initWithDuration(duration)) return false;
  m_fTargetAlpha = alpha;
  return true;
}

CCObject* VLAlphaTo::copyWithZone(CCZone* zone) {
  // The copy gets only the duration and target alpha; its start and change are worked out when it
  // is started itself.
  return copyAction<VLAlphaTo, CCActionInterval>(
      this, zone, [this](VLAlphaTo* copy) { copy->initWithDuration(m_fDuration, m_fTargetAlpha); });
}

void VLAlphaTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartAlpha = target->getAlpha();
  // From alpha 1.0 to a target of 0.25 the change is -0.75, so update at progress 0.5 sets 1.0 -
  // 0.375 = 0.625.
  m_fAlphaChange = m_fTargetAlpha - m_fStartAlpha;
}

void VLAlphaTo::update(ccTime progress) {
  if (m_pTarget) m_pTarget->setAlpha(m_fStartAlpha + m_fAlphaChange * static_cast<float>(progress));
}

VLColorTo* VLColorTo::create(float duration, float r, float g, float b, float a) {
  return create(duration, ccColor4F{r, g, b, a});
}

VLColorTo* VLColorTo::create(float duration, const ccColor4F& color) {
  return made<VLColorTo>([&](VLColorTo* a) { return a->initWithDuration(duration, color); });
}

bool VLColorTo::initWithDuration(ccTime duration, const ccColor4F& color) {
  if (!CCActionInterval::initWithDuration(duration)) return false;
  m_to = color;
  return true;
}

CCObject* VLColorTo::copyWithZone(CCZone* zone) {
  return copyAction<VLColorTo, CCActionInterval>(
      this, zone, [this](VLColorTo* copy) { copy->initWithDuration(m_fDuration, m_to); });
}

void VLColorTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Read again at each start, so a repeated run begins from the colour the node has by then.
  m_from = target->getColorMultiplier();
}

void VLColorTo::update(ccTime progress) {
  if (!m_pTarget) return;
  const auto p = static_cast<float>(progress);
  // The components move independently: red going from 1.0 to 0.2 is 1.0 - 0.8 * 0.25 = 0.8 at
  // progress 0.25.
  m_pTarget->setColorMultiplier({m_from.r + (m_to.r - m_from.r) * p, m_from.g + (m_to.g - m_from.g) * p,
                                 m_from.b + (m_to.b - m_from.b) * p, m_from.a + (m_to.a - m_from.a) * p});
}

}  // namespace vortlane
