/*
 * Plays music through the audio manager and effects through its sound engine, with a buffer
 * manager turning file paths into sound ids. The constructor fills the file-level pointers that
 * the methods use without checking, so calls must come through a live sharedEngine object. An
 * effect id maps to an OpenAL source plus that source's start count, which lets stop, pause and
 * resume ignore an effect whose source has since been given another sound.
 */
#include "CraneSound/SimpleAudioEngineCore.h"

#include <mutex>

#include "CraneSound/CDAudioManager.h"
#include "CraneSound/CDBufferManager.h"
#include "CraneSound/CDSoundEngine.h"
#include "CraneSound/CDSoundSource.h"
#include "hostkit/media/AudioOutput.h"

namespace {

// Guards making and ending the shared engine, not the playing calls. It is recursive, so a thread
// already holding it can enter sharedEngine or end again.
std::recursive_mutex& classLock() {
  static std::recursive_mutex lock;
  return lock;
}

SimpleAudioEngine* g_sharedEngine = nullptr;
CDAudioManager* am = nullptr;
// Borrowed from the audio manager and not deleted here, unlike bufferManager, which this code
// owns.
CDSoundEngine* soundEngine = nullptr;
CDBufferManager* bufferManager = nullptr;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  std::lock_guard<std::recursive_mutex> lock(classLock());
  if (g_sharedEngine == nullptr) g_sharedEngine = new SimpleAudioEngine();
  return g_sharedEngine;
}

void SimpleAudioEngine::end() {
  std::lock_guard<std::recursive_mutex> lock(classLock());
  am = nullptr;
  CDAudioManager::end();
  // Has to come before the engine is deleted: the destructor only nulls this pointer, and the
  // buffer manager would leak.
  delete bufferManager;
  bufferManager = nullptr;
  delete g_sharedEngine;
  g_sharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
  am = CDAudioManager::sharedManager();
  // The order matters: the manager supplies the sound engine, which the buffer manager is then
  // built on.
  soundEngine = am->soundEngine();
  bufferManager = new CDBufferManager(soundEngine);
}

SimpleAudioEngine::~SimpleAudioEngine() {
  am = nullptr;
  soundEngine = nullptr;
  bufferManager = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) { am->preloadBackgroundMusic(filePath); }

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
  am->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() { am->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { am->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { am->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { am->rewindBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return am->isBackgroundMusicPlaying(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return am->willPlayBackgroundMusic(); }

float SimpleAudioEngine::backgroundMusicVolume() { return am->backgroundMusic()->volume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { am->backgroundMusic()->setVolume(volume); }

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                           float gain) {
  const int soundId = bufferManager->bufferForFile(filePath, true);
  if (soundId == -1) return kSoundRejected;
  const ALuint source = soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
  // Failure values go back as they are, before an effect id is used up or an entry is written.
  if (source == kSoundRejected || source == kSoundNoSource) return source;
  // Ids are never reused and never meet the failure values.
  unsigned int effectId = nextEffectId_++;
  while (effectId == 0 || effectId == kSoundRejected || effectId == kSoundNoSource) effectId = nextEffectId_++;
  // Replaces the entry of the effect that last used this source, so the map holds at most one
  // entry per source.
  latestEffects_[source] = {effectId, soundEngine->sourceStartCount(source)};
  return effectId;
}

// Answers 0 when the id is unknown or its source has moved on. If effect 7 began on a source at
// count 3, it is found while the count is 3; once another sound makes it 4, stopping effect 7
// leaves the new sound alone.
ALuint SimpleAudioEngine::sourceOfEffect(unsigned int effectId) const {
  for (const auto& [source, effect] : latestEffects_) {
    if (effect.effectId == effectId) {
      return soundEngine->sourceStartCount(source) == effect.startCount ? source : 0;
    }
  }
  return 0;
}

void SimpleAudioEngine::stopEffect(unsigned int effectId) {
  if (ALuint source = sourceOfEffect(effectId)) soundEngine->stopSound(source);
}

void SimpleAudioEngine::pauseEffect(unsigned int effectId) {
  if (ALuint source = sourceOfEffect(effectId)) soundEngine->pauseSound(source);
}

void SimpleAudioEngine::resumeEffect(unsigned int effectId) {
  if (ALuint source = sourceOfEffect(effectId)) soundEngine->resumeSound(source);
}

void SimpleAudioEngine::stopAllEffects() { soundEngine->stopAllSounds(); }

void SimpleAudioEngine::pauseAllEffects() { soundEngine->pauseAllSounds(); }

void SimpleAudioEngine::resumeAllEffects() { soundEngine->resumeAllSounds(); }

void SimpleAudioEngine::preloadEffect(const std::string& filePath) { bufferManager->bufferForFile(filePath, true); }

void SimpleAudioEngine::unloadEffect(const std::string& filePath) { bufferManager->releaseBufferForFile(filePath); }

// The source returned gets no effect id, so it is controlled through the object itself.
std::shared_ptr<CDSoundSource> SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
  const int soundId = bufferManager->bufferForFile(filePath, true);
  if (soundId == -1) return nullptr;
  return soundEngine->soundSourceForSound(soundId, 0);
}

// This is the gain of the whole sound engine, not a factor applied to each effect.
float SimpleAudioEngine::effectsVolume() { return soundEngine->masterGain(); }

void SimpleAudioEngine::setEffectsVolume(float volume) { soundEngine->setMasterGain(volume); }

bool SimpleAudioEngine::hasSoundDevice() {
  return soundEngine->functioning() && hostkit::isHeardOutput(soundEngine->openALDevice());
}

void SimpleAudioEngine::setMute(bool mute) {
  // A repeated value ends here and does not reach the manager.
  if (mute == mute_) return;
  mute_ = mute;
  am->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  am->setEnabled(enabled);
}
