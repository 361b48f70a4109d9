/*
 * Declares the emitter base class, its particle record and the settings that shape new particles.
 * Settings come from a dictionary or the setters, are read by initParticle() when a particle is
 * born and are baked into that particle, so most later changes affect only new ones. Gravity, time
 * scale, position type and emitter mode are read on each update() and act on living particles at
 * once. Subclasses supply the drawing by overriding initWithTotalParticles(),
 * updateQuadWithParticle() and postStep().
 */
#ifndef CRANE2D_PARTICLE_NODES_CCPARTICLESYSTEM_H
#define CRANE2D_PARTICLE_NODES_CCPARTICLESYSTEM_H

#include <string>

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCMutableDictionary.h"

namespace crane2d {

class CCTexture2D;

// Decides what happens to living particles when the emitter moves: free ones stay put in the
// world, relative ones ignore only the node's own movement within its parent, and grouped ones
// move along with the node.
enum tCCPositionType {
  kCCPositionTypeFree = 0,
  kCCPositionTypeRelative = 1,
  kCCPositionTypeGrouped = 2,
};

// Gravity mode integrates velocity and acceleration; radius mode circles the emitter at a changing
// distance. The two use separate fields of sCCParticle.
enum { kCCParticleModeGravity = 0, kCCParticleModeRadius = 1 };

// One live particle; positions, sizes and speeds in pixels.
struct sCCParticle {
  CCPoint pos;
  // Emitter origin at birth; not written for grouped particles.
  CCPoint startPos;
  ccColor4F color;
  // The delta fields are changes per second, fixed at birth from the start value, the end value
  // and the lifetime.
  ccColor4F deltaColor;
  float size;
  float deltaSize;
  float rotation;
  float deltaRotation;
  // Seconds left; at 0 or below the particle is removed in update().
  double timeToLive;
  CCPoint dir;        // gravity mode
  float radialAccel;  // gravity mode
  float tangentialAccel;
  float angle;  // radius mode, radians
  // Holds radians per second, since initParticle() converts the value.
  float degreesPerSecond;
  float radius;
  float deltaRadius;
};

// Makes a virtual getter and setter pair that pass by value. The setter only stores: it neither
// checks the value nor recomputes settings that depend on it.
#define CC_PARTICLE_PROPERTY(type, name, field)          \
  virtual type get##name() { return field; }             \
  virtual void set##name(type value) { field = value; }
// The same pair for larger types. The getter returns a reference to the member itself, so it shows
// later changes.
#define CC_PARTICLE_REF_PROPERTY(type, name, field)             \
  virtual const type& get##name() { return field; }             \
  virtual void set##name(const type& value) { field = value; }

// An emitter node: emits at a rate, ages and moves its particles in gravity
// or radius mode and hands each to the renderer; draws nothing itself.
class CCParticleSystem : public CCNode, public CCTextureProtocol {
 public:
  CCParticleSystem();
  ~CCParticleSystem() override;

  static CCParticleSystem* particleWithFile(const char* plistFile);
  bool initWithFile(const char* plistFile);
  // A dictionary it cannot use leaves the system unscheduled.
  bool initWithDictionary(CCMutableDictionary<std::string, CCObject*>* dictionary);
  // Makes the particle array and schedules update(). An override has to call the base version
  // first, because that sets the capacity its own arrays are sized and filled by.
  virtual bool initWithTotalParticles(unsigned int numberOfParticles);

  // Returns false, adding nothing, when the system is full.
  bool addParticle();
  void initParticle(sCCParticle* particle);
  bool isFull() { return m_uParticleCount == m_uTotalParticles; }
  void stopSystem();
  void resetSystem();

  void update(double dt) override;
  // Called by update() for each surviving particle, with m_uParticleIdx at its slot. newPosition
  // is where to draw it, in pixels, after emitter movement has been allowed for.
  virtual void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition);
  // Runs once after all particles are updated, the place to send vertices to the GPU. It is
  // skipped when the emitter removes itself.
  virtual void postStep() {}

