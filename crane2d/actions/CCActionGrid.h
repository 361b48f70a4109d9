#ifndef CRANE2D_ACTIONS_CCACTIONGRID_H
#define CRANE2D_ACTIONS_CCACTIONGRID_H

// Grid actions: interval actions that install a grid on their target and
// move its mesh, the wrappers that ramp an effect's strength and the two
// instant actions that stop or keep a grid.
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCGridBase;

class CCGridAction : public CCActionInterval {
 public:
  static CCGridAction* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  virtual bool initWithSize(const ccGridSize& gridSize, ccTime duration);
  // A new autoreleased grid of the action's kind; none for the plain action.
  virtual CCGridBase* getGrid();

  CCObject* copyWithZone(CCZone* zone) override;
  // Reuses the target's active grid of the same size when it has reuses
  // left, otherwise installs a new grid and switches it on.
  void startWithTarget(CCNode* target) override;
  // A reverse-time action around this one.
  CCActionInterval* reverse() override;

  const ccGridSize& getGridSize() const { return m_sGridSize; }

 protected:
  // The part of the action's size that the target's current grid has.
  ccGridSize reach() const;

  ccGridSize m_sGridSize{0, 0};
};

// Effects on a continuous mesh. Points outside the target's current grid
// (or when it has no 3D grid) read as zero and are not written.
class CCGrid3DAction : public CCGridAction {
 public:
  CCGridBase* getGrid() override;
  ccVertex3F originalVertex(const ccGridSize& pos);
  void setVertex(const ccGridSize& pos, const ccVertex3F& vertex);
};

// Effects on separate tiles, with the same bounds rule.
class CCTiledGrid3DAction : public CCGridAction {
 public:
  CCGridBase* getGrid() override;
  ccQuad3 originalTile(const ccGridSize& pos);
  void setTile(const ccGridSize& pos, const ccQuad3& coords);
};

// An effect's amplitude and the rate the wrappers scale it with.
template <typename Base>
class CCAmplitudeEffect : public Base {
 public:
  float getAmplitude() const { return m_fAmplitude; }
  void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
  float getAmplitudeRate() override { return m_fAmplitudeRate; }
  void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

 protected:
  float strength() const { return m_fAmplitude * m_fAmplitudeRate; }

  float m_fAmplitude = 0;
  float m_fAmplitudeRate = 1.0f;
};

// Runs an inner action and sets its amplitude rate from the progress.
class CCAmplitudeWrapper : public CCActionInterval {
 public:
  ~CCAmplitudeWrapper() override;

  bool initWithAction(CCAction* action, ccTime duration);
  float getRate() const { return m_fRate; }
  void setRate(float rate) { m_fRate = rate; }

  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  virtual float rateAt(float t) = 0;
  // Fills `copy` with this wrapper's rate and a copy of the inner action.
  void copyInto(CCAmplitudeWrapper* copy);
  // The inner action's reverse, or null.
  CCFiniteTimeAction* innerReverse();

  float m_fRate = 1.0f;
  CCAction* m_pOther = nullptr;
};

class CCAccelAmplitude : public CCAmplitudeWrapper {
 public:
  static CCAccelAmplitude* actionWithAction(CCAction* action, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  CCActionInterval* reverse() override;

 protected:
  float rateAt(float t) override;
};

class CCDeccelAmplitude : public CCAmplitudeWrapper {
 public:
  static CCDeccelAmplitude* actionWithAction(CCAction* action, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  CCActionInterval* reverse() override;

 protected:
  float rateAt(float t) override;
};

class CCAccelDeccelAmplitude : public CCAmplitudeWrapper {
 public:
  static CCAccelDeccelAmplitude* actionWithAction(CCAction* action, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  CCActionInterval* reverse() override;

 protected:
  float rateAt(float t) override;
};

// Switches the target's active grid off.
class CCStopGrid : public CCActionInstant {
 public:
  static CCStopGrid* action();
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
};

// Lets the next `times` effects start from the mesh the target's active
// grid shows.
class CCReuseGrid : public CCActionInstant {
 public:
  static CCReuseGrid* actionWithTimes(int times);
  bool initWithTimes(int times);
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;

 protected:
  int m_nTimes = 0;
};

}  // namespace crane2d

#endif
