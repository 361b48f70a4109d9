#ifndef CRANESOUND_SIMPLEAUDIOENGINE_H
#define CRANESOUND_SIMPLEAUDIOENGINE_H

namespace CraneSound {

// The sound facade the scripts and the application object call: one music
// track and any number of effects, addressed by file path (UTF-8). It keeps
// no state; the engine below is made by the first call that needs it.
class SimpleAudioEngine {
 public:
  static SimpleAudioEngine* sharedEngine();
  // Deletes the facade, then ends the engine and the audio manager.
  static void end();
  // Told when the facade object is deleted, so holders of its address (the
  // script host) can forget it. One observer; null removes it.
  static void setEndObserver(void (*observer)(SimpleAudioEngine* engine));

  // Does nothing.
  static void setResource(const char* path);

  void preloadBackgroundMusic(const char* path);
  void playBackgroundMusic(const char* path, bool loop = false);
  // The release-data flag has no effect.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool willPlayBackgroundMusic();
  bool isBackgroundMusicPlaying();

  // Volumes from 0 to 1; setters clamp (not-a-number becomes 1).
  float getBackgroundMusicVolume();
  void setBackgroundMusicVolume(float volume);
  float getEffectsVolume();
  void setEffectsVolume(float volume);
  // Whether what plays is heard: false on a machine without a sound device,
  // where everything plays as usual on OpenAL's silent null output.
  bool hasSoundDevice();

  // An effect id, or kSoundRejected / kSoundNoSource.
  unsigned int playEffect(const char* path, bool loop = false);
  void stopEffect(unsigned int effectId);
  void preloadEffect(const char* path);
  void unloadEffect(const char* path);
};

}  // namespace CraneSound

#endif
