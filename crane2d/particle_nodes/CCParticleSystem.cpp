/*
 * Runs the particle life cycle on the CPU: reads an emitter's settings from a dictionary, then
 * emits, moves and retires particles on each update(). initWithTotalParticles() has to come first,
 * since it makes the array, resets the modes to defaults and schedules update(). From then on live
 * particles sit packed at the front of the array: addParticle() fills the slot after the last one,
 * and update() moves the last one into the hole a dead one leaves. Each survivor goes with its
 * draw position to updateQuadWithParticle(), and postStep() closes the step unless the node has
 * just removed itself.
 */
#include "crane2d/particle_nodes/CCParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "crane2d/CCDirector.h"
#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCAutoreleased.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/platform/CCImage.h"
#include "crane2d/support/base64.h"
#include "crane2d/support/zip_support/ZipUtils.h"
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {

namespace {

using Dictionary = CCMutableDictionary<std::string, CCObject*>;

// A missing key reads as the empty text.
std::string text(Dictionary* d, const char* key) {
  // A value of another type fails the cast and reads as empty too.
  CCString* value = dynamic_cast<CCString*>(d->objectForKey(key));
  return value ? value->getString() : std::string();
}
// Text that holds no number converts to 0, so an absent or malformed setting becomes 0 and raises
// no error.
int integer(Dictionary* d, const char* key) { return std::atoi(text(d, key).c_str()); }
float real(Dictionary* d, const char* key) { return static_cast<float>(std::atof(text(d, key).c_str())); }

// Builds four keys from one prefix: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
ccColor4F color(Dictionary* d, const std::string& prefix) {
  return {real(d, (prefix + "Red").c_str()), real(d, (prefix + "Green").c_str()),
          real(d, (prefix + "Blue").c_str()), real(d, (prefix + "Alpha").c_str())};
}

// A fresh draw in -1..1.
float randomMinus1To1() { return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f; }

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Change per second over a lifetime; a lifetime of 0 changes nothing.
float perSecond(float change, double life) { return life > 0 ? static_cast<float>(change / life) : 0.0f; }

float factor() { return CC_CONTENT_SCALE_FACTOR(); }

}  // namespace

CCParticleSystem::CCParticleSystem() {
  m_bIsTouchEnable = false;
  m_bIsTouchChildren = false;
}

// The array belongs to this object alone; the texture is shared, so only the reference taken by
// readTexture() or setTexture() is given back.
CCParticleSystem::~CCParticleSystem() {
  delete[] m_pParticles;
  CC_SAFE_RELEASE(m_pTexture);
}

CCParticleSystem* CCParticleSystem::particleWithFile(const char* plistFile) {
  return autoreleasedIfInit(new CCParticleSystem(),
                            [plistFile](CCParticleSystem* s) { return s->initWithFile(plistFile); });
}

bool CCParticleSystem::initWithFile(const char* plistFile) {
  // Stored before the dictionary is read, because readTexture() resolves the texture's file name
  // against this path.
  m_sPlistFile = CCFileUtils::fullPathFromRelativePath(plistFile);
  Dictionary* dictionary = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(m_sPlistFile.c_str());
  const bool ok = initWithDictionary(dictionary);
  // The reference to the dictionary is owned here and is dropped whether or not the read
  // succeeded.
  dictionary->release();
  return ok;
}

bool CCParticleSystem::initWithDictionary(Dictionary* d) {
  if (readDictionary(d)) return true;
  // The emitter was scheduled before the read failed; the scheduler must not
  // hold on to an object its maker is about to let go.
  unscheduleUpdate();
  return false;
}

// Fills the emitter from the dictionary and returns false on a bad count, an unknown emitter type
// or a missing texture. Fields set before the failure keep their new values.
bool CCParticleSystem::readDictionary(Dictionary* d) {
  const int maxParticles = integer(d, "maxParticles");
  // A negative count is refused before the cast would turn it into a huge unsigned one. The call
  // is virtual, so a subclass allocates its vertices here, and it precedes the other reads because
  // it resets blend function and emitter mode.
  if (maxParticles < 0 || !initWithTotalParticles(static_cast<unsigned int>(maxParticles))) return false;
  m_fAngle = real(d, "angle");
  m_fAngleVar = real(d, "angleVariance");
  m_fDuration = real(d, "duration");
  m_tBlendFunc.src = static_cast<GLenum>(integer(d, "blendFuncSource"));
  m_tBlendFunc.dst = static_cast<GLenum>(integer(d, "blendFuncDestination"));
  m_tStartColor = color(d, "startColor");
  m_tStartColorVar = color(d, "startColorVariance");
  m_tEndColor = color(d, "finishColor");
  m_tEndColorVar = color(d, "finishColorVariance");
  m_fStartSize = real(d, "startParticleSize");
  m_fStartSizeVar = real(d, "startParticleSizeVariance");
  m_fEndSize = real(d, "finishParticleSize");
  m_fEndSizeVar = real(d, "finishParticleSizeVariance");
  const float x = real(d, "sourcePositionx");
  const float y = real(d, "sourcePositiony");
  // The source position moves the node itself; m_tSourcePosition, the offset inside the node, is
  // left alone.
  setPosition(CCPoint(x, y));
  m_tPosVar = CCPoint(real(d, "sourcePositionVariancex"), real(d, "sourcePositionVariancey"));
  m_fStartSpin = real(d, "rotationStart");
  m_fStartSpinVar = real(d, "rotationStartVariance");
  m_fEndSpin = real(d, "rotationEnd");
  m_fEndSpinVar = real(d, "rotationEndVariance");
  m_nEmitterMode = integer(d, "emitterType");
  if (m_nEmitterMode == kCCParticleModeGravity) {
    m_tGravity = CCPoint(real(d, "gravityx"), real(d, "gravityy"));
    m_fSpeed = real(d, "speed");
    m_fSpeedVar = real(d, "speedVariance");
    m_fRadialAccel = real(d, "radialAcceleration");
    m_fRadialAccelVar = real(d, "radialAccelVariance");
    m_fTangentialAccel = real(d, "tangentialAcceleration");
    m_fTangentialAccelVar = real(d, "tangentialAccelVariance");
  } else if (m_nEmitterMode == kCCParticleModeRadius) {
    // Particles start at the maximum radius and travel to the minimum one, which gets no variance.
    m_fStartRadius = real(d, "maxRadius");
    m_fStartRadiusVar = real(d, "maxRadiusVariance");
    m_fEndRadius = real(d, "minRadius");
    m_fEndRadiusVar = 0;
    m_fRotatePerSecond = real(d, "rotatePerSecond");
    m_fRotatePerSecondVar = real(d, "rotatePerSecondVariance");
  } else {
    return false;
  }
  m_fLife = real(d, "particleLifespan");
  m_fLifeVar = real(d, "particleLifespanVariance");
  // Emits one full load per mean lifetime, so births balance deaths near the maximum: 200
  // particles living 4 seconds give 50 per second.
  m_fEmissionRate = static_cast<float>(m_uTotalParticles) / m_fLife;
  return readTexture(d);
}

// Looks for an image file first, named by asset id or else by file name, and falls back to image
// data embedded in the dictionary. Succeeds only if the emitter ends up holding a texture, which
// may be one it had before.
bool CCParticleSystem::readTexture(Dictionary* d) {
  const std::string assetId = text(d, "VLAssetID");
  std::string texturePath;
  std::string usedName;
  if (!assetId.empty()) {
    usedName = assetId;
    texturePath = CCFileUtils::getAssetFileFullPath(assetId, "asset");
  } else {
    usedName = text(d, "textureFileName");
    texturePath = CCFileUtils::fullPathFromRelativeFile(usedName.c_str(), m_sPlistFile.c_str());
  }
  CCTexture2D* texture = nullptr;
  if (!usedName.empty()) {
    // A failed load is no error yet, as embedded data may follow, so notification is switched off
    // for this one call and then put back as it was.
    const bool notify = CCFileUtils::getIsPopupNotify();
    CCFileUtils::setIsPopupNotify(false);
    texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    CCFileUtils::setIsPopupNotify(notify);
  }
  // Embedded data is unwrapped in three stages: base64 text to compressed bytes, those to a PNG
  // image in memory, and that to a texture cached under the path tried above.
  if (!texture) {
    std::string data = text(d, "textureImageData");
    if (!data.empty()) {
      unsigned char* decoded = nullptr;
      const int decodedLen = base64Decode(reinterpret_cast<unsigned char*>(data.data()),
                                          static_cast<unsigned int>(data.size()), &decoded);
      // The holders take over the buffers the decoders allocate, so each early return below frees
      // them.
      std::unique_ptr<unsigned char[]> decodedHolder(decoded);
      if (!decoded || decodedLen <= 0) return false;
      unsigned char* inflated = nullptr;
      const int inflatedLen = ZipUtils::ccInflateMemory(decoded, static_cast<unsigned int>(decodedLen), &inflated);
      std::unique_ptr<unsigned char[]> inflatedHolder(inflated);
      if (!inflated || inflatedLen <= 0) return false;
      CCImage image;
      if (!image.initWithImageData(inflated, inflatedLen, kCCImageFormatPNG, 0, 0, 8)) return false;
      texture = CCTextureCache::sharedTextureCache()->addUIImage(&image, texturePath.c_str());
      if (!texture) return false;
    }
  }
  // The cache hands out a pointer without a reference for this object, hence the retain. The field
  // is set directly and not through setTexture(), so the blend function read from the dictionary
  // stays as it is.
  if (texture && texture != m_pTexture) {
    texture->retain();
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
  }
  return m_pTexture != nullptr;
}

// May be called again: the old array is freed and the live count returns to 0. On failed
// allocation capacity and total are both 0, so nothing can be emitted, and update() is not
// scheduled.
bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
  delete[] m_pParticles;
  // The nothrow form reports lack of memory as null, and the trailing parentheses zero the
  // particles.
  m_pParticles = new (std::nothrow) sCCParticle[numberOfParticles]();
  m_uCapacity = m_pParticles ? numberOfParticles : 0;
  m_uTotalParticles = m_uCapacity;
  if (!m_pParticles) return false;
  m_uParticleCount = 0;
  m_bIsActive = true;
  m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  m_ePositionType = kCCPositionTypeFree;
  m_nEmitterMode = kCCParticleModeGravity;
  m_bIsAutoRemoveOnFinish = false;
  scheduleUpdateWithPriority(1);
  return true;
}

