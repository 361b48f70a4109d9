/*
 * Declares timed effects that displace the points of a three-dimensional mesh, each made by a
 * static factory paired with an init method and then driven through update(t). Effects that take
 * an amplitude build on CCAmplitudeEffect, the others on CCGrid3DAction, and those with a centre
 * also mix in CCEffectPosition to hold it. Waves, radius and the other numbers are fixed by the
 * init call, while the centre and the lens strength also have public setters.
 */
#ifndef CRANE2D_ACTIONS_CCACTIONGRID3D_H
#define CRANE2D_ACTIONS_CCACTIONGRID3D_H

// Effects that move the vertices of a continuous mesh.
#include "crane2d/actions/CCActionGrid.h"

namespace crane2d {

// A grid-point position in points, kept also in pixels.
class CCEffectPosition {
 public:
  const CCPoint& getPosition() const { return m_position; }

 protected:
  // Protected so that each effect decides in its own setPosition what else a move entails: the
  // lens also records that it moved, the ripple and the twirl just store the point.
  void storePosition(const CCPoint& position);

  // The same point in two units; change both together through storePosition or they drift apart.
  CCPoint m_position;
  CCPoint m_positionInPixels;
};

class CCWaves3D : public CCAmplitudeEffect<CCGrid3DAction> {
 public:
  static CCWaves3D* actionWithWaves(int waves, float amplitude, const ccGridSize& gridSize,
                                    ccTime duration);
  bool initWithWaves(int waves, float amplitude, const ccGridSize& gridSize, ccTime duration);
  // Overridden in each effect so that a copy has the concrete type; a field added to a class must
  // be carried over there too.
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  int m_nWaves = 0;
};

// Turns a 1 x 1 mesh over about the y axis (CCFlipY3D: the x axis).
class CCFlipX3D : public CCGrid3DAction {
 public:
  // Takes no grid size because the effect is defined on a 1 x 1 mesh; a size can be passed only
  // through initWithSize.
  static CCFlipX3D* actionWithDuration(ccTime duration);
  bool initWithSize(const ccGridSize& gridSize, ccTime duration) override;
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
};

class CCFlipY3D : public CCFlipX3D {
 public:
  // Hides the static function of the base class, so the class named in the call decides the axis.
  // The init method is inherited from CCFlipX3D unchanged.
  static CCFlipY3D* actionWithDuration(ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
};

// A lens over the mesh; recomputed only after it moved.
class CCLens3D : public CCGrid3DAction, public CCEffectPosition {
 public:
  static CCLens3D* actionWithPosition(const CCPoint& position, float radius,
                                      const ccGridSize& gridSize, ccTime duration);
  bool initWithPosition(const CCPoint& position, float radius, const ccGridSize& gridSize,
                        ccTime duration);
  // Does nothing for the current point; otherwise marks the lens moved.
  void setPosition(const CCPoint& position);
  float getLensEffect() const { return m_fLensEffect; }
  // Stores the value without touching m_bDirty, so a new strength shows at the next recompute,
  // which a move to a different point brings about.
  void setLensEffect(float lensEffect) { m_fLensEffect = lensEffect; }
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  float m_fRadius = 0;
  float m_fLensEffect = 0.7f;
  bool m_bDirty = false;
};

class CCRipple3D : public CCAmplitudeEffect<CCGrid3DAction>, public CCEffectPosition {
 public:
  static CCRipple3D* actionWithPosition(const CCPoint& position, float radius, int waves,
                                        float amplitude, const ccGridSize& gridSize,
                                        ccTime duration);
  bool initWithPosition(const CCPoint& position, float radius, int waves, float amplitude,
                        const ccGridSize& gridSize, ccTime duration);
  // Keeps no moved flag, unlike the lens.
  void setPosition(const CCPoint& position) { storePosition(position); }
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  float m_fRadius = 0;
  int m_nWaves = 0;
};

class CCShaky3D : public CCGrid3DAction {
 public:
  static CCShaky3D* actionWithRange(int range, bool shakeZ, const ccGridSize& gridSize,
                                    ccTime duration);
  bool initWithRange(int range, bool shakeZ, const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  // The r given to shakeOffset. With r = 5, rand() mod 10 is 0 to 9, so offsets run from -5 to 4
  // and +5 is not reached; a draw of 37 gives 7 - 5 = 2.
  int m_nRandrange = 0;
  bool m_bShakeZ = false;
};

class CCLiquid : public CCAmplitudeEffect<CCGrid3DAction> {
 public:
  static CCLiquid* actionWithWaves(int waves, float amplitude, const ccGridSize& gridSize,
                                   ccTime duration);
  bool initWithWaves(int waves, float amplitude, const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  int m_nWaves = 0;
};

class CCWaves : public CCAmplitudeEffect<CCGrid3DAction> {
 public:
  // `horizontal` moves the points along y, `vertical` along x.
  static CCWaves* actionWithWaves(int waves, float amplitude, bool horizontal, bool vertical,
                                  const ccGridSize& gridSize, ccTime duration);
  bool initWithWaves(int waves, float amplitude, bool horizontal, bool vertical,
                     const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  int m_nWaves = 0;
  // Declared in the opposite order to the init parameters, which take horizontal first. Both are
  // bool, so swapped arguments compile without complaint.
  bool m_bVertical = false;
  bool m_bHorizontal = false;
};

class CCTwirl : public CCAmplitudeEffect<CCGrid3DAction>, public CCEffectPosition {
 public:
  static CCTwirl* actionWithPosition(const CCPoint& position, int twirls, float amplitude,
                                     const ccGridSize& gridSize, ccTime duration);
  bool initWithPosition(const CCPoint& position, int twirls, float amplitude,
                        const ccGridSize& gridSize, ccTime duration);
  void setPosition(const CCPoint& position) { storePosition(position); }
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  int m_nTwirls = 0;
};

// The offset (rand() mod 2r) - r of the shaky effects, 0 for a range of 0
// or less; computed without overflow for any range.
float shakeOffset(int range);

}  // namespace crane2d

#endif
