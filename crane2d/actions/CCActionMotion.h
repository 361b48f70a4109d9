#ifndef CRANE2D_ACTIONS_CCACTIONMOTION_H
#define CRANE2D_ACTIONS_CCACTIONMOTION_H

// Interval actions that move, turn, skew and scale a node. Each reads the
// node at its start and changes one property as t goes from 0 to 1; an update
// without a target does nothing. Factories return autoreleased actions.
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCMoveTo : public CCActionInterval {
 public:
  static CCMoveTo* actionWithDuration(ccTime duration, const CCPoint& position);
  bool initWithDuration(ccTime duration, const CCPoint& position);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  CCPoint m_endPosition;
  CCPoint m_startPosition;
  CCPoint m_delta;
};

class CCMoveBy : public CCMoveTo {
 public:
  static CCMoveBy* actionWithDuration(ccTime duration, const CCPoint& delta);
  bool initWithDuration(ccTime duration, const CCPoint& delta);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCActionInterval* reverse() override;
};

// Turns the short way round to an angle.
class CCRotateTo : public CCActionInterval {
 public:
  static CCRotateTo* actionWithDuration(ccTime duration, float angle);
  bool initWithDuration(ccTime duration, float angle);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  float m_fDstAngle = 0;
  float m_fStartAngle = 0;
  float m_fDiffAngle = 0;
};

class CCRotateBy : public CCActionInterval {
 public:
  static CCRotateBy* actionWithDuration(ccTime duration, float angle);
  bool initWithDuration(ccTime duration, float angle);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  float m_fAngle = 0;
  float m_fStartAngle = 0;
};

class CCSkewTo : public CCActionInterval {
 public:
  static CCSkewTo* actionWithDuration(ccTime duration, float sx, float sy);
  bool initWithDuration(ccTime duration, float sx, float sy);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  float m_fSkewX = 0;  // the given skews: ends here, deltas in CCSkewBy
  float m_fSkewY = 0;
  float m_fStartSkewX = 0;
  float m_fStartSkewY = 0;
  float m_fEndSkewX = 0;
  float m_fEndSkewY = 0;
  float m_fDeltaX = 0;
  float m_fDeltaY = 0;
};

class CCSkewBy : public CCSkewTo {
 public:
  static CCSkewBy* actionWithDuration(ccTime duration, float deltaSkewX, float deltaSkewY);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCActionInterval* reverse() override;
};

// Moves by a delta along `jumps` parabolic hops of `height`.
class CCJumpBy : public CCActionInterval {
 public:
  static CCJumpBy* actionWithDuration(ccTime duration, const CCPoint& delta, ccTime height,
                                      unsigned int jumps);
  bool initWithDuration(ccTime duration, const CCPoint& delta, ccTime height, double jumps);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  CCPoint m_startPosition;
  CCPoint m_delta;
  ccTime m_height = 0;
  double m_jumps = 0;  // unsigned for CCJumpBy, signed for CCJumpTo
};

class CCJumpTo : public CCJumpBy {
 public:
  static CCJumpTo* actionWithDuration(ccTime duration, const CCPoint& position, ccTime height,
                                      int jumps);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;

 protected:
  CCPoint m_position;
};

// The end point and the two control points of a cubic Bezier path.
struct ccBezierConfig {
  CCPoint endPosition;
  CCPoint controlPoint_1;
  CCPoint controlPoint_2;
};

// Moves along a Bezier path that starts where the node is.
class CCBezierBy : public CCActionInterval {
 public:
  static CCBezierBy* actionWithDuration(ccTime duration, const ccBezierConfig& config);
  bool initWithDuration(ccTime duration, const ccBezierConfig& config);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  ccBezierConfig m_sConfig;  // relative to the start
  CCPoint m_startPosition;
};

// The path is given in absolute positions.
class CCBezierTo : public CCBezierBy {
 public:
  static CCBezierTo* actionWithDuration(ccTime duration, const ccBezierConfig& config);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;

 protected:
  ccBezierConfig m_sToConfig;
};

class CCScaleTo : public CCActionInterval {
 public:
  static CCScaleTo* actionWithDuration(ccTime duration, float scale);
  static CCScaleTo* actionWithDuration(ccTime duration, float sx, float sy);
  bool initWithDuration(ccTime duration, float sx, float sy);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  float m_fEndScaleX = 1;  // the factors in CCScaleBy
  float m_fEndScaleY = 1;
  float m_fStartScaleX = 1;
  float m_fStartScaleY = 1;
  float m_fDeltaX = 0;
  float m_fDeltaY = 0;
};

class CCScaleBy : public CCScaleTo {
 public:
  static CCScaleBy* actionWithDuration(ccTime duration, float scale);
  static CCScaleBy* actionWithDuration(ccTime duration, float sx, float sy);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCActionInterval* reverse() override;
};

}  // namespace crane2d

#endif
