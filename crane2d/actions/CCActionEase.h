#ifndef CRANE2D_ACTIONS_CCACTIONEASE_H
#define CRANE2D_ACTIONS_CCACTIONEASE_H

// Eases: wrap an interval action, take over its duration and hand it a
// reshaped progress. Progress is not clamped: values below 0 or above 1 reach
// the inner action. Factories return autoreleased eases, or null (logged) for
// a null inner action.
#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/actions/CCActionSupport.h"

namespace crane2d {

class CCActionEase : public CCActionInterval {
 public:
  ~CCActionEase() override;

  static CCActionEase* actionWithAction(CCActionInterval* action);
  bool initWithAction(CCActionInterval* action);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  CCActionInterval* m_pOther = nullptr;
};

// The factory and copy of an ease class that adds no data to Base.
template <typename Self, typename Base>
class CCEaseWith : public Base {
 public:
  template <typename... Params>
  static Self* actionWithAction(CCActionInterval* action, Params... params) {
    if (actions::refuseNull(action, "ease actionWithAction")) return nullptr;
    return actions::made<Self>([&](Self* ease) { return ease->initWithAction(action, params...); });
  }

  CCObject* copyWithZone(CCZone* zone) override {
    return actions::copyAction<Self, Base>(this, zone, [](Self*) {});
  }
};

class CCEaseRateAction : public CCActionEase {
 public:
  static CCEaseRateAction* actionWithAction(CCActionInterval* action, float rate);
  bool initWithAction(CCActionInterval* action, float rate);

  CCObject* copyWithZone(CCZone* zone) override;
  // A plain rate ease around the inner reverse, with rate 1 / rate.
  CCActionInterval* reverse() override;

  void setRate(float rate) { m_fRate = rate; }
  float getRate() const { return m_fRate; }

 protected:
  float m_fRate = 0;
};

// Reversed as a plain rate ease, so the reverse runs at an even pace.
class CCEaseIn : public CCEaseWith<CCEaseIn, CCEaseRateAction> {
 public:
  void update(ccTime t) override;
};

class CCEaseOut : public CCEaseWith<CCEaseOut, CCEaseRateAction> {
 public:
  void update(ccTime t) override;
};

class CCEaseInOut : public CCEaseWith<CCEaseInOut, CCEaseRateAction> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseExponentialIn : public CCEaseWith<CCEaseExponentialIn, CCActionEase> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseExponentialOut : public CCEaseWith<CCEaseExponentialOut, CCActionEase> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseExponentialInOut : public CCEaseWith<CCEaseExponentialInOut, CCActionEase> {
 public:
  void update(ccTime t) override;
};

class CCEaseSineIn : public CCEaseWith<CCEaseSineIn, CCActionEase> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseSineOut : public CCEaseWith<CCEaseSineOut, CCActionEase> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseSineInOut : public CCEaseWith<CCEaseSineInOut, CCActionEase> {
 public:
  void update(ccTime t) override;
};

class CCEaseElastic : public CCActionEase {
 public:
  static constexpr float kDefaultPeriod = 0.3f;

  static CCEaseElastic* actionWithAction(CCActionInterval* action);
  static CCEaseElastic* actionWithAction(CCActionInterval* action, float period);
  bool initWithAction(CCActionInterval* action, float period = kDefaultPeriod);

  CCObject* copyWithZone(CCZone* zone) override;
  // None.
  CCActionInterval* reverse() override;

  float getPeriod() const { return m_fPeriod; }
  void setPeriod(float period) { m_fPeriod = period; }

 protected:
  float m_fPeriod = kDefaultPeriod;
};

class CCEaseElasticIn : public CCEaseWith<CCEaseElasticIn, CCEaseElastic> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseElasticOut : public CCEaseWith<CCEaseElasticOut, CCEaseElastic> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

// A period of 0 becomes 0.45 at the first update and stays so.
class CCEaseElasticInOut : public CCEaseWith<CCEaseElasticInOut, CCEaseElastic> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseBounce : public CCEaseWith<CCEaseBounce, CCActionEase> {
 public:
  // The bounce curve shared by the bounce eases.
  ccTime bounceTime(ccTime t);
};

class CCEaseBounceIn : public CCEaseWith<CCEaseBounceIn, CCEaseBounce> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseBounceOut : public CCEaseWith<CCEaseBounceOut, CCEaseBounce> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseBounceInOut : public CCEaseWith<CCEaseBounceInOut, CCEaseBounce> {
 public:
  void update(ccTime t) override;
};

class CCEaseBackIn : public CCEaseWith<CCEaseBackIn, CCActionEase> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseBackOut : public CCEaseWith<CCEaseBackOut, CCActionEase> {
 public:
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCEaseBackInOut : public CCEaseWith<CCEaseBackInOut, CCActionEase> {
 public:
  void update(ccTime t) override;
};

}  // namespace crane2d

#endif
