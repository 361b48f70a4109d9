/*
 * Moves mesh vertices to make waves, flips, a lens, ripples, shaking, liquid and twirls. An update
 * reads original vertices, offsets them and writes them to the target's grid, so offsets do not
 * add up from frame to frame, and startWithTarget must have run first. The wave, ripple, liquid
 * and twirl effects scale by strength(), an amplitude times a rate that the amplitude wrappers can
 * change during the run. Their loops are bounded by reach(), while the flips work on the four
 * corners of a single cell.
 */
#include "crane2d/actions/CCActionGrid3D.h"

#include <cmath>
#include <cstdlib>

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionSupport.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

constexpr float kPi = 3.1415927f;

// W = pi * t * waves * 2, in single precision.
float wavePhase(ccTime t, int waves) { return kPi * static_cast<float>(t) * waves * 2; }

// Calls f(pos) for every grid point, i outer, j inner.
template <typename F>
void eachPoint(const ccGridSize& size, F f) {
  // Inclusive bounds: size counts cells, so 10 x 10 means 121 points, and 0 x 0 still visits one.
  for (int i = 0; i <= size.x; ++i) {
    for (int j = 0; j <= size.y; ++j) f(ccg(i, j));
  }
}

}  // namespace

float shakeOffset(int range) {
  const long long span = 2 * static_cast<long long>(range);
  // A span of 0 would make % undefined. For range 5 the span is 10, so results run from -5 to 4
  // and 5 itself is not reached.
  if (span == 0) return 0;
  return static_cast<float>(std::rand() % span - range);
}

void CCEffectPosition::storePosition(const CCPoint& position) {
  m_position = position;
  // Effects measure distances to vertices from the pixel position. The scale is read only when a
  // position is stored, so a later change of scale is not picked up. At scale 2, (100, 50) becomes
  // (200, 100).
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  m_positionInPixels = scale == 1 ? position : CCPoint(position.x * scale, position.y * scale);
}

// ---- CCWaves3D ----

CCWaves3D* CCWaves3D::actionWithWaves(int waves, float amplitude, const ccGridSize& gridSize,
                                      ccTime duration) {
  return made<CCWaves3D>(
      [&](CCWaves3D* a) { return a->initWithWaves(waves, amplitude, gridSize, duration); });
}

bool CCWaves3D::initWithWaves(int waves, float amplitude, const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nWaves = waves;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  return true;
}

