/*
 * Gives a node a mesh when an action starts and lets effects move it through the node's current
 * grid, looked up on each access and not kept by the action. The shared state is that grid's
 * active flag and reuse count: CCReuseGrid raises the count, a grid action started later finds it
 * and keeps the mesh, and CCStopGrid switches the grid off. Subclasses choose the kind of mesh
 * through getGrid. The amplitude wrappers stand apart: they set an inner action's amplitude rate
 * from a curve before passing progress on.
 */
#include "crane2d/actions/CCActionGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/ccMacros.h"
#include "crane2d/effects/CCGrid.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

bool sameSize(const ccGridSize& a, const ccGridSize& b) { return a.x == b.x && a.y == b.y; }

// Null for a missing target, a target without a grid and a grid of another kind, so callers need a
// single test.
CCGrid3D* grid3D(CCNode* target) {
  return target ? dynamic_cast<CCGrid3D*>(target->getGrid()) : nullptr;
}

CCTiledGrid3D* tiledGrid(CCNode* target) {
  return target ? dynamic_cast<CCTiledGrid3D*>(target->getGrid()) : nullptr;
}

}  // namespace

// ---- CCGridAction ----

CCGridAction* CCGridAction::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  return made<CCGridAction>([&](CCGridAction* a) { return a->initWithSize(gridSize, duration); });
}

bool CCGridAction::initWithSize(const ccGridSize& gridSize, ccTime duration) {
  if (!CCActionInterval::initWithDuration(duration)) return false;
  m_sGridSize = gridSize;
  return true;
}

CCGridBase* CCGridAction::getGrid() { return nullptr; }

CCObject* CCGridAction::copyWithZone(CCZone* zone) {
  return copyAction<CCGridAction, CCActionInterval>(
      this, zone, [&](CCGridAction* copy) { copy->initWithSize(m_sGridSize, m_fDuration); });
}

void CCGridAction::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  CCGridBase* newGrid = getGrid();
  CCGridBase* targetGrid = target->getGrid();
  // A positive reuse count keeps the old grid whatever its size or state: if it is off or its size
  // differs, reuse() is not called and no new grid is installed. reach() then bounds the effect.
  if (targetGrid && targetGrid->getReuseGrid() > 0) {
    if (targetGrid->isActive() && sameSize(targetGrid->getGridSize(), m_sGridSize)) {
      targetGrid->reuse();
    }
    return;
  }
  // The old grid is switched off before it is replaced, and the new one is switched on once the
  // target has it. The plain action's getGrid gives null, which goes to setGrid as it is.
  if (targetGrid && targetGrid->isActive()) targetGrid->setActive(false);
  target->setGrid(newGrid);
  if (newGrid) newGrid->setActive(true);
}

// A 15 x 10 action on a kept 10 x 12 grid reaches 10 x 10, so effects stay within both sizes.
// Without a target or grid the result is 0 x 0.
ccGridSize CCGridAction::reach() const {
  CCGridBase* grid = m_pTarget ? m_pTarget->getGrid() : nullptr;
  if (!grid) return ccg(0, 0);
  const ccGridSize& size = grid->getGridSize();
  return ccg(std::min(m_sGridSize.x, size.x), std::min(m_sGridSize.y, size.y));
}

CCActionInterval* CCGridAction::reverse() { return CCReverseTime::actionWithAction(this); }

// ---- CCGrid3DAction / CCTiledGrid3DAction ----

CCGridBase* CCGrid3DAction::getGrid() { return CCGrid3D::gridWithSize(m_sGridSize); }

ccVertex3F CCGrid3DAction::originalVertex(const ccGridSize& pos) {
  CCGrid3D* grid = grid3D(m_pTarget);
  return grid ? grid->originalVertex(pos) : ccVertex3F{0, 0, 0};
}

void CCGrid3DAction::setVertex(const ccGridSize& pos, const ccVertex3F& vertex) {
  if (CCGrid3D* grid = grid3D(m_pTarget)) grid->setVertex(pos, vertex);
}

CCGridBase* CCTiledGrid3DAction::getGrid() { return CCTiledGrid3D::gridWithSize(m_sGridSize); }

ccQuad3 CCTiledGrid3DAction::originalTile(const ccGridSize& pos) {
  CCTiledGrid3D* grid = tiledGrid(m_pTarget);
  return grid ? grid->originalTile(pos) : ccQuad3{};
}

void CCTiledGrid3DAction::setTile(const ccGridSize& pos, const ccQuad3& coords) {
  if (CCTiledGrid3D* grid = tiledGrid(m_pTarget)) grid->setTile(pos, coords);
}

// ---- amplitude wrappers ----

CCAmplitudeWrapper::~CCAmplitudeWrapper() { CC_SAFE_RELEASE(m_pOther); }

