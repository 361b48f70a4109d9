/*
 * Sets up particle systems from a table of fixed looks. The macro at the end gives each class a
 * node() that asks for the preset's own particle count, and an init that runs the quad system's
 * init and then configure. configure passes the row on through the setters, working out the
 * position from the window size and, for most rows, the emission rate from the count asked for.
 */
#include "crane2d/particle_nodes/CCParticleExamples.h"

#include "crane2d/CCDirector.h"

namespace crane2d {

namespace {

// One row of the preset table; a value with its variance.
struct Var {
  float value, var;
};
// Rows are filled by position, so a field added, removed or moved here shifts the values in every
// preset below, often without a type error.
struct Preset {
  unsigned int count;
  float duration;
  CCPoint gravity;
  Var speed, radialAccel, tangentialAccel;
  // Position and position variance as fractions of the window plus offsets.
  float posWx, posX, posHy, posY;
  float varWx, varX, varY;
  Var life, angle, startSize;
  float rateDivisor;  // rate = count / divisor; a divisor of 0 uses fixedRate
  float fixedRate;
  ccColor4F startColor, startColorVar, endColor, endColorVar;
  bool additive;
};

// count is the number asked for, which may differ from p.count. additiveFirst only chooses whether
// the blend flag is set before or after the rest.
void configure(CCParticleSystem* s, const Preset& p, unsigned int count, bool additiveFirst) {
  if (additiveFirst) s->setIsBlendAdditive(p.additive);
  s->setDuration(p.duration);
  s->setEmitterMode(kCCParticleModeGravity);
  s->setGravity(p.gravity);
  s->setSpeed(p.speed.value);
  s->setSpeedVar(p.speed.var);
  s->setRadialAccel(p.radialAccel.value);
  s->setRadialAccelVar(p.radialAccel.var);
  s->setTangentialAccel(p.tangentialAccel.value);
  s->setTangentialAccelVar(p.tangentialAccel.var);
  const CCSize win = CCDirector::sharedDirector()->getWinSize();
  // In a 480 by 320 window the fire sits at (240, 60) and the snow at (240, 330), just above the
  // top edge.
  s->setPosition(CCPoint(win.width * p.posWx + p.posX, win.height * p.posHy + p.posY));
  s->setPosVar(CCPoint(win.width * p.varWx + p.varX, p.varY));
  s->setLife(p.life.value);
  s->setLifeVar(p.life.var);
  s->setAngle(p.angle.value);
  s->setAngleVar(p.angle.var);
  s->setStartSize(p.startSize.value);
  s->setStartSizeVar(p.startSize.var);
  s->setEndSize(-1);
  // Where the divisor equals the mean life, the system tends towards its full count: fire emits
  // 250 / 3, about 83 a second, each living about 3 seconds. Asking for 500 doubles the rate.
  s->setEmissionRate(p.rateDivisor != 0 ? static_cast<float>(count) / p.rateDivisor : p.fixedRate);
  s->setStartColor(p.startColor);
  s->setStartColorVar(p.startColorVar);
  s->setEndColor(p.endColor);
  s->setEndColorVar(p.endColorVar);
  if (!additiveFirst) s->setIsBlendAdditive(p.additive);
}

const ccColor4F kNone = {0, 0, 0, 0};
const ccColor4F kBlack = {0, 0, 0, 1};
const ccColor4F kHalf = {0.5f, 0.5f, 0.5f, 1};
const ccColor4F kHalfClear = {0.5f, 0.5f, 0.5f, 0};

// count, duration, gravity, speed, radial, tangential, position (W x, +x, H x, +y), posVar (W x, +x, y),
// life, angle, start size, rate divisor, fixed rate, colours, additive.
const Preset kFire = {250, -1, {0, 0}, {60, 20}, {0, 0}, {0, 0}, 0.5f, 0, 0, 60, 0, 40, 20,
                      {3, 0.25f}, {90, 10}, {54, 10}, 3, 0, {0.76f, 0.25f, 0.12f, 1}, kNone, kBlack, kNone, true};
// Shot upwards at 180 against a gravity of -90, a particle climbs for about 2 seconds and falls
// for the rest of its 3.5.
const Preset kFireworks = {1500, -1, {0, -90}, {180, 50}, {0, 0}, {0, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                           {3.5f, 1}, {90, 20}, {8, 2}, 3.5f, 0, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f},
                           {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f}, false};
const Preset kSun = {350, -1, {0, 0}, {20, 5}, {0, 0}, {0, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                     {1, 0.5f}, {90, 360}, {30, 10}, 1, 0, {0.76f, 0.25f, 0.12f, 1}, kNone, kBlack, kNone, true};
const Preset kGalaxy = {200, -1, {0, 0}, {60, 10}, {-80, 0}, {80, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                        {4, 1}, {90, 360}, {37, 10}, 4, 0, {0.12f, 0.25f, 0.76f, 1}, kNone, kBlack, kNone, true};
const Preset kFlower = {250, -1, {0, 0}, {80, 10}, {-60, 0}, {15, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                        {4, 1}, {90, 360}, {30, 10}, 4, 0, kHalf, {0.5f, 0.5f, 0.5f, 0.5f}, kBlack, kNone, true};
const Preset kMeteor = {150, -1, {-200, 200}, {15, 5}, {0, 0}, {0, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                        {2, 1}, {90, 360}, {60, 10}, 2, 0, {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, kBlack, kNone,
                        true};
// With no variance in speed, life, angle or size, the particles follow one another along the same
// path; only their colours vary.
const Preset kSpiral = {500, -1, {0, 0}, {150, 0}, {-380, 0}, {45, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                        {12, 0}, {90, 0}, {20, 0}, 12, 0, kHalf, kHalfClear, kHalf, kHalfClear, false};
// The divisor here is the duration and not the life: 700 / 0.1 is 7000 a second, so the whole
// count is due within the short burst.
const Preset kExplosion = {700, 0.1f, {0, 0}, {70, 40}, {0, 0}, {0, 0}, 0.5f, 0, 0.5f, 0, 0, 0, 0,
                           {5, 2}, {90, 360}, {15, 10}, 0.1f, 0, {0.7f, 0.1f, 0.2f, 1}, kHalfClear, kHalfClear,
                           kHalfClear, false};
const Preset kSmoke = {200, -1, {0, 0}, {25, 10}, {0, 0}, {0, 0}, 0.5f, 0, 0, 0, 0, 20, 0,
                       {4, 1}, {90, 5}, {60, 10}, 4, 0, {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, kBlack,
                       kNone, false};
// A variance of half the window on either side of the middle covers the full width. The fixed rate
// of 10 over a mean life of 45 keeps about 450 alive, below the count of 700.
const Preset kSnow = {700, -1, {0, -1}, {5, 1}, {0, 1}, {0, 1}, 0.5f, 0, 1, 10, 0.5f, 0, 0,
                      {45, 15}, {-90, 5}, {10, 5}, 0, 10, {1, 1, 1, 1}, kNone, {1, 1, 1, 0}, kNone, false};
// At 20 a second and a life of 4.5, about 90 drops are alive at once; a larger count does not
// raise that.
const Preset kRain = {1000, -1, {10, -10}, {130, 30}, {0, 1}, {0, 1}, 0.5f, 0, 1, 0, 0.5f, 0, 0,
                      {4.5f, 0}, {-90, 5}, {4, 2}, 0, 20, {0.7f, 0.8f, 1, 1}, kNone, {0.7f, 0.8f, 1, 0.5f}, kNone,
                      false};

}  // namespace

// The base init must succeed before configure uses the setters. On failure node() deletes the new
// object, which nothing else holds yet, and returns null.
#define CC_PARTICLE_PRESET_DEFINE(name, preset, additiveFirst)          \
  name* name::node() {                                                  \
    name* system = new name();                                          \
    if (!system->initWithTotalParticles(preset.count)) {                \
      delete system;                                                    \
      return nullptr;                                                   \
    }                                                                   \
    system->autorelease();                                              \
    return system;                                                      \
  }                                                                     \
  bool name::initWithTotalParticles(unsigned int count) {               \
    if (!CCParticleSystemQuad::initWithTotalParticles(count)) return false; \
    configure(this, preset, count, additiveFirst);                      \
    return true;                                                        \
  }

// The sun is the one preset that has its blend flag set first.
CC_PARTICLE_PRESET_DEFINE(CCParticleFire, kFire, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleFireworks, kFireworks, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleSun, kSun, true)
CC_PARTICLE_PRESET_DEFINE(CCParticleGalaxy, kGalaxy, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleFlower, kFlower, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleMeteor, kMeteor, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleSpiral, kSpiral, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleExplosion, kExplosion, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleSmoke, kSmoke, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleSnow, kSnow, false)
CC_PARTICLE_PRESET_DEFINE(CCParticleRain, kRain, false)

}  // namespace crane2d
