#ifndef FRAMEWORK_ACTION_VLTWEENACTIONS_H
#define FRAMEWORK_ACTION_VLTWEENACTIONS_H

#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/ccTypes.h"

namespace vortlane {

// Tweens a node's own alpha (not its opacity) to a target value. No reverse.
class VLAlphaTo : public crane2d::CCActionInterval {
 public:
  static VLAlphaTo* actionWithDuration(crane2d::ccTime duration, float alpha);
  bool initWithDuration(crane2d::ccTime duration, float alpha);

  crane2d::CCObject* copyWithZone(crane2d::CCZone* zone) override;
  void startWithTarget(crane2d::CCNode* target) override;
  void update(crane2d::ccTime progress) override;

 private:
  float m_fStartAlpha = 1.0f;
  float m_fTargetAlpha = 1.0f;
  float m_fAlphaChange = 0.0f;
};

// Tweens a node's colour multiplier to a target colour, componentwise.
class VLColorTo : public crane2d::CCActionInterval {
 public:
  static VLColorTo* create(float duration, float r, float g, float b, float a);
  static VLColorTo* create(float duration, const crane2d::ccColor4F& color);
  bool initWithDuration(crane2d::ccTime duration, const crane2d::ccColor4F& color);

  crane2d::CCObject* copyWithZone(crane2d::CCZone* zone) override;
  void startWithTarget(crane2d::CCNode* target) override;
  void update(crane2d::ccTime progress) override;

 private:
  crane2d::ccColor4F m_to = {1, 1, 1, 1};
  crane2d::ccColor4F m_from = {1, 1, 1, 1};
};

}  // namespace vortlane

#endif