void CCParticleSystem::setTotalParticles(unsigned int total) { m_uTotalParticles = std::min(total, m_uCapacity); }

bool CCParticleSystem::addParticle() {
  if (isFull()) return false;
  // The slot is filled before the count goes up, so slots 0 to count - 1 always hold initialised
  // particles.
  initParticle(&m_pParticles[m_uParticleCount]);
  ++m_uParticleCount;
  return true;
}

// Draws each start value as base plus variance times a random number in -1..1, and turns each end
// value into a rate of change so that update() only has to add. Lengths are multiplied by the
// content scale factor to get pixels.
void CCParticleSystem::initParticle(sCCParticle* p) {
  const float f = factor();
  // The lifetime comes first because the rates below divide by it. A draw below 0 becomes 0, and
  // such a particle is dropped in the next pass of update().
  p->timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * randomMinus1To1());
  p->pos.x = (m_tSourcePosition.x + m_tPosVar.x * randomMinus1To1()) * f;
  p->pos.y = (m_tSourcePosition.y + m_tPosVar.y * randomMinus1To1()) * f;

  auto draw = [](const ccColor4F& value, const ccColor4F& var) {
    ccColor4F c;
    // Base 0.9 with variance 0.3 and a draw of 0.5 gives 1.05, which is cut to 1.
    c.r = clamp01(value.r + var.r * randomMinus1To1());
    c.g = clamp01(value.g + var.g * randomMinus1To1());
    c.b = clamp01(value.b + var.b * randomMinus1To1());
    c.a = clamp01(value.a + var.a * randomMinus1To1());
    return c;
  };
  const ccColor4F start = draw(m_tStartColor, m_tStartColorVar);
  const ccColor4F end = draw(m_tEndColor, m_tEndColorVar);
  const double life = p->timeToLive;
  p->color = start;
  // Red going from 1 to 0 over 2 seconds changes by -0.5 per second.
  p->deltaColor = {perSecond(end.r - start.r, life), perSecond(end.g - start.g, life),
                   perSecond(end.b - start.b, life), perSecond(end.a - start.a, life)};

  p->size = f * std::max(0.0f, m_fStartSize + m_fStartSizeVar * randomMinus1To1());
  // An end size of -1 means the particle keeps its start size.
  if (m_fEndSize == -1) {
    p->deltaSize = 0;
  } else {
    const float endSize = f * std::max(0.0f, m_fEndSize + m_fEndSizeVar * randomMinus1To1());
    p->deltaSize = perSecond(endSize - p->size, life);
  }

  p->rotation = m_fStartSpin + m_fStartSpinVar * randomMinus1To1();
  const float endRotation = m_fEndSpin + m_fEndSpinVar * randomMinus1To1();
  p->deltaRotation = perSecond(endRotation - p->rotation, life);

  // Remembers where the emitter stood at birth, so that update() can cancel the emitter's later
  // movement. Grouped particles follow the emitter and need no such record.
  if (m_ePositionType != kCCPositionTypeGrouped) p->startPos = emitterOrigin();

  const float a = CC_DEGREES_TO_RADIANS(m_fAngle + m_fAngleVar * randomMinus1To1());
  if (m_nEmitterMode == kCCParticleModeRadius) {
    p->radius = f * (m_fStartRadius + m_fStartRadiusVar * randomMinus1To1());
    const float endRadius = m_fEndRadius + m_fEndRadiusVar * randomMinus1To1();
    // As with the size, an end radius of -1 keeps the radius constant.
    p->deltaRadius = m_fEndRadius == -1 ? 0 : perSecond(f * endRadius - p->radius, life);
    p->angle = a;
    // Converted here, so the field holds radians per second, the unit update() adds to the angle.
    p->degreesPerSecond = CC_DEGREES_TO_RADIANS(m_fRotatePerSecond + m_fRotatePerSecondVar * randomMinus1To1());
  } else {
    const float speed = m_fSpeed + m_fSpeedVar * randomMinus1To1();
    p->dir = CCPoint(std::cos(a) * f * speed, std::sin(a) * f * speed);
    p->radialAccel = f * (m_fRadialAccel + m_fRadialAccelVar * randomMinus1To1());
    p->tangentialAccel = f * (m_fTangentialAccel + m_fTangentialAccelVar * randomMinus1To1());
  }
}