  virtual bool getIsActive() { return m_bIsActive; }
  virtual unsigned int getParticleCount() { return m_uParticleCount; }
  CC_PARTICLE_PROPERTY(float, Duration, m_fDuration)
  CC_PARTICLE_REF_PROPERTY(CCPoint, SourcePosition, m_tSourcePosition)
  CC_PARTICLE_REF_PROPERTY(CCPoint, PosVar, m_tPosVar)
  CC_PARTICLE_PROPERTY(float, Life, m_fLife)
  CC_PARTICLE_PROPERTY(float, LifeVar, m_fLifeVar)
  CC_PARTICLE_PROPERTY(float, Angle, m_fAngle)
  CC_PARTICLE_PROPERTY(float, AngleVar, m_fAngleVar)
  CC_PARTICLE_REF_PROPERTY(CCPoint, Gravity, m_tGravity)
  CC_PARTICLE_PROPERTY(float, Speed, m_fSpeed)
  CC_PARTICLE_PROPERTY(float, SpeedVar, m_fSpeedVar)
  CC_PARTICLE_PROPERTY(float, TangentialAccel, m_fTangentialAccel)
  CC_PARTICLE_PROPERTY(float, TangentialAccelVar, m_fTangentialAccelVar)
  CC_PARTICLE_PROPERTY(float, RadialAccel, m_fRadialAccel)
  CC_PARTICLE_PROPERTY(float, RadialAccelVar, m_fRadialAccelVar)
  CC_PARTICLE_PROPERTY(float, StartRadius, m_fStartRadius)
  CC_PARTICLE_PROPERTY(float, StartRadiusVar, m_fStartRadiusVar)
  CC_PARTICLE_PROPERTY(float, EndRadius, m_fEndRadius)
  CC_PARTICLE_PROPERTY(float, EndRadiusVar, m_fEndRadiusVar)
  CC_PARTICLE_PROPERTY(float, RotatePerSecond, m_fRotatePerSecond)
  CC_PARTICLE_PROPERTY(float, RotatePerSecondVar, m_fRotatePerSecondVar)
  CC_PARTICLE_PROPERTY(float, StartSize, m_fStartSize)
  CC_PARTICLE_PROPERTY(float, StartSizeVar, m_fStartSizeVar)
  CC_PARTICLE_PROPERTY(float, EndSize, m_fEndSize)
  CC_PARTICLE_PROPERTY(float, EndSizeVar, m_fEndSizeVar)
  CC_PARTICLE_REF_PROPERTY(ccColor4F, StartColor, m_tStartColor)
  CC_PARTICLE_REF_PROPERTY(ccColor4F, StartColorVar, m_tStartColorVar)
  CC_PARTICLE_REF_PROPERTY(ccColor4F, EndColor, m_tEndColor)
  CC_PARTICLE_REF_PROPERTY(ccColor4F, EndColorVar, m_tEndColorVar)
  CC_PARTICLE_PROPERTY(float, StartSpin, m_fStartSpin)
  CC_PARTICLE_PROPERTY(float, StartSpinVar, m_fStartSpinVar)
  CC_PARTICLE_PROPERTY(float, EndSpin, m_fEndSpin)
  CC_PARTICLE_PROPERTY(float, EndSpinVar, m_fEndSpinVar)
  CC_PARTICLE_PROPERTY(float, EmissionRate, m_fEmissionRate)
  virtual unsigned int getTotalParticles() { return m_uTotalParticles; }
  // Never above the capacity the array was made with.
  virtual void setTotalParticles(unsigned int total);
  CC_PARTICLE_PROPERTY(float, TimeScale, m_fTimeScale)
  CCTexture2D* getTexture() override { return m_pTexture; }
  // Takes a reference to the new texture and drops the old one; null leaves the emitter without a
  // texture.
  void setTexture(CCTexture2D* texture) override;
  ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
  void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
  virtual bool getIsBlendAdditive();
  virtual void setIsBlendAdditive(bool additive);
  CC_PARTICLE_PROPERTY(tCCPositionType, PositionType, m_ePositionType)
  CC_PARTICLE_PROPERTY(bool, IsAutoRemoveOnFinish, m_bIsAutoRemoveOnFinish)
  CC_PARTICLE_PROPERTY(int, EmitterMode, m_nEmitterMode)

  sCCParticle* getParticles() { return m_pParticles; }
  unsigned int getCapacity() const { return m_uCapacity; }

 protected:
  // Where particles are measured from this step (pixels), by position type.
  CCPoint emitterOrigin();
  bool readDictionary(CCMutableDictionary<std::string, CCObject*>* dictionary);
  bool readTexture(CCMutableDictionary<std::string, CCObject*>* dictionary);

  std::string m_sPlistFile;
  // Seconds of emission so far, in scaled time; compared with m_fDuration.
  float m_fElapsed = 0;
  CCPoint m_tGravity;
  float m_fSpeed = 0, m_fSpeedVar = 0;
  float m_fTangentialAccel = 0, m_fTangentialAccelVar = 0;
  float m_fRadialAccel = 0, m_fRadialAccelVar = 0;
  float m_fStartRadius = 0, m_fStartRadiusVar = 0;
  float m_fEndRadius = 0, m_fEndRadiusVar = 0;
  float m_fRotatePerSecond = 0, m_fRotatePerSecondVar = 0;
  sCCParticle* m_pParticles = nullptr;
  // Allocated length of m_pParticles. m_uTotalParticles may be set lower to limit emission without
  // a new allocation.
  unsigned int m_uCapacity = 0;
  // Scaled seconds not yet spent on emitting; the remainder carries over between steps.
  float m_fEmitCounter = 0;
  // Slot being updated during update(), and the number of particles to draw after it.
  unsigned int m_uParticleIdx = 0;
  bool m_bIsActive = true;
  unsigned int m_uParticleCount = 0;
  // In seconds; -1 emits without end.
  float m_fDuration = 0;
  CCPoint m_tSourcePosition;
  CCPoint m_tPosVar;
  float m_fLife = 0, m_fLifeVar = 0;
  float m_fAngle = 0, m_fAngleVar = 0;
  float m_fStartSize = 0, m_fStartSizeVar = 0;
  // An end size of -1 keeps each particle at its start size.
  float m_fEndSize = 0, m_fEndSizeVar = 0;
  ccColor4F m_tStartColor{}, m_tStartColorVar{}, m_tEndColor{}, m_tEndColorVar{};
  float m_fStartSpin = 0, m_fStartSpinVar = 0;
  float m_fEndSpin = 0, m_fEndSpinVar = 0;
  // Particles per second; 0 stops emission.
  float m_fEmissionRate = 0;
  unsigned int m_uTotalParticles = 0;
  // Multiplies the time passed to update(): 0.5 runs the effect at half speed, 0 freezes it.
  float m_fTimeScale = 1.0f;
  // Holds a reference, released in the destructor.
  CCTexture2D* m_pTexture = nullptr;
  ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  tCCPositionType m_ePositionType = kCCPositionTypeFree;
  bool m_bIsAutoRemoveOnFinish = false;
  int m_nEmitterMode = kCCParticleModeGravity;
};

}  // namespace crane2d

#endif
