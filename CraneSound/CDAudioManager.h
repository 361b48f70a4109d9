/*
 * Declares the application-wide audio manager and its modes, resign behaviours and creation
 * states. Callers reach it through static functions, then use it for background music, the effects
 * engine and the session. It also receives session interruptions, application events and the
 * music's finish notice, and it keeps the flags that tell these situations apart.
 */
#ifndef CRANESOUND_CDAUDIOMANAGER_H
#define CRANESOUND_CDAUDIOMANAGER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CraneSound/CDAudioProtocols.h"
#include "CraneSound/CDLongAudioSource.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/media/AudioSession.h"

class CDSoundEngine;

// Audio session modes.
enum tAudioManagerMode {
  kAMM_FxOnly = 0,                    // other audio plays on; no music of ours
  kAMM_FxPlusMusic = 1,               // ours only
  kAMM_FxPlusMusicIfNoOtherAudio = 2, // ours unless other audio plays (the default)
  kAMM_MediaPlayback = 3,
  kAMM_PlayAndRecord = 4,
};

// What to do when the application resigns active.
enum tAudioManagerResignBehavior {
  kAMRBDoNothing = 0,
  kAMRBStopPlay = 1,  // stop, and resume what played on return
  kAMRBStop = 2,
};

// initAsynchronously passes through Initialising, while a direct sharedManager call goes straight
// to Initialised; end returns to Uninitialised.
enum tAudioManagerState { kAMStateUninitialised = 0, kAMStateInitialising = 1, kAMStateInitialised = 2 };

// The one owner of the application's audio: the session's category, the
// effects engine and two long-audio channels (0 is the background music).
class CDAudioManager : public CDAudioInterruptProtocol,
                       public CDLongAudioSourceDelegate,
                       public hostkit::AudioSessionDelegate {
 public:
  static constexpr int kChannels = 2;

  // Creates the manager on first use. The pointer stays valid until end, so callers must not keep
  // it past that.
  static CDAudioManager* sharedManager();
  // The manager when one exists (never creates it).
  static CDAudioManager* existingManager();
  static int sharedManagerState();
  static void configure(int mode);
  static void initAsynchronously(int mode);
  static void end();

  ~CDAudioManager() override;
  // Not copyable: the session and the callbacks hold this object's address.
  CDAudioManager(const CDAudioManager&) = delete;
  CDAudioManager& operator=(const CDAudioManager&) = delete;

  void setMode(int mode);
  int mode() const { return mode_; }
  const std::string& audioSessionCategory() const { return audioSessionCategory_; }
  bool audioSessionSetCategory(const std::string& category);
  bool audioSessionSetActive(bool active);
  // The last state the session accepted, not the last one asked for.
  bool audioSessionActive() const { return audioSessionActive_; }
  bool isOtherAudioPlaying() const;
  bool isDeviceMuted() const;

  CDLongAudioSource* audioSourceForChannel(int channel) const;
  CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
  CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
  CDSoundEngine* soundEngine() const { return soundEngine_.get(); }
  // Set by setMode; while false, playing and resuming background music do nothing.
  bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }

  bool isBackgroundMusicPlaying() const;
  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void rewindBackgroundMusic();
  void resumeBackgroundMusic();
  void setBackgroundMusicCompletionListener(std::function<void()> listener);
  void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

  void setResignBehavior(int behavior, bool autoHandle);
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationWillTerminate();

  void beginInterruption() override;
  void endInterruption();
  void endInterruptionWithFlags(int flags) override;
  void audioSessionInterrupted();
  void audioSessionResumed();
  void badAlContextHandler();
  bool interrupted() const { return interrupted_; }

 private:
  // Together with the delay below, this bounds the wait for the session to about 5 seconds.
  static constexpr int kActivationRetries = 10;
  static constexpr double kActivationRetryDelay = 0.5;

  // Private, so that sharedManager stays the way to make one.
  explicit CDAudioManager(int mode);
  void retryActivation(int triesLeft);
  void restoreOpenALContext();
  void cancelActivationRetry();

  std::shared_ptr<CDSoundEngine> soundEngine_;
  // Not owned: points at channel 0 in audioSourceChannels_ and is valid as long as that list is.
  CDLongAudioSource* backgroundMusic_ = nullptr;
  std::vector<std::unique_ptr<CDLongAudioSource>> audioSourceChannels_;
  std::string audioSessionCategory_;
  // Kept through a resign, so that the category can be worked out again on return.
  int mode_ = kAMM_FxPlusMusicIfNoOtherAudio;
  std::function<void()> backgroundMusicCompletionListener_;
  bool willPlayBackgroundMusic_ = false;
  bool mute_ = false;
  // True between resigning and becoming active; a become-active event without a resign is ignored.
  bool resigned_ = false;
  // True from an interruption until resuming begins, which may be before the session is active
  // again.
  bool interrupted_ = false;
  bool audioSessionActive_ = false;
  bool enabled_ = true;
  // Guards against adding the three application observers twice.
  bool isObservingAppEvents_ = false;
  int resignBehavior_ = kAMRBDoNothing;
  // Each token's callback captures this object, so the destructor removes them all.
  std::vector<hostkit::NotificationCenter::Token> observations_;
  // 0 means that no retry is waiting.
  hostkit::RunLoop::TimerId activationRetry_ = 0;
};

#endif