// Free measures the node in world space, so movement of its parents counts as well; relative uses
// the node's position within its parent; grouped has a fixed origin.
CCPoint CCParticleSystem::emitterOrigin() {
  const float f = factor();
  switch (m_ePositionType) {
    case kCCPositionTypeFree: {
      const CCPoint world = convertToWorldSpace(CCPoint(0, 0));
      return CCPoint(world.x * f, world.y * f);
    }
    case kCCPositionTypeRelative:
      return CCPoint(getPosition().x * f, getPosition().y * f);
    default:
      return CCPoint(0, 0);
  }
}

// Ends emission only: living particles go on ageing in update() until they die.
void CCParticleSystem::stopSystem() {
  m_bIsActive = false;
  m_fElapsed = m_fDuration;
  m_fEmitCounter = 0;
}

// Restarts emission and sets each living particle's time to 0, so the next update() removes it
// through the normal path.
void CCParticleSystem::resetSystem() {
  m_bIsActive = true;
  m_fElapsed = 0;
  for (m_uParticleIdx = 0; m_uParticleIdx < m_uParticleCount; ++m_uParticleIdx) {
    m_pParticles[m_uParticleIdx].timeToLive = 0;
  }
}

// Emits what is due, then ages each live particle, moves it and passes it on for drawing.
// Particles born in this call are aged by the full step too.
void CCParticleSystem::update(double dt) {
  const double d = m_fTimeScale * dt;
  // With an emission rate of 0 the elapsed time stands still as well, so the duration does not run
  // out.
  if (m_bIsActive && m_fEmissionRate != 0) {
    const float rate = 1.0f / m_fEmissionRate;
    m_fEmitCounter += static_cast<float>(d);
    // rate is the seconds per particle. At 50 per second it is 0.02, so a step of 0.05 from an
    // empty counter emits two and carries 0.01 over to the next step.
    while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
      addParticle();
      m_fEmitCounter -= rate;
    }
    m_fElapsed += static_cast<float>(d);
    // A duration of -1 emits without end.
    if (m_fDuration != -1 && m_fDuration < m_fElapsed) stopSystem();
  }
  // The index is a member because the subclasses' updateQuadWithParticle() reads it to find the
  // slot to write. When the loop ends it equals the live count, and their draw() uses it as such.
  m_uParticleIdx = 0;
  const CCPoint current = emitterOrigin();
  const float step = static_cast<float>(d);
  while (m_uParticleIdx < m_uParticleCount) {
    sCCParticle* p = &m_pParticles[m_uParticleIdx];
    p->timeToLive -= d;
    if (p->timeToLive > 0) {
      if (m_nEmitterMode == kCCParticleModeGravity) {
        CCPoint radial(0, 0);
        // A particle exactly at the origin has no direction outward, and dividing by its length of
        // 0 would spoil its position for good.
        if (p->pos.x != 0 || p->pos.y != 0) {
          const float length = std::sqrt(p->pos.x * p->pos.x + p->pos.y * p->pos.y);
          radial = CCPoint(p->pos.x / length, p->pos.y / length);
        }
        // The outward direction turned by 90 degrees: outward (1, 0) gives tangential (0, 1),
        // times the acceleration.
        const CCPoint tangential(-radial.y * p->tangentialAccel, radial.x * p->tangentialAccel);
        const CCPoint accel(radial.x * p->radialAccel + tangential.x + m_tGravity.x,
                            radial.y * p->radialAccel + tangential.y + m_tGravity.y);
        // Velocity is updated before position, so this step's acceleration already shows in this
        // step's movement.
        p->dir = CCPoint(p->dir.x + accel.x * step, p->dir.y + accel.y * step);
        p->pos = CCPoint(p->pos.x + p->dir.x * step, p->pos.y + p->dir.y * step);
      } else {
        p->angle += p->degreesPerSecond * step;
        p->radius += p->deltaRadius * step;
        // The position is rebuilt from angle and radius each step, which overwrites the one set at
        // birth. Angle 0 lies to the left, at (-radius, 0).
        p->pos = CCPoint(-std::cos(p->angle) * p->radius, -std::sin(p->angle) * p->radius);
      }
      p->color.r += p->deltaColor.r * step;
      p->color.g += p->deltaColor.g * step;
      p->color.b += p->deltaColor.b * step;
      p->color.a += p->deltaColor.a * step;
      p->size = std::max(0.0f, p->size + p->deltaSize * step);
      p->rotation += p->deltaRotation * step;
      CCPoint drawAt = p->pos;
      if (m_ePositionType != kCCPositionTypeGrouped) {
        // Subtracts the emitter's movement since birth. If the emitter went from x 100 to 130, a
        // particle at 5 is drawn at -25 from it, which is still 105.
        drawAt = CCPoint(p->pos.x - (current.x - p->startPos.x), p->pos.y - (current.y - p->startPos.y));
      }
      updateQuadWithParticle(p, drawAt);
      ++m_uParticleIdx;
    } else {
      // The last live particle fills the hole and the index stays put, so the moved one is
      // processed on the next pass. Order among particles is not kept.
      if (m_uParticleIdx != m_uParticleCount - 1) *p = m_pParticles[m_uParticleCount - 1];
      --m_uParticleCount;
      if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
        unscheduleUpdate();
        // Removal may drop the last reference to this node, so the method returns at once and
        // touches no member afterwards.
        if (m_pParent) m_pParent->removeChild(this, true);
        return;
      }
    }
  }
  postStep();
}

void CCParticleSystem::updateQuadWithParticle(sCCParticle*, const CCPoint&) {}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
  // Retaining before releasing keeps the texture alive when the one already held is passed in
  // again.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
  // Only the engine's default blend is replaced for a texture without premultiplied alpha; a blend
  // chosen by the caller stays.
  if (texture && !texture->getHasPremultipliedAlpha() && m_tBlendFunc.src == CC_BLEND_SRC &&
      m_tBlendFunc.dst == CC_BLEND_DST) {
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  }
}

bool CCParticleSystem::getIsBlendAdditive() { return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE; }

// Switching additive off picks the blend from the texture's alpha format, so a custom blend set
// earlier is not brought back.
void CCParticleSystem::setIsBlendAdditive(bool additive) {
  if (additive) {
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE};
  } else if (m_pTexture && !m_pTexture->getHasPremultipliedAlpha()) {
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  } else {
    m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
  }
}

}  // namespace crane2d