// The duration is the wrapper's own; the inner one is not consulted, because update hands progress
// on directly.
bool CCAmplitudeWrapper::initWithAction(CCAction* action, ccTime duration) {
  if (!action || !CCActionInterval::initWithDuration(duration)) return false;
  m_fRate = 1.0f;
  actions::hold(m_pOther, action);
  return true;
}

void CCAmplitudeWrapper::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pOther->startWithTarget(target);
}

void CCAmplitudeWrapper::update(ccTime t) {
  // The rate has to be set before the inner update so that it applies to the same frame. An inner
  // action that is not an interval action just gets the progress.
  if (auto* inner = dynamic_cast<CCActionInterval*>(m_pOther)) {
    inner->setAmplitudeRate(rateAt(static_cast<float>(t)));
  }
  m_pOther->update(t);
}

void CCAmplitudeWrapper::copyInto(CCAmplitudeWrapper* copy) {
  CCObject* inner = m_pOther->copy();
  copy->initWithAction(static_cast<CCAction*>(inner), m_fDuration);
  // initWithAction holds the inner copy, so the reference from copy() can go. It also resets the
  // rate to 1, which is why the rate is copied last.
  inner->release();
  copy->m_fRate = m_fRate;
}

CCFiniteTimeAction* CCAmplitudeWrapper::innerReverse() {
  auto* finite = dynamic_cast<CCFiniteTimeAction*>(m_pOther);
  return finite ? finite->reverse() : nullptr;
}

// The wrapper classes differ only in their curve.
#define CC_AMPLITUDE_WRAPPER(Class)                                                            \
  Class* Class::actionWithAction(CCAction* action, ccTime duration) {                         \
    if (actions::refuseNull(action, #Class "::actionWithAction")) return nullptr;             \
    return made<Class>([&](Class* a) { return a->initWithAction(action, duration); });       \
  }                                                                                            \
  CCObject* Class::copyWithZone(CCZone* zone) {                                               \
    return copyAction<Class, CCActionInterval>(this, zone, [&](Class* c) { copyInto(c); });  \
  }                                                                                            \
  CCActionInterval* Class::reverse() {                                                         \
    CCFiniteTimeAction* inner = innerReverse();                                                \
    return inner ? Class::actionWithAction(inner, m_fDuration) : nullptr;                      \
  }

// Only rateAt is written out per class, below. The generated reverse() gives null when the inner
// action is not a finite-time one or has no reverse.
CC_AMPLITUDE_WRAPPER(CCAccelAmplitude)
CC_AMPLITUDE_WRAPPER(CCDeccelAmplitude)
CC_AMPLITUDE_WRAPPER(CCAccelDeccelAmplitude)

#undef CC_AMPLITUDE_WRAPPER

float CCAccelAmplitude::rateAt(float t) { return powf(t, m_fRate); }

float CCDeccelAmplitude::rateAt(float t) { return powf(1 - t, m_fRate); }

float CCAccelDeccelAmplitude::rateAt(float t) {
  float f = t * 2;
  // Folds the second half back: t = 0.25 and t = 0.75 both give 0.5, or 0.25 after the power when
  // the rate is 2.
  if (f > 1) f = 2 - f;
  return powf(f, m_fRate);
}

// ---- CCStopGrid / CCReuseGrid ----

CCStopGrid* CCStopGrid::action() {
  return made<CCStopGrid>([](CCStopGrid*) { return true; });
}

CCObject* CCStopGrid::copyWithZone(CCZone* zone) {
  return copyAction<CCStopGrid, CCActionInstant>(this, zone, [](CCStopGrid*) {});
}

void CCStopGrid::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  CCGridBase* grid = m_pTarget->getGrid();
  // The grid stays on the target; only its active flag changes.
  if (grid && grid->isActive()) grid->setActive(false);
}

CCReuseGrid* CCReuseGrid::actionWithTimes(int times) {
  return made<CCReuseGrid>([&](CCReuseGrid* a) { return a->initWithTimes(times); });
}

bool CCReuseGrid::initWithTimes(int times) {
  m_nTimes = times;
  return true;
}

CCObject* CCReuseGrid::copyWithZone(CCZone* zone) {
  return copyAction<CCReuseGrid, CCActionInstant>(this, zone,
                                                  [&](CCReuseGrid* c) { c->initWithTimes(m_nTimes); });
}

void CCReuseGrid::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  CCGridBase* grid = m_pTarget->getGrid();
  if (!grid || !grid->isActive()) return;
  // Adds to the reuses still left, so 2 left and 3 more make 5. The sum is formed in a wider type
  // and clamped, as int could overflow.
  long long reuses = static_cast<long long>(grid->getReuseGrid()) + m_nTimes;
  grid->setReuseGrid(static_cast<int>(std::clamp<long long>(reuses, INT_MIN, INT_MAX)));
}

}  // namespace crane2d
