/*
 * Wraps one OpenAL source: setters, getters and transport calls go to OpenAL, then recordError
 * keeps the resulting error code and gives the transport calls their result. The engine is held
 * weakly, so this object may outlive it; attaching a buffer is then refused and the duration is
 * -1. While muted, OpenAL holds gain 0 and preMuteGain_ holds the gain the caller wants.
 */
#include "CraneSound/CDSoundSource.h"

#include <AL/alc.h>

#include "CraneSound/CDSoundEngine.h"
#include "hostkit/foundation/NotificationCenter.h"

CDSoundSource::CDSoundSource(ALuint sourceId, int sourceIndex, std::weak_ptr<CDSoundEngine> engine)
    : sourceId_(sourceId), sourceIndex_(sourceIndex), engine_(std::move(engine)) {
  alGetSourcef(sourceId_, AL_GAIN, &preMuteGain_);
  recordError();
}

CDSoundSource::~CDSoundSource() {
  // Gives the source back for reuse; with the engine already gone there is nothing to tell.
  if (auto engine = engine_.lock()) engine->soundSourcePreRelease(*this);
}

bool CDSoundSource::recordError() {
  // alGetError also clears the code, so it is read once and kept for lastError.
  lastError_ = alGetError();
  return lastError_ == AL_NO_ERROR;
}

void CDSoundSource::setPitch(float pitch) {
  alSourcef(sourceId_, AL_PITCH, pitch);
  recordError();
}

float CDSoundSource::pitch() {
  ALfloat value = 0;
  alGetSourcef(sourceId_, AL_PITCH, &value);
  recordError();
  return value;
}

void CDSoundSource::setGain(float gain) {
  if (mute_) {
    preMuteGain_ = gain;
    return;
  }
  alSourcef(sourceId_, AL_GAIN, gain);
  recordError();
}

float CDSoundSource::gain() {
  if (mute_) return preMuteGain_;
  ALfloat value = 0;
  alGetSourcef(sourceId_, AL_GAIN, &value);
  recordError();
  return value;
}

void CDSoundSource::setPan(float pan) {
  alSource3f(sourceId_, AL_POSITION, pan, 0.0f, 0.0f);
  recordError();
}

float CDSoundSource::pan() {
  ALfloat x = 0, y = 0, z = 0;
  alGetSource3f(sourceId_, AL_POSITION, &x, &y, &z);
  recordError();
  return x;
}

void CDSoundSource::setLooping(bool looping) {
  alSourcei(sourceId_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  recordError();
}

bool CDSoundSource::looping() {
  ALint value = 0;
  alGetSourcei(sourceId_, AL_LOOPING, &value);
  recordError();
  return value != 0;
}

bool CDSoundSource::isPlaying() {
  ALint state = 0;
  alGetSourcei(sourceId_, AL_SOURCE_STATE, &state);
  recordError();
  return state == AL_PLAYING;
}

bool CDSoundSource::play() {
  if (!enabled_) return false;
  alSourcePlay(sourceId_);
  if (recordError()) return true;
  if (alcGetCurrentContext() == nullptr) hostkit::NotificationCenter::defaultCenter().post(kCDN_BadAlContext);
  return false;
}

bool CDSoundSource::pause() {
  alSourcePause(sourceId_);
  return recordError();
}

bool CDSoundSource::stop() {
  alSourceStop(sourceId_);
  return recordError();
}

bool CDSoundSource::rewind() {
  alSourceRewind(sourceId_);
  return recordError();
}

bool CDSoundSource::setSoundId(int soundId) {
  auto engine = engine_.lock();
  return engine != nullptr && engine->soundSourceAttachToBuffer(*this, soundId);
}

float CDSoundSource::durationInSeconds() const {
  auto engine = engine_.lock();
  return engine != nullptr ? engine->bufferDurationInSeconds(soundId_) : -1;
}

void CDSoundSource::setMute(bool mute) {
  if (mute == mute_) return;
  if (mute) {
    preMuteGain_ = gain();
    // Must precede mute_ = true: with the flag up, setGain would store this 0 over the saved gain.
    setGain(0.0f);
    mute_ = true;
  } else {
    // Cleared first so that setGain reaches OpenAL. Muted at 0.6 and then set to 0.8, the source
    // comes back at 0.8.
    mute_ = false;
    setGain(preMuteGain_);
  }
}

void CDSoundSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Enabling again does not restart the sound.
  if (!enabled) stop();
}
