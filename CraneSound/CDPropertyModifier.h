/*
 * Moves one float property of a sound object from a start to an end value. The caller supplies the
 * time: each modify() call works out a value with CDFloatInterpolator and hands it to a virtual
 * setter, which CDTargetPropertyModifier binds to a real member function. The aliases at the end
 * pair gain, pan, pitch, master gain and volume with the call that silences their target. Nothing
 * here runs a clock, so the property moves only when modify() is called.
 */
#ifndef CRANESOUND_CDPROPERTYMODIFIER_H
#define CRANESOUND_CDPROPERTYMODIFIER_H

#include <memory>

#include "CraneSound/CDLongAudioSource.h"
#include "CraneSound/CDSoundEngine.h"
#include "CraneSound/CDSoundSource.h"

enum tCDInterpolationType { kIT_Linear = 0, kIT_SCurve = 1, kIT_Exponential = 2 };

// A value between start and end over a normalised time (1 and beyond: end).
class CDFloatInterpolator {
 public:
  CDFloatInterpolator(int type, float startVal, float endVal)
      : start_(startVal), end_(endVal), interpolationType_(type) {}

  float interpolate(float t) const;
  float start() const { return start_; }
  void setStart(float start) { start_ = start; }
  float end() const { return end_; }
  void setEnd(float end) { end_ = end; }
  int interpolationType() const { return interpolationType_; }
  // The type is a plain int; a value outside tCDInterpolationType makes interpolate() return 0
  // below time 1.
  void setInterpolationType(int type) { interpolationType_ = type; }

 private:
  float start_;
  float end_;
  int interpolationType_;
};

// Moves a property of its target (held) from a start to an end value.
class CDPropertyModifier {
 public:
  // Shared ownership keeps the target alive as long as the modifier, even after the caller drops
  // its own pointer.
  CDPropertyModifier(std::shared_ptr<void> target, int interpolationType, float startVal, float endVal);
  virtual ~CDPropertyModifier() = default;

  // Below 1 the interpolated value; from 1 the end value (and the target
  // stopped when asked).
  void modify(float t);
  float startValue() const { return startValue_; }
  void setStartValue(float value);
  float endValue() const { return endValue_; }
  void setEndValue(float value);
  int interpolationType() const { return interpolator_.interpolationType(); }
  void setInterpolationType(int type) { interpolator_.setInterpolationType(type); }
  bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
  void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }
  // The property as the target has it now (0 for a plain modifier).
  float targetProperty() { return getTargetProperty(); }

 protected:
  // The base versions have no effect, so a plain modifier can be stepped without touching its
  // target.
  virtual void setTargetProperty(float value) { (void)value; }
  virtual float getTargetProperty() { return 0; }
  virtual void stopTarget() {}
  void* target() const { return target_.get(); }

 private:
  CDFloatInterpolator interpolator_;
  // Copies of the interpolator's two ends; the setters must change both places, or the last step
  // would jump to a different value.
  float startValue_;
  float endValue_;
  std::shared_ptr<void> target_;
  bool stopTargetWhenComplete_ = false;
};

// A modifier of one property of one kind of target.
template <class Target, auto Get, auto Set, auto Stop>
class CDTargetPropertyModifier : public CDPropertyModifier {
 public:
  // Accepting only a shared_ptr to Target is what makes the cast in object() valid, since the base
  // keeps the pointer as void. The target must not be null, because the overrides dereference it.
  CDTargetPropertyModifier(std::shared_ptr<Target> target, int interpolationType, float startVal, float endVal)
      : CDPropertyModifier(std::move(target), interpolationType, startVal, endVal) {}

 protected:
  void setTargetProperty(float value) override { (object()->*Set)(value); }
  float getTargetProperty() override { return (object()->*Get)(); }
  // The bound call differs by target: a long-audio channel is paused, and an engine stops all its
  // sounds.
  void stopTarget() override { (object()->*Stop)(); }

 private:
  Target* object() const { return static_cast<Target*>(target()); }
};

using CDSoundSourceFader =
    CDTargetPropertyModifier<CDSoundSource, &CDSoundSource::gain, &CDSoundSource::setGain, &CDSoundSource::stop>;
using CDSoundSourcePanner =
    CDTargetPropertyModifier<CDSoundSource, &CDSoundSource::pan, &CDSoundSource::setPan, &CDSoundSource::stop>;
using CDSoundSourcePitchBender =
    CDTargetPropertyModifier<CDSoundSource, &CDSoundSource::pitch, &CDSoundSource::setPitch, &CDSoundSource::stop>;
using CDSoundEngineFader = CDTargetPropertyModifier<CDSoundEngine, &CDSoundEngine::masterGain,
                                                    &CDSoundEngine::setMasterGain, &CDSoundEngine::stopAllSounds>;
using CDLongAudioSourceFader = CDTargetPropertyModifier<CDLongAudioSource, &CDLongAudioSource::volume,
                                                        &CDLongAudioSource::setVolume, &CDLongAudioSource::pause>;

#endif
