#ifndef CRANESOUND_SIMPLEAUDIOENGINECORE_H
#define CRANESOUND_SIMPLEAUDIOENGINECORE_H

#include <AL/al.h>

#include <map>
#include <memory>
#include <string>

#include "CraneSound/CDAudioProtocols.h"

class CDSoundSource;

// The engine under the facade: music on the audio manager's background
// channel, effects on its sound engine in source group 0.
class SimpleAudioEngine : public CDAudioInterruptProtocol {
 public:
  static SimpleAudioEngine* sharedEngine();
  // Ends the audio manager and this engine; a later call makes new ones.
  static void end();

  ~SimpleAudioEngine() override;
  SimpleAudioEngine(const SimpleAudioEngine&) = delete;
  SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();
  bool willPlayBackgroundMusic();
  float backgroundMusicVolume();
  void setBackgroundMusicVolume(float volume);

  // An effect id of its own, or kSoundRejected / kSoundNoSource.
  unsigned int playEffect(const std::string& filePath, bool loop, float pitch = 1.0f, float pan = 0.0f,
                          float gain = 1.0f);
  // These act only while the effect is the latest sound on its source.
  void stopEffect(unsigned int effectId);
  void pauseEffect(unsigned int effectId);
  void resumeEffect(unsigned int effectId);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void preloadEffect(const std::string& filePath);
  void unloadEffect(const std::string& filePath);
  std::shared_ptr<CDSoundSource> soundSourceForFile(const std::string& filePath);
  float effectsVolume();
  void setEffectsVolume(float volume);
  // Whether what plays is heard: the engine works on a device that is not the null output.
  bool hasSoundDevice();

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

 private:
  struct Effect {
    unsigned int effectId;
    unsigned int startCount;
  };
  SimpleAudioEngine();
  ALuint sourceOfEffect(unsigned int effectId) const;

  std::map<ALuint, Effect> latestEffects_;  // by source name
  unsigned int nextEffectId_ = 1;
  bool mute_ = false;
  bool enabled_ = true;
};

#endif