// The copy goes through init, so it starts at rate 1 even while a wrapper is ramping this action.
CCObject* CCWaves3D::copyWithZone(CCZone* zone) {
  return copyAction<CCWaves3D, CCGridAction>(this, zone, [&](CCWaves3D* c) {
    c->initWithWaves(m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
  });
}

void CCWaves3D::update(ccTime t) {
  const float phase = wavePhase(t, m_nWaves);
  const float a = strength();
  eachPoint(reach(), [&](const ccGridSize& pos) {
    ccVertex3F v = originalVertex(pos);
    // Points with the same x + y get the same offset, so crests lie diagonally. At phase 0, x + y
    // = 157 gives 1.57 radians, a crest of full strength. The phase makes one full turn per wave,
    // so t = 1 brings back the shape of t = 0.
    v.z += sinf(phase + (v.x + v.y) * 0.01f) * a;
    setVertex(pos, v);
  });
}

// ---- CCFlipX3D / CCFlipY3D ----

CCFlipX3D* CCFlipX3D::actionWithDuration(ccTime duration) {
  return made<CCFlipX3D>([&](CCFlipX3D* a) { return a->initWithSize(ccg(1, 1), duration); });
}

bool CCFlipX3D::initWithSize(const ccGridSize& gridSize, ccTime duration) {
  // The update addresses just the corners (0, 0) to (1, 1), so any other size makes init fail.
  if (gridSize.x != 1 || gridSize.y != 1) return false;
  return CCGrid3DAction::initWithSize(gridSize, duration);
}

CCObject* CCFlipX3D::copyWithZone(CCZone* zone) {
  return copyAction<CCFlipX3D, CCGridAction>(this, zone, [](CCFlipX3D*) {});
}

namespace {

// The x flip moves a and b against c and d; the y flip moves a and c against b and d.
struct FlipCorners {
  ccGridSize a, b, c, d;
};

// The fold of a flip at t: how far the near edge moved in and how deep.
void flipFold(ccTime t, float edge, float* delta, float* depth) {
  // cosf(angle / 2) falls from 1 to 0, so delta grows from 0 to the whole edge, while depth peaks
  // halfway and moves in whole units. With edge 100 and t = 0.5, delta is about 29.3 and depth 25.
  const float angle = kPi * static_cast<float>(t);
  const float mz = sinf(angle);
  const float m = cosf(angle / 2);
  *delta = edge - edge * m;
  *depth = fabsf(floorf(edge * mz / 4));
}

}  // namespace

void CCFlipX3D::update(ccTime t) {
  // The grid can be mirrored, with (0, 0) at the larger x. The corners are picked so that a and b
  // lie on the low side either way, and edge is the larger x.
  const bool normal = originalVertex(ccg(1, 1)).x > originalVertex(ccg(0, 0)).x;
  const FlipCorners k = normal ? FlipCorners{ccg(0, 0), ccg(0, 1), ccg(1, 0), ccg(1, 1)}
                               : FlipCorners{ccg(1, 0), ccg(1, 1), ccg(0, 0), ccg(0, 1)};
  const float edge = originalVertex(normal ? ccg(1, 1) : ccg(0, 0)).x;
  float dx, dz;
  flipFold(t, edge, &dx, &dz);
  for (const ccGridSize& pos : {k.a, k.b}) {
    ccVertex3F v = originalVertex(pos);
    // Set, not added: the low side is taken to lie at x = 0. By t = 1 it has arrived at edge and
    // the other side at 0, which is the flipped picture.
    v.x = dx;
    v.z += dz;
    setVertex(pos, v);
  }
  for (const ccGridSize& pos : {k.c, k.d}) {
    ccVertex3F v = originalVertex(pos);
    v.x -= dx;
    // Opposite in sign to the other side, so the cell turns instead of shifting in depth.
    v.z -= dz;
    setVertex(pos, v);
  }
}

CCFlipY3D* CCFlipY3D::actionWithDuration(ccTime duration) {
  return made<CCFlipY3D>([&](CCFlipY3D* a) { return a->initWithSize(ccg(1, 1), duration); });
}

CCObject* CCFlipY3D::copyWithZone(CCZone* zone) {
  return copyAction<CCFlipY3D, CCGridAction>(this, zone, [](CCFlipY3D*) {});
}

void CCFlipY3D::update(ccTime t) {
  // The same fold along y. On a mirrored grid the corners swap within each pair of equal x, which
  // keeps a and c on the low side.
  const bool normal = originalVertex(ccg(1, 1)).y > originalVertex(ccg(0, 0)).y;
  const FlipCorners k = normal ? FlipCorners{ccg(0, 0), ccg(0, 1), ccg(1, 0), ccg(1, 1)}
                               : FlipCorners{ccg(0, 1), ccg(0, 0), ccg(1, 1), ccg(1, 0)};
  const float edge = originalVertex(normal ? ccg(1, 1) : ccg(0, 0)).y;
  float dy, dz;
  flipFold(t, edge, &dy, &dz);
  for (const ccGridSize& pos : {k.a, k.c}) {
    ccVertex3F v = originalVertex(pos);
    v.y = dy;
    v.z += dz;
    setVertex(pos, v);
  }
  for (const ccGridSize& pos : {k.b, k.d}) {
    ccVertex3F v = originalVertex(pos);
    v.y -= dy;
    v.z -= dz;
    setVertex(pos, v);
  }
}

// ---- CCLens3D ----

CCLens3D* CCLens3D::actionWithPosition(const CCPoint& position, float radius,
                                       const ccGridSize& gridSize, ccTime duration) {
  return made<CCLens3D>(
      [&](CCLens3D* a) { return a->initWithPosition(position, radius, gridSize, duration); });
}

bool CCLens3D::initWithPosition(const CCPoint& position, float radius, const ccGridSize& gridSize,
                                ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  // So that the given position always counts as a move.
  m_position = CCPoint(-1, -1);
  setPosition(position);
  m_fRadius = radius;
  m_fLensEffect = 0.7f;
  m_bDirty = true;
  return true;
}

void CCLens3D::setPosition(const CCPoint& position) {
  if (CCPoint::CCPointEqualToPoint(position, m_position)) return;
  storePosition(position);
  m_bDirty = true;
}

CCObject* CCLens3D::copyWithZone(CCZone* zone) {
  return copyAction<CCLens3D, CCGridAction>(this, zone, [&](CCLens3D* c) {
    // Hands over the position in points, since init derives the pixel position again; passing
    // pixels would apply the scale twice.
    c->initWithPosition(m_position, m_fRadius, m_sGridSize, m_fDuration);
  });
}

void CCLens3D::update(ccTime) {
  // Progress does not enter the lens, so the mesh is rebuilt only after an init or a move.
  if (!m_bDirty) return;
  m_bDirty = false;
  eachPoint(reach(), [&](const ccGridSize& pos) {
    ccVertex3F v = originalVertex(pos);
    const float dx = m_positionInPixels.x - v.x;
    const float dy = m_positionInPixels.y - v.y;
    const float r = sqrtf(dx * dx + dy * dy);
    // A vertex exactly on the centre keeps its height. The radius is compared with pixel distances
    // as given, without the content scale.
    if (r < m_fRadius && r > 0) {
      float pre = (m_fRadius - r) / m_fRadius;
      // logf(0) would be minus infinity.
      if (pre == 0) pre = 0.001f;
      const float l = logf(pre) * m_fLensEffect;
      // Works out as radius * pre^0.7: with radius 100 and r = 50, pre is 0.5, n about 61.6 and
      // the lift 0.7 of that, about 43.
      const float n = m_fRadius * expf(l);
      v.z += n * m_fLensEffect;
    }
    // Points outside the lens are written too, so those it has moved away from drop back to their
    // original height.
    setVertex(pos, v);
  });
}

// ---- CCRipple3D ----

CCRipple3D* CCRipple3D::actionWithPosition(const CCPoint& position, float radius, int waves,
                                           float amplitude, const ccGridSize& gridSize,
                                           ccTime duration) {
  return made<CCRipple3D>([&](CCRipple3D* a) {
    return a->initWithPosition(position, radius, waves, amplitude, gridSize, duration);
  });
}

bool CCRipple3D::initWithPosition(const CCPoint& position, float radius, int waves, float amplitude,
                                  const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  setPosition(position);
  m_fRadius = radius;
  m_nWaves = waves;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  return true;
}

CCObject* CCRipple3D::copyWithZone(CCZone* zone) {
  return copyAction<CCRipple3D, CCGridAction>(this, zone, [&](CCRipple3D* c) {
    c->initWithPosition(m_position, m_fRadius, m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
  });
}

void CCRipple3D::update(ccTime t) {
  const float phase = wavePhase(t, m_nWaves);
  const float a = strength();
  eachPoint(reach(), [&](const ccGridSize& pos) {
    ccVertex3F v = originalVertex(pos);
    const float dx = m_positionInPixels.x - v.x;
    const float dy = m_positionInPixels.y - v.y;
    const float r = sqrtf(dx * dx + dy * dy);
    if (r < m_fRadius) {
      // r < m_fRadius implies a radius above 0, so this cannot divide by 0. Halfway out falloff is
      // 0.5, and its square leaves a quarter of the strength. With a positive wave count the
      // growing phase moves the rings outwards.
      const float falloff = (m_fRadius - r) / m_fRadius;
      v.z += sinf(phase + (m_fRadius - r) * 0.1f) * a * falloff * falloff;
    }
    setVertex(pos, v);
  });
}

// ---- CCShaky3D ----

CCShaky3D* CCShaky3D::actionWithRange(int range, bool shakeZ, const ccGridSize& gridSize,
                                      ccTime duration) {
  return made<CCShaky3D>(
      [&](CCShaky3D* a) { return a->initWithRange(range, shakeZ, gridSize, duration); });
}

bool CCShaky3D::initWithRange(int range, bool shakeZ, const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nRandrange = range;
  m_bShakeZ = shakeZ;
  return true;
}

CCObject* CCShaky3D::copyWithZone(CCZone* zone) {
  return copyAction<CCShaky3D, CCGridAction>(this, zone, [&](CCShaky3D* c) {
    c->initWithRange(m_nRandrange, m_bShakeZ, m_sGridSize, m_fDuration);
  });
}

void CCShaky3D::update(ccTime) {
  // Progress is not used: points get fresh offsets on each update, drawn separately per axis.
  eachPoint(reach(), [&](const ccGridSize& pos) {
    ccVertex3F v = originalVertex(pos);
    v.x += shakeOffset(m_nRandrange);
    v.y += shakeOffset(m_nRandrange);
    if (m_bShakeZ) v.z += shakeOffset(m_nRandrange);
    setVertex(pos, v);
  });
}

// ---- CCLiquid ----

CCLiquid* CCLiquid::actionWithWaves(int waves, float amplitude, const ccGridSize& gridSize,
                                    ccTime duration) {
  return made<CCLiquid>(
      [&](CCLiquid* a) { return a->initWithWaves(waves, amplitude, gridSize, duration); });
}

bool CCLiquid::initWithWaves(int waves, float amplitude, const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nWaves = waves;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  return true;
}

CCObject* CCLiquid::copyWithZone(CCZone* zone) {
  return copyAction<CCLiquid, CCGridAction>(this, zone, [&](CCLiquid* c) {
    c->initWithWaves(m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
  });
}

void CCLiquid::update(ccTime t) {
  const float phase = wavePhase(t, m_nWaves);
  const float a = strength();
  const ccGridSize size = reach();
  // Border points are skipped, which keeps the rim of the mesh still: on 10 x 10, 81 of 121 points
  // are moved, and a size of 1 in either direction moves none.
  for (int i = 1; i < size.x; ++i) {
    for (int j = 1; j < size.y; ++j) {
      ccVertex3F v = originalVertex(ccg(i, j));
      v.x += sinf(phase + v.x * 0.01f) * a;
      v.y += sinf(phase + v.y * 0.01f) * a;
      setVertex(ccg(i, j), v);
    }
  }
}

// ---- CCWaves ----

CCWaves* CCWaves::actionWithWaves(int waves, float amplitude, bool horizontal, bool vertical,
                                  const ccGridSize& gridSize, ccTime duration) {
  return made<CCWaves>([&](CCWaves* a) {
    return a->initWithWaves(waves, amplitude, horizontal, vertical, gridSize, duration);
  });
}

bool CCWaves::initWithWaves(int waves, float amplitude, bool horizontal, bool vertical,
                            const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nWaves = waves;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  m_bHorizontal = horizontal;
  m_bVertical = vertical;
  return true;
}

CCObject* CCWaves::copyWithZone(CCZone* zone) {
  return copyAction<CCWaves, CCGridAction>(this, zone, [&](CCWaves* c) {
    c->initWithWaves(m_nWaves, m_fAmplitude, m_bHorizontal, m_bVertical, m_sGridSize, m_fDuration);
  });
}

void CCWaves::update(ccTime t) {
  const float phase = wavePhase(t, m_nWaves);
  const float a = strength();
  eachPoint(reach(), [&](const ccGridSize& pos) {
    ccVertex3F v = originalVertex(pos);
    // The vertical flag shifts x by a wave along y. The order matters when both flags are set: the
    // next line reads the x already moved here.
    if (m_bVertical) v.x += sinf(phase + v.y * 0.01f) * a;
    if (m_bHorizontal) v.y += sinf(phase + v.x * 0.01f) * a;
    setVertex(pos, v);
  });
}

// ---- CCTwirl ----

CCTwirl* CCTwirl::actionWithPosition(const CCPoint& position, int twirls, float amplitude,
                                     const ccGridSize& gridSize, ccTime duration) {
  return made<CCTwirl>([&](CCTwirl* a) {
    return a->initWithPosition(position, twirls, amplitude, gridSize, duration);
  });
}

bool CCTwirl::initWithPosition(const CCPoint& position, int twirls, float amplitude,
                               const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  setPosition(position);
  m_nTwirls = twirls;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  return true;
}

CCObject* CCTwirl::copyWithZone(CCZone* zone) {
  return copyAction<CCTwirl, CCGridAction>(this, zone, [&](CCTwirl* c) {
    c->initWithPosition(m_position, m_nTwirls, m_fAmplitude, m_sGridSize, m_fDuration);
  });
}

void CCTwirl::update(ccTime t) {
  const CCPoint c = m_positionInPixels;
  // Equals minus the sine of the phase: no twist at t = 0, then one swing to both sides per twirl.
  // With one twirl, t = 0.25 gives -1.
  const float turn = cosf(kPi / 2 + kPi * static_cast<float>(t) * m_nTwirls * 2);
  const float a = strength();
  eachPoint(reach(), [&](const ccGridSize& pos) {
    ccVertex3F v = originalVertex(pos);
    // The twist grows with the distance in cells from the middle of the action's grid size, while
    // the rotation is about the given position. On 10 x 10, corner (0, 0) has r of about 7.07, so
    // turn -1 at strength 1 gives about -0.707 radians.
    const float di = pos.x - m_sGridSize.x / 2.0f;
    const float dj = pos.y - m_sGridSize.y / 2.0f;
    const float r = sqrtf(di * di + dj * dj);
    const float angle = r * turn * 0.1f * a;
    // Both offsets are taken before v changes, as each rotated coordinate needs the old pair.
    const float ox = v.x - c.x;
    const float oy = v.y - c.y;
    v.x = c.x + sinf(angle) * oy + cosf(angle) * ox;
    v.y = c.y + cosf(angle) * oy - sinf(angle) * ox;
    setVertex(pos, v);
  });
}

}  // namespace crane2d
